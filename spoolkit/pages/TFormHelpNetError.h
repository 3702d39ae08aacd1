#pragma once
// Explains that the print server is on another subnet than the PC; "Done"
// ends the wizard.

#include "spoolkit/pages/HelpPage.h"

class QLabel;
class QPushButton;

namespace kavex::spoolkit {

class TFormHelpNetError : public HelpPage
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormHelpNetError(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The body's controls and the cancel button, by their designed names.
    QLabel* Label9 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void createControls();
    void BtnNextClick();
};

}  // namespace kavex::spoolkit
