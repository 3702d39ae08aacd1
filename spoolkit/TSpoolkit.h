#pragma once
// The redirection page: proposes the PC printer that matches the print
// server's printer and, on "Next >", moves it to the server's port ("Remote
// Port" below Windows 5, the chosen Standard TCP/IP port from 5 on).

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace kavex::spoolkit {

class TSpoolkit : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TSpoolkit(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // 1 opens the installed-printer list as soon as the page shows; the
    // search page sets 0, the no-match page 1 when the user picks by hand.
    int PickByUser = 0;

    // Proposes a printer in LblProduct; empty when the PC has none.
    void PickPrinter();

    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label4_1 = nullptr;
    QLabel* Label4_2 = nullptr;
    QLabel* Label7_1 = nullptr;
    QLabel* Label7_2 = nullptr;
    QToolButton* BtnMore = nullptr;
    QLabel* Image2 = nullptr;
    // The PC printer to move; the installed-printer list writes it too.
    QLabel* LblProduct = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void FormCreate();
    void FormShow();
    void BtnNextClick();
    void BtnMoreClick();
    void BtnBackClick();
    void Button1Click();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
