/*
 * Tells the user that the PC and the printer sharing server are on different IP subnets and points
 * to the TCP/IP settings. Its one way forward, the Done button in the Next place, ends the wizard.
 */
#include "spoolkit/pages/TFormHelpNetError.h"

#include "spoolkit/WizardFrame.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/WizardLinks.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

TFormHelpNetError::TFormHelpNetError(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
}

void TFormHelpNetError::createControls()
{
    setUpPage(*this, "FormHelpNetError", QStringLiteral("Network Setting Error"), PageMenu::None);
    addHeader(QStringLiteral("Network Setting Error"),
              QStringLiteral("You are not in the same IP subnet as your printer sharing server"));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("The printer sharing server is not in the same subnet as your PC. Please check "
                                     "your PC network configurations or server configurations."),
                      {40, 68, 450, 44});
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::NetworkError, {40, 130});
    Label4 = addLabel(*this, "Label4",
                      QStringLiteral("Note: Obtain an IP from a DHCP server is a common usage. Please check your "
                                     "TCP/IP settings and run this wizard again."),
                      {152, 150, 330, 48});
    // The Next button is labelled Done, because this page leaves the wizard rather than opening
    // another page.
    Button1 = addHintAndButtons(QStringLiteral("Click Next button to proceed"), QStringLiteral("Done"), "Button1");
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpNetError::BtnNextClick);
}

void TFormHelpNetError::BtnNextClick()
{
    // No further page opens; the whole wizard is closed through the shared record of pages.
    endWizard(m_pages);
}

}  // namespace kavex::spoolkit
