/*
 * Tells the user how to add the printer with the add printer wizard, then on Done starts that
 * wizard through the shell service and closes this one. The constructor builds the controls and
 * then runs FormCreate. FormCreate picks, once for the page's whole life, the port note that fits
 * the system: the Remote Port note with its picture, or the Standard TCP/IP Port note alone.
 */
#include "spoolkit/pages/TFormHelpWizAddPrn.h"

#include "platform/shell/Shell.h"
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

TFormHelpWizAddPrn::TFormHelpWizAddPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
    // This must follow createControls, because FormCreate touches Label4_1, Image2 and Label4_2,
    // which are still null before it.
    FormCreate();
}

void TFormHelpWizAddPrn::createControls()
{
    setUpPage(*this, "FormHelpWizAddPrn", QStringLiteral("Install from the Add Spoolkit"), PageMenu::None);
    addHeader(QStringLiteral("Add Spoolkit"), QStringLiteral("Install the driver by add printer wizard"));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("You can install the printer driver by the help of the Add Spoolkit. Please click "
                                     "\"Done\" button to close this printer sharing wizard and then launch the add "
                                     "printer wizard."),
                      {40, 64, 450, 44});
    Image3 = addBodyPicture(*this, "Image3", WizardPicture::LocalPrinter, {40, 112});
    Label14 = addLabel(*this, "Label14",
                       QStringLiteral("Note: Please select the option \"Local printer attached to this computer\""),
                       {152, 140, 330, 32});
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::PortList, {40, 212});
    Label4_1 = addLabel(*this, "Label4_1",
                        QStringLiteral("Note: Use the Remote Port if presented. Otherwise use the LPT1 and run printer "
                                       "sharing wizard again after add printer wizard."),
                        {152, 232, 330, 48});
    // Label4_2 shares Label4_1's row but starts at x 40 and is 442 wide, because it is shown only
    // when the picture at x 40 is hidden.
    Label4_2 = addLabel(*this, "Label4_2",
                        QStringLiteral("Note: Use the Standard TCP/IP Port if presented. Otherwise use the LPT1 and "
                                       "run printer sharing wizard again after add printer wizard."),
                        {40, 232, 442, 48});
    Button1 = addHintAndButtons(QStringLiteral("Click Done button to launch the add printer wizard"),
                                QStringLiteral("Done"), "Button1");
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpWizAddPrn::BtnNextClick);
}

void TFormHelpWizAddPrn::FormCreate()
{
    const bool standardTcpIp = usesStandardTcpIpPorts(m_services.system);
    // With standard TCP/IP ports, Label4_1 and Image2 are hidden and Label4_2 fills their place;
    // otherwise the reverse holds, so exactly one note shows.
    Label4_1->setVisible(!standardTcpIp);
    Image2->setVisible(!standardTcpIp);
    Label4_2->setVisible(standardTcpIp);
}

void TFormHelpWizAddPrn::BtnNextClick()
{
    if (!m_services.shell.openAddPrinterWizard())
        m_services.ui.messageBox(this, QStringLiteral("Could not create process!"), QString(), ui::MB_ICONERROR);
    // The wizard ends whether or not the process started; a failure only adds the error box first.
    endWizard(m_pages);
}

}  // namespace kavex::spoolkit
