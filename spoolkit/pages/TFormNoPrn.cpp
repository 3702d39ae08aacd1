/*
 * Builds a page with a 10-pixel font, a picture and two texts, and on Next opens FormHelpInstPrn
 * modally. With Back disabled and reject emptied, the dialog is not closed by Back, Escape or the
 * window's close button.
 */
#include "spoolkit/pages/TFormNoPrn.h"

#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

TFormNoPrn::TFormNoPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
}

void TFormNoPrn::createControls()
{
    setUpPage(*this, "FormNoPrn", QStringLiteral("Printer Setting not found"), PageMenu::None);
    // The smaller font is set on the page itself, so the header and labels inherit it unless they
    // set their own.
    QFont font = this->font();
    font.setPixelSize(10);
    setFont(font);
    addHeader(QStringLiteral("Printer setting not found"),
              QStringLiteral("There is no printer setting within your PC."));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("There is no printer setting within your PC. Please install your printer driver "
                                     "and then run this Printer Sharing Wizard again to complete the installation."),
                      {40, 72, 440, 44});
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::NoPrinter, {40, 130});
    Label5 = addLabel(*this, "Label5",
                      QStringLiteral("Note: You can install the printer driver by add printer wizard or the CD from "
                                     "your printer vendor Click Next to proceed."),
                      {152, 140, 328, 60});
    Button2 = addHintAndButtons(QStringLiteral("Click Next button to proceed"), QStringLiteral("Next >"), "Button2");
    // There is no way back: the page before has nothing left to offer.
    BtnBack->setEnabled(false);
    connect(BtnNext, &QPushButton::clicked, this, &TFormNoPrn::BtnNextClick);
}

// QDialog's close handling goes through reject, so this empty body also keeps the window's close
// button from closing the page.
void TFormNoPrn::reject() {}

void TFormNoPrn::BtnNextClick()
{
    m_services.ui.showModal(*m_pages.FormHelpInstPrn);
}

}  // namespace kavex::spoolkit
