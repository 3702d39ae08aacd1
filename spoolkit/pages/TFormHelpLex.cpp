/*
 * Asks Lexmark users to switch off bidirectional support and shows a picture of that setting. On
 * Next it moves on to the end of the wizard or, on systems that don't use the standard TCP/IP
 * ports, first to the Lexmark note for Windows 98.
 */
#include "spoolkit/pages/TFormHelpLex.h"

#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TFormHelpLex98.h"
#include "spoolkit/ports/PortsContext.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

TFormHelpLex::TFormHelpLex(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
}

void TFormHelpLex::createControls()
{
    setUpPage(*this, "FormHelpLex", QStringLiteral("Config Your Lexmark Printer"), PageMenu::None);
    addHeader(QStringLiteral("Configure your Lexmark printer"),
              QStringLiteral("You should configure your Lexmark printer as following"));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("Please configure your Lexmark printer in order to use the printer sharing "
                                     "function correctly. For Compaq IJ 600 user please also follow the tips below. "
                                     "Because IJ 600 is OEMed by Lexmark."),
                      {40, 64, 450, 58});
    // The picture sits at the left of the body, and Label4 stands beside it from x 152.
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::Bidirectional, {40, 136});
    Label4 = addLabel(*this, "Label4",
                      QStringLiteral("Please uncheck the \"Enable the Bidirectional support\". Then click OK to "
                                     "complete."),
                      {152, 156, 330, 48});
    Button1 = addHintAndButtons(QStringLiteral("Click Next button to proceed"), QStringLiteral("Next >"), "Button1");
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpLex::BtnNextClick);
}

void TFormHelpLex::BtnNextClick()
{
    // usesStandardTcpIpPorts is asked at each click, so the branch follows the system as it is
    // then: true goes straight to EndForm, false shows FormHelpLex98, whose own Next then leads to
    // EndForm.
    if (usesStandardTcpIpPorts(m_services.system))
        m_services.ui.showModal(*m_pages.EndForm);
    else
        m_services.ui.showModal(*m_pages.FormHelpLex98);
}

}  // namespace kavex::spoolkit
