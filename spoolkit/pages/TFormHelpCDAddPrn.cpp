/*
 * Builds the help page for installing a driver from the printer's own CD, on the shared help-page
 * frame. FormCreate picks the note for the port type once, at construction. "Done" shows a
 * reminder to insert the CD and then ends the wizard.
 */
#include "spoolkit/pages/TFormHelpCDAddPrn.h"

#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/WizardLinks.h"
#include "spoolkit/ports/PortsContext.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

TFormHelpCDAddPrn::TFormHelpCDAddPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
    FormCreate();
}

void TFormHelpCDAddPrn::createControls()
{
    setUpPage(*this, "FormHelpCDAddPrn", QStringLiteral("Install from the CD came along with your printer"),
              PageMenu::None);
    addHeader(QStringLiteral("Install from the CD"),
              QStringLiteral("Install the driver by the CD came along with the printer"));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("You can install the printer driver by the CD from your printer vendor."),
                      {40, 68, 450, 30});
    Label5 = addLabel(*this, "Label5",
                      QStringLiteral("Please click \"Done\" button to close this printer sharing wizard and then Insert "
                                     "the installation CD of the printer."),
                      {40, 104, 450, 44});
    // The port-list picture sits to the left of Label4_1, which starts at x 152 beside it.
    // Label4_2 starts at x 40 because the picture is hidden whenever Label4_2 is shown.
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::PortList, {40, 170});
    Label4_1 = addLabel(*this, "Label4_1",
                        QStringLiteral("Note: Use the Remote Port if presented. Otherwise use the LPT1 and run printer "
                                       "sharing wizard again after installation."),
                        {152, 190, 330, 48});
    Label4_2 = addLabel(*this, "Label4_2",
                        QStringLiteral("Note: Use the Standard TCP/IP Port if presented. Otherwise use the LPT1 and "
                                       "run printer sharing wizard again after add printer wizard."),
                        {40, 190, 442, 48});
    // The cancel button is created under the name Button1 and kept in the field of that name;
    // HelpPage already connects it to end the wizard.
    Button1 = addHintAndButtons(QStringLiteral("Click Done to close the wizard and then insert the CD"),
                                QStringLiteral("Done"), "Button1");
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpCDAddPrn::BtnNextClick);
}

void TFormHelpCDAddPrn::FormCreate()
{
    const bool standardTcpIp = usesStandardTcpIpPorts(m_services.system);
    Label4_1->setVisible(!standardTcpIp);
    // The picture goes with Label4_1, so with standard TCP/IP ports both are hidden and only
    // Label4_2 shows.
    Image2->setVisible(!standardTcpIp);
    Label4_2->setVisible(standardTcpIp);
}

void TFormHelpCDAddPrn::BtnNextClick()
{
    // The reminder comes first and endWizard runs after it, whichever way the box is closed.
    m_services.ui.messageBox(nullptr, QStringLiteral("Please Insert the Installation CD of your printer."),
                             QStringLiteral("Information"), ui::MB_OK | ui::MB_ICONINFORMATION);
    endWizard(m_pages);
}

}  // namespace kavex::spoolkit
