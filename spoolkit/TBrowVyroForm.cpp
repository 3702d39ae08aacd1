/*
 * A dialog listing the print servers that the main page's discovery client has heard from. While
 * the dialog is shown, a one-second timer copies entries with new IP addresses from the client's
 * snapshot into the list, keeps servers with a printer on top and counts them. Choosing a server
 * writes it into the search page's labels and enables its Next button. Refresh empties both the
 * list and the client's device table, then broadcasts a new query. Manual Set IP installs the port
 * monitor and opens the server-IP page. Leaving through reject restarts the search page's timer.
 */
#include "spoolkit/TBrowVyroForm.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShownControlsAccessible.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/ServerChoice.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPortsContext.h"
#include "spoolkit/ports/PortMonitorInstaller.h"
#include "spoolkit/ports/ServerAddress.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/resources/Pictures.h"

#include <QFrame>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace kavex::spoolkit {
namespace {

// Values are list column indices, in the order of the header labels and widths set in
// createControls.
enum Column { ColumnImage, ColumnDevice, ColumnIp, ColumnPrinter };
// A limited broadcast reaches only the local network segment.
const char kLimitedBroadcast[] = "255.255.255.255";

}  // namespace

TBrowVyroForm::TBrowVyroForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setUpPage(*this, "BrowVyroForm", QStringLiteral("Brwose for all Printer Sharing Server"), PageMenu::SystemMenu);
    createControls();
}

