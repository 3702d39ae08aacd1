/*
 * Warns Lexmark users under Windows 98 that the printer utility fails when the sharing server
 * can't be reached, and shows a picture of that error. On Next it opens the wizard's end page
 * modally. The page keeps no state, and its controls are built once in the constructor.
 */
#include "spoolkit/pages/TFormHelpLex98.h"

#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TEndForm.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

TFormHelpLex98::TFormHelpLex98(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
}

void TFormHelpLex98::createControls()
{
    setUpPage(*this, "FormHelpLex98", QStringLiteral("Information for Windows 98 user"), PageMenu::None);
    addHeader(QStringLiteral("Information for Windows 98 user"),
              QStringLiteral("If you are using Lexmark under Windows 98 then watch here."));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("When printing with Lexmark printer under Windows 98. Here is one thing you need "
                                     "to know. When you try to print the job to your printer sharing server, sometimes "
                                     "it will fail because you can not create connection with the server."),
                      {40, 60, 450, 58});
    // The second text starts at y 122, just under Label9's 58-pixel block from y 60 (60 + 58 =
    // 118), and the picture follows at y 176.
    Label12 = addLabel(*this, "Label12",
                       QStringLiteral("The Lexmark printer utility will crash when you can't connect to the server. "
                                      "Just ignore this error and print again when you can connect to the server "
                                      "again."),
                       {40, 122, 450, 44});
    Image2 = addBodyPicture(*this, "Image2", WizardPicture::UtilityError, {40, 176});
    // Label4 starts at x 152 so that it stands to the right of the picture placed at x 40.
    Label4 = addLabel(*this, "Label4",
                      QStringLiteral("The Lexmark utility will crash when you can't connect to server. Just ignore "
                                     "this error and go on."),
                      {152, 196, 330, 48});
    Button1 = addHintAndButtons(QStringLiteral("Click Next button to proceed"), QStringLiteral("Next >"), "Button1");
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpLex98::BtnNextClick);
}

void TFormHelpLex98::BtnNextClick()
{
    // Unlike FormHelpLex, there is no branch here: every click leads to EndForm.
    m_services.ui.showModal(*m_pages.EndForm);
}

}  // namespace kavex::spoolkit
