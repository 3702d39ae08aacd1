/*
 * Dialog that lists the Standard TCP/IP ports and lets the user pick one or add one. chooseTcpPort
 * fills the list, sets the message naming the server address, clears the previous choice and runs
 * the dialog modally. Selecting a row marks it with image 1 and remembers its row index. OK turns
 * that row into SelectedPort, and Add Port asks the spooler for a new port and rebuilds the list
 * from a fresh listing. The returned string is empty unless OK accepted a row.
 */
#include "spoolkit/ports/TFormTcpPort.h"

#include "platform/spooler/Spooler.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/FontWithSubstitutes.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/ports/PortImages.h"
#include "spoolkit/ports/StandardTcpIpPorts.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace kavex::spoolkit {
namespace {

// Each row keeps its image index under this role, so imageIndex can read back what setImage set.
constexpr int kImageRole = Qt::UserRole;

// Keeps the stored index and the shown icon in step; 0 marks an unselected row and 1 the selected
// one.
void setImage(QTreeWidgetItem& item, int image)
{
    item.setData(0, kImageRole, image);
    item.setIcon(0, portImage(image));
}

}  // namespace

TFormTcpPort::TFormTcpPort(spooler::Spooler& spooler, ui::Ui& ui, spooler::AddPortPrompt& addPortPrompt,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_spooler(spooler)
    , m_ui(ui)
    , m_addPortPrompt(addPortPrompt)
{
    setObjectName(QStringLiteral("FormTcpPort"));
    setWindowTitle(QStringLiteral("Standard TCP/IP Port"));
    createControls();
    // Runs after createControls because it sets the icon size of the list created there.
    FormCreate();
}

void TFormTcpPort::createControls()
{
    QFont font = ui::fontWithSubstitutes(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    // The controls sit at fixed pixel positions, so the dialog's size is fixed to match.
    setFixedSize(392, 265);

    Label1 = new QLabel(QStringLiteral("Print to the following port(s)."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(11, 9, 370, 26);

    LabPortMsg = new QLabel(this);
    LabPortMsg->setObjectName(QStringLiteral("LabPortMsg"));
    LabPortMsg->setGeometry(11, 36, 370, 52);
    LabPortMsg->setWordWrap(true);
    LabPortMsg->setTextFormat(Qt::PlainText);
    QFont bold = font;
    bold.setBold(true);
    LabPortMsg->setFont(bold);

    Label2 = new QLabel(QStringLiteral("You can add a new printer port by clicking \"Add Port\" button. It will ask you "
                                       "to enter the \"Printer Name or IP Address\", please enter"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Never shown; its text only opens the message that chooseTcpPort builds.
    Label2->hide();

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Standard TCP/IP ports"));
    ListView1->setGeometry(29, 92, 333, 125);
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({QStringLiteral("Port")});
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setSectionResizeMode(QHeaderView::Stretch);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Any change, including a cleared selection, goes through ListView1SelectItem.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TFormTcpPort::ListView1SelectItem);

    btnAdd = new QPushButton(QStringLiteral("&Add Port..."), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setGeometry(42, 231, 97, 25);
    connect(btnAdd, &QPushButton::clicked, this, &TFormTcpPort::btnAddClick);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(150, 231, 97, 25);
    connect(btnOK, &QPushButton::clicked, this, &TFormTcpPort::btnOKClick);

    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(257, 231, 97, 25);
    connect(btnCancel, &QPushButton::clicked, this, &TFormTcpPort::btnCancelClick);

    setTabOrder(ListView1, btnAdd);
    setTabOrder(btnAdd, btnOK);
    setTabOrder(btnOK, btnCancel);
    ui::setDialogKeys(*this, *btnOK, *btnCancel);
}

void TFormTcpPort::FormCreate()
{
    ListView1->setIconSize(QSize(16, 16));
}

void TFormTcpPort::showEvent(QShowEvent* event)
{
    // Runs on every showing, before the base class, so each run starts centred and with no row
    // chosen.
    FormShow();
    QDialog::showEvent(event);
}

void TFormTcpPort::FormShow()
{
    m_selectedRow = -1;
    ui::centreOver(*this, parentWidget());
}

int TFormTcpPort::imageIndex(const QTreeWidget& list, int row)
{
    const QTreeWidgetItem* item = list.topLevelItem(row);
    // -1 for a row that does not exist.
    return item != nullptr ? item->data(0, kImageRole).toInt() : -1;
}

std::string TFormTcpPort::chooseTcpPort(const std::vector<std::string>& ports, const std::string& serverAddress)
{
    fillList(ports);
    LabPortMsg->setText(Label2->text() + QLatin1Char(' ') + QString::fromStdString(serverAddress) +
                        QLatin1Char('.'));
    // Cleared first, so a cancelled run returns "" instead of the last run's port.
    SelectedPort.clear();
    // Blocks until OK, Cancel or Escape ends the dialog.
    m_ui.showModal(*this);
    return SelectedPort.toStdString();
}

void TFormTcpPort::fillList(const std::vector<std::string>& ports)
{
    // A rebuilt list forgets the row picked before: its index may name another port now.
    m_selectedRow = -1;
    // Blocks itemSelectionChanged while the list is cleared and refilled, so the handler does not
    // run on a half-rebuilt list.
    const QSignalBlocker quiet(ListView1);
    ListView1->clear();
    for (const std::string& port : ports) {
        auto* item = new QTreeWidgetItem(ListView1, {QString::fromStdString(port)});
        setImage(*item, 0);
    }
}

void TFormTcpPort::ListView1SelectItem()
{
    // Every row goes back to image 0 before the selected one gets 1, so at most one row is marked.
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
        setImage(*ListView1->topLevelItem(row), 0);
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    // A cleared selection leaves no row marked, so it leaves no choice either.
    m_selectedRow = selected.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(selected.first());
    if (!selected.isEmpty())
        setImage(*selected.first(), 1);
}

void TFormTcpPort::btnAddClick()
{
    // Any failure of the add leaves the list as it was, with no box.
    if (m_spooler.addPort(spooler::kStandardTcpIpPortMonitorName, m_addPortPrompt) != win32::ERROR_SUCCESS)
        return;
    const auto ports = spooler::listPorts(m_spooler);
    if (ports.outcome == spooler::TwoCallOutcome::SizingFailed || ports.outcome == spooler::TwoCallOutcome::CallFailed) {
        m_ui.messageBox(this, QStringLiteral("EnumPorts Failed!!"), QString(), ui::MB_OK);
        return;
    }
    // Rebuilding drops the earlier selection, so the user must pick again after adding.
    fillList(standardTcpIpPortNames(ports.value));
}

void TFormTcpPort::btnOKClick()
{
    // A remembered row past the end yields no item and is treated as no choice.
    const QTreeWidgetItem* row = m_selectedRow >= 0 ? ListView1->topLevelItem(m_selectedRow) : nullptr;
    if (row == nullptr) {
        m_ui.messageBox(this, QStringLiteral("You must select one port."), QString(), ui::MB_ICONERROR);
        return;
    }
    SelectedPort = row->text(0);
    // Accepting ends the modal run, and chooseTcpPort returns this port.
    accept();
}

void TFormTcpPort::btnCancelClick()
{
    // Rejecting leaves SelectedPort empty.
    reject();
}

}  // namespace kavex::spoolkit
