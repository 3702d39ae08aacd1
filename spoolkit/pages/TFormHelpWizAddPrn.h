#pragma once
// Ends the wizard and starts the desktop's printer settings, where the user
// adds the printer.

#include "spoolkit/pages/HelpPage.h"

class QLabel;
class QPushButton;

namespace kavex::spoolkit {

class TFormHelpWizAddPrn : public HelpPage
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormHelpWizAddPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The body's controls and the cancel button, by their designed names.
    QLabel* Label9 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label4_1 = nullptr;
    QLabel* Label4_2 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void createControls();
    void FormCreate();
    void BtnNextClick();
};

}  // namespace kavex::spoolkit
