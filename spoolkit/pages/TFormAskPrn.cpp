/*
 * Builds the page that asks whether to install a driver or to pick an installed printer. The
 * heading and the port-dependent note are set from the wizard's pages and services. Each show
 * clears both choices, hides both explanation panels and disables Next. When focus enters a choice
 * button, seen through an event filter, that choice's panel is shown and Next is enabled. Next
 * then opens the install help page or, for a pick, records the pick and opens the redirection page
 * modally.
 */
#include "spoolkit/pages/TFormAskPrn.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/WizardLinks.h"
#include "spoolkit/ports/PortsContext.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kavex::spoolkit {

TFormAskPrn::TFormAskPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    createControls();
    FormCreate();
}

void TFormAskPrn::createControls()
{
    setUpPage(*this, "FormAskPrn", QStringLiteral("Printer Setting"), PageMenu::None);
    Image1 = addPictureStrip(*this, "Image1");
    Panel1 = addTextPanel(*this, "Panel1");

    // The heading's text is left empty here and is composed in FormShow.
    LabPrnNotFound = addLabel(*Panel1, "LabPrnNotFound", QString(), {12, 10, 332, 36});
    QFont heading = LabPrnNotFound->font();
    heading.setPixelSize(13);
    heading.setBold(true);
    LabPrnNotFound->setFont(heading);
    Label4_1 = addLabel(*Panel1, "Label4_1",
                        QStringLiteral("This means that you don't have the appropriate printer driver in your PC. "
                                       "Please install the printer driver later and set the port to Remote Port during "
                                       "the installation."),
                        {12, 52, 332, 58});
    // Label4_2 takes the same place as Label4_1, and FormCreate shows exactly one of the two.
    Label4_2 = addLabel(*Panel1, "Label4_2",
                        QStringLiteral("This means that you don't have the appropriate printer driver in your PC. "
                                       "Please install the printer driver later and set the port to Standard TCP/IP "
                                       "Port during the installation."),
                        {12, 52, 332, 58});

    GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(12, 116, 332, 64);
    RbInst = new QRadioButton(QStringLiteral("I want to install the printer driver"), GroupBox1);
    RbInst->setObjectName(QStringLiteral("RbInst"));
    RbInst->setGeometry(10, 10, 312, 20);
    RbPick = new QRadioButton(QStringLiteral("I want to pick an existing printer driver "), GroupBox1);
    RbPick->setObjectName(QStringLiteral("RbPick"));
    RbPick->setGeometry(10, 36, 312, 20);
    makeBold(*RbInst);
    makeBold(*RbPick);

    PanelInst = new QFrame(Panel1);
    PanelInst->setObjectName(QStringLiteral("PanelInst"));
    PanelInst->setGeometry(12, 190, 332, 120);
    Label11 = addLabel(*PanelInst, "Label11",
                       QStringLiteral("I don't have a driver for the printer model listing above. I want to install "
                                      "the driver."),
                       {0, 0, 332, 44});
    Label8 = addLabel(*PanelInst, "Label8", QStringLiteral("Click Next button to proceed."), {0, 96, 332, 18});
    PanelPick = new QFrame(Panel1);
    PanelPick->setObjectName(QStringLiteral("PanelPick"));
    // PanelPick copies PanelInst's geometry, so the two panels overlap, and each Enter handler
    // shows one and hides the other.
    PanelPick->setGeometry(PanelInst->geometry());
    Label9 = addLabel(*PanelPick, "Label9",
                      QStringLiteral("There is a driver in this PC for the printer model list above which I am sure. "
                                     "I want to pick it out by myself."),
                      {0, 0, 332, 44});
    Label13 = addLabel(*PanelPick, "Label13", QStringLiteral("Click Next button to proceed."), {0, 96, 332, 18});

    // These two have empty geometry and are hidden; they only carry the texts that FormShow joins
    // into LabPrnNotFound.
    Label1 = addLabel(*Panel1, "Label1", QStringLiteral("We can't find the appropriate printer driver:"), {});
    Label1->hide();
    LblPrn = addLabel(*Panel1, "LblPrn", QStringLiteral("your printer"), {});
    LblPrn->hide();

    Bevel1 = addBevel(*this, "Bevel1");
    Button2 = addButton(*this, "Button2", QStringLiteral("< Back"), ButtonPlace::Back);
    BtnNext = addButton(*this, "BtnNext", QStringLiteral("Next >"), ButtonPlace::Next);
    Button3 = addButton(*this, "Button3", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    connect(BtnNext, &QPushButton::clicked, this, &TFormAskPrn::BtnNextClick);
    connect(Button2, &QPushButton::clicked, this, &TFormAskPrn::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormAskPrn::Button3Click);
    // Tab order starts at Next, goes to Back and Cancel, and reaches the choice buttons last.
    setTabOrder(BtnNext, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, RbInst);
    setTabOrder(RbInst, RbPick);
    ui::setDialogKeys(*this, *BtnNext, *Button3);
    // Focus reaching a choice button, by mouse or keyboard, is caught through eventFilter.
    RbInst->installEventFilter(this);
    RbPick->installEventFilter(this);
}

void TFormAskPrn::FormCreate()
{
    // This is checked once, at construction, so the visible note stays fixed for the life of the
    // page.
    const bool standardTcpIp = usesStandardTcpIpPorts(m_services.system);
    Label4_1->setVisible(!standardTcpIp);
    Label4_2->setVisible(standardTcpIp);
}

void TFormAskPrn::showEvent(QShowEvent* event)
{
    ui::centreOver(*this, mainPage(m_pages));
    FormShow();
    QDialog::showEvent(event);
}

void TFormAskPrn::FormShow()
{
    const QString serverPrinterName = serverPrinter(m_pages);
    // The heading is Label1's text followed directly by the server printer's name, or by LblPrn's
    // text when that name is empty. With no name it reads "We can't find the appropriate printer
    // driver:your printer".
    LabPrnNotFound->setText(Label1->text() + (serverPrinterName.isEmpty() ? LblPrn->text() : serverPrinterName));
    BtnNext->setEnabled(false);
    // clearChoice is needed because a user cannot uncheck both buttons, and each show starts with
    // no choice made.
    clearChoice(*RbInst, *RbPick);
    PanelInst->hide();
    PanelPick->hide();
    // Focus goes to Back rather than to a choice button; focus on a choice button would run its
    // Enter handler and enable Next.
    Button2->setFocus();
}

bool TFormAskPrn::eventFilter(QObject* watched, QEvent* event)
{
    // Only FocusIn on the two choice buttons acts here, and every event is still passed to
    // QDialog's own filter.
    if (event->type() == QEvent::FocusIn) {
        if (watched == RbInst)
            RbInstEnter();
        else if (watched == RbPick)
            RbPickEnter();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAskPrn::RbInstEnter()
{
    BtnNext->setEnabled(true);
    PanelInst->show();
    PanelPick->hide();
}

void TFormAskPrn::RbPickEnter()
{
    BtnNext->setEnabled(true);
    PanelPick->show();
    PanelInst->hide();
}

void TFormAskPrn::BtnNextClick()
{
    // The two checks are independent, but because the buttons are exclusive, at most one page
    // opens.
    if (RbInst->isChecked())
        m_services.ui.showModal(*m_pages.FormHelpInstPrn);
    if (RbPick->isChecked()) {
        // The pick is recorded with setPickByUser before the redirection page is shown modally.
        setPickByUser(m_pages, 1);
        m_services.ui.showModal(redirectionPage(m_pages));
    }
}

void TFormAskPrn::Button2Click()
{
    stopSearchTimer(m_pages);
    reject();
}

void TFormAskPrn::Button3Click()
{
    endWizard(m_pages);
}

}  // namespace kavex::spoolkit
