/*
 * Runs the redirection page. Each show the program asks for clears LblProduct, then has
 * PickPrinter propose a printer from the installed printers, using the server printer named in the
 * search page's LblPrinter. If nothing is proposed, the page shows the no-printer page and then
 * closes itself with a queued reject, which hands control back to the page that opened it. "Next
 * >" moves the named printer to either the chosen Standard TCP/IP port or kRemotePort. Only when
 * that succeeds does it open the help page chosen by needsLexmarkHelp, or the end page.
 * PickByUser, set before this page shows, decides whether the installed-printer list opens at
 * once.
 */
#include "spoolkit/TSpoolkit.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShownControlsAccessible.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/InstalledPrinters.h"
#include "spoolkit/PrinterMatch.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPortsContext.h"
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TFormHelpLex.h"
#include "spoolkit/pages/TFormNoPrn.h"
#include "spoolkit/pages/TPrnForm.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/PrinterPorts.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/resources/Pictures.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace kavex::spoolkit {
namespace {

// Text colour of the bold hint under the printer name.
const QColor kNavy(0, 0, 0x80);

}  // namespace

// The controls are built before FormCreate, which only switches their visibility and so needs them
// to exist.
TSpoolkit::TSpoolkit(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    // PageMenu::None gives the page no close box, so it is left only through its buttons.
    setUpPage(*this, "Spoolkit", QStringLiteral("Printer Settings Airplot"), PageMenu::None);
    createControls();
    FormCreate();
}

void TSpoolkit::createControls()
{
    Image1 = addPictureStrip(*this, "Image1");
    Panel1 = addTextPanel(*this, "Panel1");
    // Each pair of intro labels shares one place; FormCreate shows exactly one label of each pair.
    const QRect intro(12, 12, 332, 58);
    Label4_1 = addLabel(*Panel1, "Label4_1",
                        QStringLiteral("This page will help you to setup printer settings for printer sharing driver. "
                                       "We will change the printer port settings to \"Remote Port\" on the selected "
                                       "printer. "),
                        intro);
    Label4_2 = addLabel(*Panel1, "Label4_2",
                        QStringLiteral("This page will help you to setup printer settings for printer sharing driver. "
                                       "We will change the printer port settings to \"Standard TCP/IP Port\" on the "
                                       "selected printer."),
                        intro);
    const QRect pickNote(12, 76, 332, 70);
    Label7_1 = addLabel(*Panel1, "Label7_1",
                        QStringLiteral("Printing to remote port means printing to the printer sharing server. We will "
                                       "pick up a printer setting for you in this page. If this is not the "
                                       "appropriate printer, please click the \"More\" button to choose the printer "
                                       "by yourself."),
                        pickNote);
    Label7_2 = addLabel(*Panel1, "Label7_2",
                        QStringLiteral("We will pick up a printer setting for you in this page. If this is not the "
                                       "appropriate printer, please click the \"More\" button to choose the printer "
                                       "by yourself."),
                        pickNote);
    BtnMore = addSpeedButton(*Panel1, "BtnMore", QStringLiteral("More..."), loadPicture(Picture::MoreGlyph),
                             QRect(12, 152, 84, 24));

    // A decorative server picture next to the proposed printer name.
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 190, 48, 48);
    Image2->setPixmap(loadPicture(Picture::ServerPicture).pixmap(48, 48));
    ui::markDecorative(*Image2);
    LblProduct = addLabel(*Panel1, "LblProduct", QString(), QRect(76, 198, 268, 34));
    makeBold(*LblProduct);
    Label1 = addLabel(*Panel1, "Label1",
                      QStringLiteral("If this is not the appropriate printer Please click \"More...\" button to choose "
                                     "by yourself"),
                      QRect(12, 260, 332, 34));
    makeBold(*Label1);
    setTextColour(*Label1, kNavy);

    Bevel1 = addBevel(*this, "Bevel1");
    BtnBack = addButton(*this, "BtnBack", QStringLiteral("< Back"), ButtonPlace::Back);
    BtnNext = addButton(*this, "BtnNext", QStringLiteral("Next >"), ButtonPlace::Next);
    Button1 = addButton(*this, "Button1", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    ui::setDialogKeys(*this, *BtnNext, *Button1);

    connect(BtnNext, &QPushButton::clicked, this, &TSpoolkit::BtnNextClick);
    connect(BtnBack, &QPushButton::clicked, this, &TSpoolkit::BtnBackClick);
    connect(Button1, &QPushButton::clicked, this, &TSpoolkit::Button1Click);
    connect(BtnMore, &QToolButton::clicked, this, &TSpoolkit::BtnMoreClick);
}

