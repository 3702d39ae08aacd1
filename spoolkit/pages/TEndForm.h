#pragma once
// The finish page: the print server's address and the printer moved to it,
// the choice of making it the default printer, the test page, and "Done".

#include "platform/win32/Win32Types.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class TEndForm : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TEndForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The controls, by their designed names.
    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* LblIP = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* LblPrn = nullptr;
    QCheckBox* CB_Default = nullptr;
    QFrame* PanelNotFound = nullptr;
    QLabel* Label5 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton2Click();
    void makeDefaultPrinter();
    void setDefaultByAttributes();
    // A box naming the printer and why, unless error is ERROR_SUCCESS.
    void reportRefusedDefault(win32::LONG error);

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
