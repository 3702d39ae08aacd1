/*
 * Runs the server search page. Each show the program asks for clears the labels, empties the
 * client's device table, starts the one-second Timer1 and sends the discovery query to the limited
 * broadcast address and through SubnetCheck; such hides stop the timer. Up to kLastActingTick,
 * each tick takes a snapshot of the device table. It then either shows the not-found panel or
 * fills the three labels with the entry serverToShow picks, colouring the address by the subnet
 * check. "Next >" installs the port monitor for that address and saves the address. It then resets
 * the redirection page's PickByUser and opens the redirection or ask-printer page according to the
 * local printers.
 */
#include "spoolkit/TVyroWizard.h"

#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShownControlsAccessible.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/InstalledPrinters.h"
#include "spoolkit/PrinterMatch.h"
#include "spoolkit/ServerChoice.h"
#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPortsContext.h"
#include "spoolkit/pages/TFormAskPrn.h"
#include "spoolkit/pages/TFormHelpNetError.h"
#include "spoolkit/ports/PortMonitorInstaller.h"
#include "spoolkit/ports/PortMonitorRemover.h"
#include "spoolkit/ports/ServerAddress.h"
#include "spoolkit/ports/SubnetCheck.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/resources/Pictures.h"

#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace kavex::spoolkit {
namespace {

// Ticks act while SearchTicks is 0 to 300: the tick that finds 300 still acts and raises it to
// 301, and every later tick returns at once. That is 301 acting ticks at 1000 ms each.
constexpr unsigned kLastActingTick = 300;
// The target of the discovery query sent on each show.
const char kLimitedBroadcast[] = "255.255.255.255";
const QColor kNavy(0, 0, 0x80);

}  // namespace

TVyroWizard::TVyroWizard(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setUpPage(*this, "VyroWizard", QStringLiteral("Driver Installation "), PageMenu::None);
    createControls();
}

void TVyroWizard::createControls()
{
    Image1 = addPictureStrip(*this, "Image1");
    Panel1 = addTextPanel(*this, "Panel1");
    Label1 = addLabel(*Panel1, "Label1",
                      QStringLiteral("This page will help you to install the printer sharing driver on your PC."),
                      QRect(12, 12, 332, 30));
    makeBold(*Label1);
    Label2 = addLabel(*Panel1, "Label2",
                      QStringLiteral("Besides, we will find the printer sharing server for you if it's active in your "
                                     "LAN. By clicking \"More\" button, you can configure your server IP address "
                                     "manually or pick up one server if there is more than one server on LAN."),
                      QRect(12, 48, 332, 60));
    BtnMore = addSpeedButton(*Panel1, "BtnMore", QStringLiteral("More..."), loadPicture(Picture::MoreGlyph),
                             QRect(12, 112, 84, 24));

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 152, 48, 48);
    Image2->setPixmap(loadPicture(Picture::ServerPicture).pixmap(48, 48));
    ui::markDecorative(*Image2);
    LblProduct = addLabel(*Panel1, "LblProduct", QString(), QRect(76, 148, 268, 18));
    LblIP = addLabel(*Panel1, "LblIP", QString(), QRect(76, 168, 268, 18));
    LblPrinter = addLabel(*Panel1, "LblPrinter", QString(), QRect(76, 188, 268, 34));
    for (QLabel* label : {LblProduct, LblIP, LblPrinter})
        makeBold(*label);

    // Hidden until showSubnetState finds the shown address outside the local subnet.
    SB_ERROR = addSpeedButton(*Panel1, "SB_ERROR", QStringLiteral("warning"), loadPicture(Picture::WarningGlyph),
                              QRect(76, 224, 90, 24));
    SB_ERROR->setToolTip(QStringLiteral("click me to see details"));
    SB_ERROR->hide();

    // Shown by Timer1Timer while the snapshot has no server to show.
    PanelNotFound = new QFrame(Panel1);
    PanelNotFound->setObjectName(QStringLiteral("PanelNotFound"));
    PanelNotFound->setGeometry(8, 254, 340, 62);
    PanelNotFound->hide();
    Label5 = addLabel(*PanelNotFound, "Label5",
                      QStringLiteral("If you can see this message, this means no Server found during this search. "
                                     "Please click \"More\" to search again after checking all the settings."),
                      QRect(4, 4, 332, 54));
    makeBold(*Label5);
    setTextColour(*Label5, kNavy);

    Bevel1 = addBevel(*this, "Bevel1");
    BtnBack = addButton(*this, "BtnBack", QStringLiteral("< Back"), ButtonPlace::Back);
    BtnNext = addButton(*this, "BtnNext", QStringLiteral("Next >"), ButtonPlace::Next);
    // Next stays off until a tick shows a server, because installing needs an address in LblIP.
    BtnNext->setEnabled(false);
    Button1 = addButton(*this, "Button1", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    // Takes the Back place and starts hidden.
    Button2 = addButton(*this, "Button2", QStringLiteral("Uninstall"), ButtonPlace::Back);
    Button2->hide();
    ui::setDialogKeys(*this, *BtnNext, *Button1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 1000 ms ticks are the clock that SearchTicks counts.
    Timer1->setInterval(1000);

    connect(BtnNext, &QPushButton::clicked, this, &TVyroWizard::BtnNextClick);
    // Back only closes this modal page; hideEvent then stops the timer.
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TVyroWizard::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TVyroWizard::Button2Click);
    connect(BtnMore, &QToolButton::clicked, this, &TVyroWizard::BtnMoreClick);
    connect(SB_ERROR, &QToolButton::clicked, this, &TVyroWizard::SB_ERRORClick);
    connect(Timer1, &QTimer::timeout, this, &TVyroWizard::Timer1Timer);
}

