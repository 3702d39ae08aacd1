/*
 * Offers two ways to get a printer driver, the add printer wizard or the vendor's CD, and on Next
 * opens the matching help page modally. The choice follows keyboard focus: an event filter on both
 * radio buttons reacts to FocusIn by enabling Next and showing that way's panel. FormShow puts the
 * page back to no choice, with Next disabled and both panels hidden. BtnNextClick then reads which
 * radio button is checked.
 */
#include "spoolkit/pages/TFormHelpInstPrn.h"

#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TFormHelpCDAddPrn.h"
#include "spoolkit/pages/TFormHelpWizAddPrn.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kavex::spoolkit {

TFormHelpInstPrn::TFormHelpInstPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : HelpPage(services, pages, parent)
{
    createControls();
}

void TFormHelpInstPrn::createControls()
{
    setUpPage(*this, "FormHelpInstPrn", QStringLiteral("How to install my printer driver"), PageMenu::None);
    setFixedSize(522, 392);
    addHeader(QStringLiteral("Install printer driver"),
              QStringLiteral("Please install the printer driver then run this wizard again."));

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("We recommend you to install the printer driver before running our printer "
                                     "sharing setup wizard. You can install the driver by the help of the add printer "
                                     "wizard or the CD came along with your printer."),
                      {40, 62, 450, 58});
    Label2 = addLabel(*this, "Label2", QStringLiteral("You can click the button below for further information."),
                      {40, 124, 450, 18});
    RbWiz = new QRadioButton(QStringLiteral("Install by the add printer wizard"), this);
    RbWiz->setObjectName(QStringLiteral("RbWiz"));
    RbWiz->setGeometry(56, 152, 400, 20);
    RbCD = new QRadioButton(QStringLiteral("Install by the CD from the printer vendor"), this);
    RbCD->setObjectName(QStringLiteral("RbCD"));
    RbCD->setGeometry(56, 176, 400, 20);

    PanelWiz = new QFrame(this);
    PanelWiz->setObjectName(QStringLiteral("PanelWiz"));
    PanelWiz->setGeometry(40, 210, 450, 60);
    Label1 = addLabel(*PanelWiz, "Label1",
                      QStringLiteral("I want to install the printer driver by the add printer wizard."),
                      {8, 8, 434, 44});
    makeBold(*Label1);
    PanelCD = new QFrame(this);
    PanelCD->setObjectName(QStringLiteral("PanelCD"));
    // PanelCD sits exactly over PanelWiz, so the Enter handlers must hide one whenever they show
    // the other.
    PanelCD->setGeometry(PanelWiz->geometry());
    Label3 = addLabel(*PanelCD, "Label3",
                      QStringLiteral("I want to install the printer driver by the CD from my printer vendor. "),
                      {8, 8, 434, 44});
    makeBold(*Label3);

    Button1 = addHintAndButtons(QStringLiteral("Click Next button to proceed"), QStringLiteral("Next >"), "Button1");
    connect(BtnNext, &QPushButton::clicked, this, &TFormHelpInstPrn::BtnNextClick);
    // Tab runs from the cancel button to RbWiz and then to RbCD.
    setTabOrder(Button1, RbWiz);
    setTabOrder(RbWiz, RbCD);
    // Filtering these two is what makes focus, from a click or from Tab, switch the panels and
    // enable Next.
    RbWiz->installEventFilter(this);
    RbCD->installEventFilter(this);
}

void TFormHelpInstPrn::FormShow()
{
    BtnNext->setEnabled(false);
    clearChoice(*RbWiz, *RbCD);
    PanelWiz->hide();
    PanelCD->hide();
    // Focus goes to Back rather than to a radio button, because a FocusIn on RbWiz or RbCD would
    // re-enable Next and show a panel before any choice is made.
    BtnBack->setFocus();
}

bool TFormHelpInstPrn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == RbWiz)
            RbWizEnter();
        else if (watched == RbCD)
            RbCDEnter();
    }
    // The event is never consumed, so the radio buttons still take focus as usual.
    return QDialog::eventFilter(watched, event);
}

void TFormHelpInstPrn::RbWizEnter()
{
    BtnNext->setEnabled(true);
    PanelWiz->show();
    PanelCD->hide();
}

void TFormHelpInstPrn::RbCDEnter()
{
    BtnNext->setEnabled(true);
    PanelCD->show();
    PanelWiz->hide();
}

void TFormHelpInstPrn::BtnNextClick()
{
    // Next is enabled by focus, not by checking, so neither button may be checked here; in that
    // case the click opens nothing.
    if (RbWiz->isChecked())
        m_services.ui.showModal(*m_pages.FormHelpWizAddPrn);
    if (RbCD->isChecked())
        m_services.ui.showModal(*m_pages.FormHelpCDAddPrn);
}

}  // namespace kavex::spoolkit