void TSpoolkit::FormCreate()
{
    // The port kind comes from the system, so the labels are chosen once at construction rather
    // than on each show.
    const bool standardTcpIp = usesStandardTcpIpPorts(m_services.system);
    Label4_1->setVisible(!standardTcpIp);
    Label7_1->setVisible(!standardTcpIp);
    Label4_2->setVisible(standardTcpIp);
    Label7_2->setVisible(standardTcpIp);
}

void TSpoolkit::showEvent(QShowEvent* event)
{
    // Only shows the program asks for recentre the page and rerun the printer pick; spontaneous
    // shows from the window system do neither.
    if (!event->spontaneous())
        ui::centreOver(*this, m_pages.MainForm);
    QDialog::showEvent(event);
    // FormShow runs after the base show, so the page is already visible when the pick and any
    // modal page over it happen.
    if (!event->spontaneous())
        FormShow();
}

void TSpoolkit::FormShow()
{
    // Cleared first so that a name from an earlier show cannot pass the empty test below.
    LblProduct->clear();
    PickPrinter();
    // An empty label here means PickPrinter proposed nothing.
    if (LblProduct->text().isEmpty()) {
        // showModal returns only after the no-printer page closes; the reject queued next then
        // runs once this show handling is done.
        m_services.ui.showModal(*m_pages.FormNoPrn);
        // Back to the search page once the show is over.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
    // 1 means the user chose to pick by hand, so the installed-printer list opens straight away.
    if (PickByUser == 1)
        BtnMoreClick();
}

void TSpoolkit::PickPrinter()
{
    // With no printers the label stays cleared, which FormShow reads as no printer.
    const std::vector<spooler::PrinterInfo2> printers = installedPrinters(m_services, *this);
    if (printers.empty())
        return;
    // proposePrinter chooses among the candidates, taking the server's printer name from the
    // search page's LblPrinter.
    LblProduct->setText(QString::fromStdString(proposePrinter(printerCandidates(m_services, printers),
                                                              m_pages.VyroWizard->LblPrinter->text().toStdString())));
}

void TSpoolkit::BtnNextClick()
{
    // The name is whatever the label holds now: PickPrinter's proposal or the choice written by
    // the installed-printer list.
    const std::string printer = LblProduct->text().toStdString();
    // On Standard TCP/IP systems the port is the one chosen on the TCP port page; otherwise it is
    // the fixed remote port name.
    const std::string port = usesStandardTcpIpPorts(m_services.system)
                                 ? m_pages.FormTcpPort->SelectedPort.toStdString()
                                 : std::string(kRemotePort);
    // Both navigation buttons stay off during the change, so a second click can neither start
    // another change nor leave the page.
    BtnNext->setEnabled(false);
    BtnBack->setEnabled(false);
    const bool changed = PrinterPorts(portsContextOf(m_services, m_pages.MainForm))
                             .SetPrinterPort(PortChangeCaller::RedirectionPage, printer, port);
    // Pending messages are handled while the buttons are still disabled, and only afterwards are
    // the buttons enabled again.
    m_services.ui.processPendingMessages();
    BtnNext->setEnabled(true);
    BtnBack->setEnabled(true);
    // A printer that could not be read or changed stays on this page, its
    // message shown: nothing later may say that setup is complete.
    if (!changed)
        return;

    // Lexmark printers get the help page first; every other printer goes straight to the end page.
    if (needsLexmarkHelp(printer))
        m_services.ui.showModal(*m_pages.FormHelpLex);
    else
        m_services.ui.showModal(*m_pages.EndForm);
}

void TSpoolkit::BtnMoreClick()
{
    // The list may write another printer into LblProduct, and "Next >" reads it from there.
    m_services.ui.showModal(*m_pages.PrnForm);
}

void TSpoolkit::BtnBackClick()
{
    // reject closes this modal page and returns to the showModal call that opened it.
    m_pages.VyroWizard->Timer1->stop();
    reject();
}

void TSpoolkit::Button1Click()
{
    // Cancel closes the main form, not just this page.
    m_pages.MainForm->close();
}

}  // namespace kavex::spoolkit