void TVyroWizard::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ui::centreOver(*this, m_pages.MainForm);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TVyroWizard::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // The base hide runs first; FormClose then stops the search for hides the program asks for.
    if (!event->spontaneous())
        FormClose();
}

void TVyroWizard::FormShow()
{
    // All three labels and Next are reset so that nothing from an earlier search stays visible.
    LblIP->clear();
    LblProduct->clear();
    LblPrinter->clear();
    BtnNext->setEnabled(false);
    // Restarting the count gives each show a fresh search window.
    SearchTicks = 0;
    TMainForm::WizardClient& client = m_pages.MainForm->client();
    // The table is emptied before the query goes out, so ticks see only answers to this search.
    client.ClearDeviceTable();
    Timer1->start();
    client.SendQuery(kLimitedBroadcast);
    // A second send through SubnetCheck, using the same client as the limited broadcast.
    SubnetCheck(m_services.adapters, m_services.ui, client).bcastMsg();
}

void TVyroWizard::FormClose()
{
    SearchTicks = 0;
    Timer1->stop();
}

void TVyroWizard::Timer1Timer()
{
    if (SearchTicks > kLastActingTick)
        return;
    ++SearchTicks;

    // The ticks work on a copy of the table, so the entry stays fixed while the labels are
    // written.
    const std::vector<protocol::WizardVyroInfoRecord> entries = m_pages.MainForm->client().snapshot();
    // Empty when no entry qualifies; otherwise the index of the entry to show.
    const std::optional<std::size_t> shown = serverToShow(entries);
    // With no server, Next goes off so the labels, which keep their last text, cannot be
    // installed.
    if (!shown) {
        PanelNotFound->show();
        BtnNext->setEnabled(false);
        return;
    }
    const protocol::WizardVyroInfoRecord& entry = entries[*shown];
    // The record's fields are fixed-size arrays, and their sizes limit what entryText reads.
    showEntry(entryText(entry.vyroIP, sizeof entry.vyroIP), entryText(entry.product, sizeof entry.product),
              entryText(entry.printer, sizeof entry.printer));
}

void TVyroWizard::showEntry(const QString& address, const QString& product, const QString& printer)
{
    PanelNotFound->hide();
    BtnNext->setEnabled(true);
    // Runs on every acting tick, so focus returns to Next while the search goes on.
    BtnNext->setFocus();
    LblIP->setText(address);
    LblProduct->setText(product);
    LblPrinter->setText(printer);
    showSubnetState();
}

void TVyroWizard::showSubnetState()
{
    SubnetCheck check(m_services.adapters, m_services.ui, m_pages.MainForm->client());
    // sameSubnet returns an int; only 1 counts as local, and any other result shows the warning.
    const bool local = check.sameSubnet(LblIP->text().toStdString()) == 1;
    // The window text colour of the page's palette puts back the normal colour after a red
    // address.
    setTextColour(*LblIP, local ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    SB_ERROR->setVisible(!local);
}

void TVyroWizard::BtnNextClick()
{
    // The search stops first, so ticks cannot rewrite LblIP while the install reads it.
    Timer1->stop();
    SearchTicks = 0;
    const PortsContext context = portsContextOf(m_services, m_pages.MainForm);
    PortMonitorInstaller installer(context, *m_pages.FormTcpPort, DriverVersion);
    // A failed install keeps the page open with the search stopped and the address not saved.
    if (!installer.InstallPortMonitor(InstallForm::SearchPage, LblIP->text().toStdString()))
        return;
    // The address is saved only after the port monitor installed.
    ServerAddress(context).SaveServerAddress(LblIP->text().toStdString());
    // 0 makes the redirection page propose a printer itself rather than open the list at once.
    m_pages.Spoolkit->PickByUser = 0;
    VyroWizEnumPrinter();
}

void TVyroWizard::VyroWizEnumPrinter()
{
    const auto printers = spooler::listLocalPrinters(m_services.spooler);
    // Without a list the redirection page opens and deals with the missing printers itself.
    if (printers.outcome != spooler::TwoCallOutcome::Done) {
        m_services.ui.showModal(*m_pages.Spoolkit);
        return;
    }
    // A local printer matching the server's printer leads to the redirection page; no match asks
    // the user about a printer.
    if (hasMatchingPrinter(printerCandidates(m_services, printers.value), LblPrinter->text().toStdString()))
        m_services.ui.showModal(*m_pages.Spoolkit);
    else
        m_services.ui.showModal(*m_pages.FormAskPrn);
}

void TVyroWizard::BtnMoreClick()
{
    // Stopped so that ticks do not overwrite the server the user picks in the server list.
    Timer1->stop();
    SearchTicks = 0;
    m_services.ui.showModal(*m_pages.BrowVyroForm);
}

void TVyroWizard::Button1Click()
{
    m_pages.MainForm->close();
}

void TVyroWizard::Button2Click()
{
    PortMonitorRemover(portsContextOf(m_services, m_pages.MainForm)).RemovePortMonitor(RemovalForm::Silent);
}

void TVyroWizard::SB_ERRORClick()
{
    m_services.ui.showModal(*m_pages.FormHelpNetError);
}

}  // namespace kavex::spoolkit
