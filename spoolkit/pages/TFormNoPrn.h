#pragma once
// Shown when the PC has no printer: install a driver first. It offers no way
// back, only on to the installation help or out of the wizard.

#include "spoolkit/pages/HelpPage.h"

class QLabel;
class QPushButton;

namespace kavex::spoolkit {

class TFormNoPrn : public HelpPage
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormNoPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The body's controls and the cancel button, by their designed names.
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* Button2 = nullptr;

    // Escape leads nowhere either: the page is left by Next or Cancel only.
    void reject() override;

private:
    void createControls();
    void BtnNextClick();
};

}  // namespace kavex::spoolkit
