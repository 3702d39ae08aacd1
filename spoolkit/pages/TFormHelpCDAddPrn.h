#pragma once
// Ends the wizard with the request to insert the printer's installation CD.

#include "spoolkit/pages/HelpPage.h"

class QLabel;
class QPushButton;

namespace kavex::spoolkit {

class TFormHelpCDAddPrn : public HelpPage
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormHelpCDAddPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The body's controls and the cancel button, by their designed names.
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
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
