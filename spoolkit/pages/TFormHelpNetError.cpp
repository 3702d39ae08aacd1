#include "spoolkit/pages/TFormHelpNetError.h"

#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/WizardLinks.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

TFormHelpNetError::TFormHelpNetError(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    createControls();
}

void TFormHelpNetError::createControls()
{
    setUpPage(*this, "FormHelpNetError", QStringLiteral("Network Setting Error"), PageMenu::None);
    const HeaderStrip header = addHeaderStrip(*this, QStringLiteral("Network Setting Error"),
                                              QStringLiteral("You are not in the same IP subnet as your printer sharing server"));
    Panel1 = header.panel;
    Image1 = header.picture;
    Label8 = header.title;
    Label10 = header.subtitle;

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("The printer sharing server is not in the same subnet as your PC. Please check "
                                     "your PC network configurations or server configurations."),
                      {40, 68, 450, 44});
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::NetworkError, {40, 130});
    Label4 = addLabel(*this, "Label4",
                      QStringLiteral("Note: Obtain an IP from a DHCP server is a common usage. Please check your "
                                     "TCP/IP settings and run this wizard again."),
                      {152, 150, 330, 48});
    Label11 = addHint(*this, QStringLiteral("Click Next button to proceed"));

    const ButtonRow buttons = addButtonRow(*this, QStringLiteral("Done"), "Button1");
    BtnBack = buttons.back;
    BtnNext = buttons.next;
    Button1 = buttons.cancel;
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpNetError::BtnNextClick);
    connect(BtnBack, &QPushButton::clicked, this, &TFormHelpNetError::BtnBackClick);
    connect(Button1, &QPushButton::clicked, this, &TFormHelpNetError::Button1Click);
}

void TFormHelpNetError::BtnNextClick()
{
    endWizard(m_pages);
}

void TFormHelpNetError::showEvent(QShowEvent* event)
{
    centreOn(*this, mainPage(m_pages));
    QDialog::showEvent(event);
}

void TFormHelpNetError::BtnBackClick()
{
    reject();
}

void TFormHelpNetError::Button1Click()
{
    endWizard(m_pages);
}

}  // namespace kavex::spoolkit