void TBrowVyroForm::createControls()
{
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, 0, 522, 58);
    Panel3->setAutoFillBackground(true);
    QPalette white = Panel3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(white);
    Label8 = addLabel(*Panel3, "Label8", QStringLiteral("Select the Printer Sharing Server"), QRect(16, 10, 420, 16));
    makeBold(*Label8);
    Label10 = addLabel(*Panel3, "Label10", QStringLiteral("Please select the Printer Sharing Server you want to use"),
                       QRect(32, 30, 400, 16));
    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(466, 5, 48, 48);
    Image1->setPixmap(loadPicture(Picture::ServerPicture).pixmap(48, 48));
    ui::markDecorative(*Image1);
    auto* headerLine = new QFrame(this);
    headerLine->setObjectName(QStringLiteral("Bevel2"));
    headerLine->setGeometry(0, 58, 522, 2);
    headerLine->setFrameShape(QFrame::HLine);
    headerLine->setFrameShadow(QFrame::Sunken);

    Label9 = addLabel(*this, "Label9",
                      QStringLiteral("Please select the server you want to use and click \"Next\". You can click "
                                     "\"Refresh\" to search for the server on LAN again. \"Manual Set IP\" is used for "
                                     "key in the server's IP address manually."),
                      QRect(16, 68, 490, 44));
    BtnManual = new QPushButton(QStringLiteral("Manual Set IP"), this);
    BtnManual->setObjectName(QStringLiteral("BtnManual"));
    BtnManual->setGeometry(16, 114, 110, 26);
    BtnManual->setToolTip(QStringLiteral("Key in the IP address manually"));
    BtnManual->setAutoDefault(false);

    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setAccessibleName(QStringLiteral("Printer Sharing Servers"));
    ListView->setGeometry(16, 146, 490, 160);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setHeaderLabels({QString(), QStringLiteral("Device"), QStringLiteral("IP"), QStringLiteral("Printer")});
    const int widths[] = {20, 122, 122, 218};
    // The widths follow the Column order and add up to 482 of the view's 490 pixels.
    for (int column = 0; column < 4; ++column)
        ListView->setColumnWidth(column, widths[column]);
    ListView->header()->setSectionsMovable(false);

    // LabFoundMsg shows the count. Label1 and LblVYRO sit at the same spot but are hidden: they
    // only hold the prefix and the number that resetCount and ListViewInsert join into
    // LabFoundMsg, for example "Printer Sharing Server found: 2".
    LabFoundMsg = addLabel(*this, "LabFoundMsg", QStringLiteral("Printer Sharing Server found"), QRect(16, 312, 400, 18));
    Label1 = addLabel(*this, "Label1", QStringLiteral("Printer Sharing Server found: "), QRect(16, 312, 200, 18));
    LblVYRO = addLabel(*this, "LblVYRO", QStringLiteral("0"), QRect(216, 312, 40, 18));
    for (QLabel* label : {LabFoundMsg, Label1, LblVYRO})
        makeBold(*label);
    Label1->hide();
    LblVYRO->hide();

    Bevel1 = addBevel(*this, "Bevel1");
    BtnBrowse = addButton(*this, "BtnBrowse", QStringLiteral("Refresh"), ButtonPlace::Back);
    BtnBrowse->setIcon(loadPicture(Picture::RefreshGlyph));
    BtnBrowse->move(16, BtnBrowse->y());
    BtnBack = addButton(*this, "BtnBack", QStringLiteral("< Back"), ButtonPlace::Back);
    BtnSet = addButton(*this, "BtnSet", QStringLiteral("Next >"), ButtonPlace::Next);
    BtnSet->setToolTip(QStringLiteral("Choose the selected one"));
    Button1 = addButton(*this, "Button1", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    Button1->setToolTip(QStringLiteral("Choose the selected one"));
    ui::setDialogKeys(*this, *BtnSet, *Button1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Not started here: FormShow starts it each time the dialog is shown.
    Timer1->setInterval(1000);

    connect(BtnSet, &QPushButton::clicked, this, &TBrowVyroForm::BtnSetClick);
    connect(BtnBrowse, &QPushButton::clicked, this, &TBrowVyroForm::BtnBrowseClick);
    connect(BtnManual, &QPushButton::clicked, this, &TBrowVyroForm::BtnManualClick);
    connect(BtnBack, &QPushButton::clicked, this, &TBrowVyroForm::BtnBackClick);
    connect(Button1, &QPushButton::clicked, this, &TBrowVyroForm::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &TBrowVyroForm::Timer1Timer);
}

void TBrowVyroForm::showEvent(QShowEvent* event)
{
    // Only shows the program asks for centre the dialog and restart the search. Spontaneous ones,
    // such as a restore from the window system, leave the list as it is.
    if (!event->spontaneous())
        ui::centreOver(*this, m_pages.MainForm);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TBrowVyroForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Likewise, only a hide the program caused stops the timer.
    if (!event->spontaneous())
        FormClose();
}

void TBrowVyroForm::FormShow()
{
    // Each show starts from an empty list and a count of 0. Servers already in the client's table
    // come back on the first tick.
    ListView->clear();
    resetCount();
    Timer1->start();
}

void TBrowVyroForm::FormClose()
{
    Timer1->stop();
}

void TBrowVyroForm::resetCount()
{
    LblVYRO->setText(QStringLiteral("0"));
    LabFoundMsg->setText(Label1->text() + LblVYRO->text());
}

void TBrowVyroForm::Timer1Timer()
{
    const QString chosenAddress = m_pages.VyroWizard->LblIP->text();
    // The whole snapshot is read on each tick. An address already in the IP column, matched
    // exactly and with case, is skipped, so the count grows only with new addresses.
    for (const protocol::WizardVyroInfoRecord& entry : m_pages.MainForm->client().snapshot()) {
        const QString address = entryText(entry.vyroIP, sizeof entry.vyroIP);
        if (!ListView->findItems(address, Qt::MatchExactly | Qt::MatchCaseSensitive, ColumnIp).isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(ListView);
        item->setIcon(ColumnImage, loadPicture(Picture::ServerPicture));
        item->setText(ColumnDevice, entryText(entry.product, sizeof entry.product));
        item->setText(ColumnIp, address);
        item->setText(ColumnPrinter, entryText(entry.printer, sizeof entry.printer));
        ListViewInsert();
        // The server already chosen on the search page becomes current, ahead of the first item
        // that ListViewInsert may have picked.
        if (address == chosenAddress) {
            ListView->setCurrentItem(item);
            ListView->setFocus();
        }
        sortList();
        // Marks the current item as selected again after sortList has taken the items out and put
        // them back.
        if (QTreeWidgetItem* focused = ListView->currentItem())
            focused->setSelected(true);
        ListView->setFocus();
    }
}

void TBrowVyroForm::ListViewInsert()
{
    // The running count is kept only as the label's text, read back and incremented here.
    LblVYRO->setText(QString::number(LblVYRO->text().toInt() + 1));
    LabFoundMsg->setText(Label1->text() + LblVYRO->text());
    if (!ListView->currentItem())
        ListView->setCurrentItem(ListView->topLevelItem(0));
}

bool TBrowVyroForm::ListViewCompare(const QTreeWidgetItem& first, const QTreeWidgetItem& second)
{
    // Servers with a printer come before those without. Any other pair compares equal, so
    // stable_sort keeps arrival order within each group: arrivals A (no printer), B (printer), C
    // (no printer) become B, A, C.
    return !first.text(ColumnPrinter).isEmpty() && second.text(ColumnPrinter).isEmpty();
}

void TBrowVyroForm::sortList()
{
    QTreeWidgetItem* focused = ListView->currentItem();
    // takeChildren detaches the items without deleting them, and they are re-added in sorted
    // order.
    QList<QTreeWidgetItem*> items = ListView->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return ListViewCompare(*a, *b); });
    ListView->addTopLevelItems(items);
    if (focused)
        ListView->setCurrentItem(focused);
}

