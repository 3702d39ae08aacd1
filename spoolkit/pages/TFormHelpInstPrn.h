#pragma once
// How to install a printer driver: by the desktop's printer settings or from
// the printer's CD. "Next >" opens the page of the checked way.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class TFormHelpInstPrn : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormHelpInstPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The controls, by their designed names.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RbWiz = nullptr;
    QRadioButton* RbCD = nullptr;
    QFrame* PanelWiz = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* PanelCD = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FormShow();
    void RbWizEnter();
    void RbCDEnter();
    void BtnNextClick();
    void BtnBackClick();
    void Button1Click();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
