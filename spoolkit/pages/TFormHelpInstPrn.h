#pragma once
// How to install a printer driver: by the desktop's printer settings or from
// the printer's CD. "Next >" opens the page of the checked way.

#include "spoolkit/pages/HelpPage.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavex::spoolkit {

class TFormHelpInstPrn : public HelpPage
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormHelpInstPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The body's controls and the cancel button, by their designed names.
    QLabel* Label9 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RbWiz = nullptr;
    QRadioButton* RbCD = nullptr;
    QFrame* PanelWiz = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* PanelCD = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void RbWizEnter();
    void RbCDEnter();
    void BtnNextClick();
};

}  // namespace kavex::spoolkit