void TBrowVyroForm::chooseServer(const QString& product, const QString& address, const QString& printer)
{
    TVyroWizard& search = *m_pages.VyroWizard;
    search.LblProduct->setText(product);
    search.LblIP->setText(address);
    search.LblPrinter->setText(printer);
    search.showSubnetState();
    // Hides the not-found panel and enables Next on the search page.
    search.PanelNotFound->hide();
    search.BtnNext->setEnabled(true);
}

void TBrowVyroForm::BtnSetClick()
{
    // Falls back to the top item when none is current. With an empty list, the search page is set
    // to not found with Next disabled, and the dialog closes in either case.
    QTreeWidgetItem* item = ListView->currentItem() ? ListView->currentItem() : ListView->topLevelItem(0);
    if (item) {
        chooseServer(item->text(ColumnDevice), item->text(ColumnIp), item->text(ColumnPrinter));
    } else {
        TVyroWizard& search = *m_pages.VyroWizard;
        search.PanelNotFound->show();
        search.BtnNext->setEnabled(false);
        search.LblProduct->clear();
        search.LblIP->clear();
        search.LblPrinter->clear();
    }
    accept();
}

void TBrowVyroForm::BtnBrowseClick()
{
    // The timer stops first so that no tick refills the list from the old table while it is being
    // cleared. The query goes out only after the reset, so its answers land in the empty table and
    // show up on later ticks.
    Timer1->stop();
    m_pages.MainForm->WaitMs(100, false);
    ListView->clear();
    m_pages.MainForm->client().ClearDeviceTable();
    resetCount();
    Timer1->start();
    m_pages.MainForm->client().SendQuery(kLimitedBroadcast);
}

void TBrowVyroForm::BtnManualClick()
{
    TVyroWizard& search = *m_pages.VyroWizard;
    const PortsContext context = portsContextOf(m_services, m_pages.MainForm);
    PortMonitorInstaller installer(context, *m_pages.FormTcpPort, search.DriverVersion);
    // If installing the port monitor fails, the dialog stays open and the search page is left
    // unchanged.
    if (!installer.InstallPortMonitor(InstallForm::Manual, search.LblIP->text().toStdString()))
        return;

    // Reset before the modal page opens; a nonzero value after it closes leaves this dialog open
    // with nothing chosen.
    ManualCancelled = 0;
    m_services.ui.showModal(*m_pages.FormServerIP);
    if (ManualCancelled != 0)
        return;
    // What was stored, which is the old address when the user kept it.
    chooseServer(QStringLiteral("Manual IP Address"), QString::fromStdString(ServerAddress(context).read()),
                 QString());
    accept();
}

void TBrowVyroForm::BtnBackClick()
{
    reject();
}

// Back, Escape and the close box all come here and restart the search page's timer. A choice made
// through accept does not restart it.
void TBrowVyroForm::reject()
{
    m_pages.VyroWizard->Timer1->start();
    QDialog::reject();
}

void TBrowVyroForm::Button1Click()
{
    // Cancel closes the main page, not only this dialog.
    m_pages.MainForm->close();
}

}  // namespace kavex::spoolkit
