/*
 * Runs one device search at a time and lists the devices that answer. FormCreate checks the
 * platform, opens the discovery client and starts its receive thread. Each received record is
 * queued back to the window's thread and added by addDeviceRow at the place SortedDeviceRows
 * chooses. A search starts on every shown event that the window did not get spontaneously, and on
 * Search; Timer1 ends its wait, selects the first row and enables Search again. Configure, a
 * double click or Enter opens the device's web page, directly when it shares a subnet with one of
 * the PC's addresses, else after the TCP/IP dialog restarted the adapter. The destructor resets
 * search_ before client_.
 */
#include "discovery/TFormMain.h"

#include "common/about/AppVersion.h"
#include "common/about/Tdialog1.h"
#include "common/language/CharacterSet.h"
#include "common/language/LanguageFiles.h"
#include "common/language/SuiteLanguages.h"
#include "common/language/TLngINISupp.h"
#include "common/language/TMsgINISupp.h"
#include "common/startup/ClientOpening.h"
#include "discovery/DeviceRow.h"
#include "discovery/DeviceSearch.h"
#include "discovery/StartupProfile.h"
#include "discovery/resources/Pictures.h"
#include "discovery/tcpip/NetworkSettings.h"
#include "discovery/webpage/LocalSubnet.h"
#include "platform/registry/Store.h"
#include "platform/system/ClockWait.h"
#include "platform/system/ProgramVersion.h"
#include "platform/system/System.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace kavex::discovery {

namespace {

// Column indexes in the order of the header labels set in createControls; column 1, SSID, is never
// given a translated caption.
enum Column { ColumnDevice, ColumnSsid, ColumnIpAddress, ColumnSubnetMask, ColumnPrinter };

// The designed window above its status bar, and the places of its controls.
// The buttons are anchored to the right: Exit 12 pixels from the edge,
// Search 11 pixels left of Exit, Configure 13 left of Search.
constexpr QSize kDesignCentralSize(559, 202);
constexpr QRect kListGeometry(13, 5, 534, 153);
constexpr QSize kButtonSize(150, 28);
constexpr int kExitRightMargin = 12;
constexpr int kGapBeforeExit = 11;
constexpr int kGapBeforeSearch = 13;
// The buttons' tops lie 30 pixels above the status bar: 2 below them.
constexpr int kButtonBottomMargin = 30 - kButtonSize.height();

// The ids the system menu hands back to systemCommand; they match the two items FormShow appends
// on the first show.
constexpr int kSystemCommandLanguage = 1;
constexpr int kSystemCommandAbout = 2;

}  // namespace

// Only the controls are made here; the client and the search exist once FormCreate has run, and
// nothing that uses them may run before it.
TFormMain::TFormMain(DiscoveryServices services, QWidget* parent)
    : QMainWindow(parent), services_(services), webPage_(services.registry, services.proxy, services.ui, services.shell)
{
    setObjectName(QStringLiteral("FormMain"));
    createControls();
}

TFormMain::~TFormMain()
{
    // The search sends through the client; no record may reach the window
    // once it is gone.
    search_.reset();
    client_.reset();
}

void TFormMain::createControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    ListView1 = new QTreeWidget(client);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(kListGeometry);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setHeaderLabels({QStringLiteral("Device"), QStringLiteral("SSID"), QStringLiteral("IP Address"),
                                QStringLiteral("Subnet Mask"), QStringLiteral("Printer")});
    // Pixel widths of the five columns in Column order, 555 in all, more than the list's designed
    // 534.
    const int widths[] = {80, 85, 100, 100, 190};
    for (int column = 0; column < 5; ++column)
        ListView1->setColumnWidth(column, widths[column]);
    ListView1->header()->setSectionsMovable(false);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // This filter on the list itself catches Return and Enter; the one on the viewport below
    // catches double clicks.
    ListView1->installEventFilter(this);
    ListView1->setAccessibleName(QStringLiteral("Devices"));
    ListView1->setAccessibleDescription(
        QStringLiteral("The devices that answered the last search; Enter configures the selected one"));
    // A double click anywhere on the list, rows or the empty area below them.
    ListView1->viewport()->installEventFilter(this);

    // The buttons get no geometry here; FormResize places and sizes all three from the client
    // area.
    const auto makeButton = [client](const char* name, const QString& caption, const QIcon& glyph) {
        auto* button = new QPushButton(glyph, caption, client);
        button->setObjectName(QLatin1String(name));
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
        return button;
    };
    bbtnConfig = makeButton("bbtnConfig", QStringLiteral("&Configure"), loadPicture(Picture::ConfigureGlyph));
    // Configure stays off until a search has listed a device or a row is selected.
    bbtnConfig->setEnabled(false);
    bbtnSearch = makeButton("bbtnSearch", QStringLiteral("&Search"), loadPicture(Picture::SearchGlyph));
    bbtnExit = makeButton("bbtnExit", QStringLiteral("&Exit"), loadPicture(Picture::ExitGlyph));

    // The refresh button and the three combo boxes are never shown; the combo boxes only hold the
    // PC's adapters, addresses and masks, filled by showAddressRows and read by index in
    // ListView1DblClick.
    btnRefresh = new QPushButton(QStringLiteral("btnRefresh"), client);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->hide();
    const auto makeHiddenList = [client](const char* name) {
        auto* list = new QComboBox(client);
        list->setObjectName(QLatin1String(name));
        list->hide();
        return list;
    };
    cbAdapterList = makeHiddenList("cbAdapterList");
    cbIpAddr = makeHiddenList("cbIpAddr");
    cbSubMask = makeHiddenList("cbSubMask");

    // Both language helpers start from the program's state and folder; OpenLanguageFile later
    // points them at a language file.
    LngINISupp1 = new language::TLngINISupp(this, language::LngINISuppState::program(), services_.programFolder);
    LngINISupp1->setObjectName(QStringLiteral("LngINISupp1"));
    MsgINISupp1 = new language::TMsgINISupp(this, language::MsgINISuppState::program(), services_.programFolder);
    MsgINISupp1->setObjectName(QStringLiteral("MsgINISupp1"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The interval is the search's wait; bbtnSearchClick starts the timer and Timer1Timer stops it
    // at its first timeout, so it fires once per search.
    Timer1->setInterval(DeviceSearch::kWaitMs);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Search1 = PopupMenu2->addAction(QStringLiteral("&Search"));
    Search1->setObjectName(QStringLiteral("Search1"));
    Config1 = PopupMenu2->addAction(QStringLiteral("&Config"));
    Config1->setObjectName(QStringLiteral("Config1"));
    Config1->setEnabled(false);

    connect(bbtnSearch, &QPushButton::clicked, this, &TFormMain::bbtnSearchClick);
    connect(Search1, &QAction::triggered, this, &TFormMain::bbtnSearchClick);
    connect(bbtnConfig, &QPushButton::clicked, this, &TFormMain::ListView1DblClick);
    connect(Config1, &QAction::triggered, this, &TFormMain::ListView1DblClick);
    connect(bbtnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &TFormMain::Timer1Timer);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TFormMain::updateConfigureButtons);
    // The requested point is in viewport coordinates, so it is mapped from the viewport to the
    // screen.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(ListView1->viewport()->mapToGlobal(at)); });

    // The window menu's button sits in the status bar from the start: the
    // window's first size counts the status bar with it. Its entries come
    // with the first show.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    setStatusBar(StatusBar1);
    // The system menu calls systemCommand with the id of the chosen item.
    systemMenu_ = new ui::SystemMenu(*this, [this](int command) { systemCommand(command); });
    StatusBar1->addPermanentWidget(systemMenu_->createButton(StatusBar1));

    // The buttons follow the client area's size, whatever changes it: the
    // window, the status bar, or a caption that needs more room.
    client->installEventFilter(this);
    // If the captions need buttons 160 by 30, grown is (10, 2), so the window starts 30 pixels
    // wider (three buttons in a row) and 2 higher than 559 by 202, plus the status bar's height.
    const QSize grown = buttonSize() - kButtonSize;
    resize(kDesignCentralSize.width() + 3 * grown.width(),
           kDesignCentralSize.height() + grown.height() + StatusBar1->sizeHint().height());

    // The window sees these keys before its controls do.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TFormMain::showHelp);
}

// Returns 1 on an unsupported platform and the opening's exit code when it has one; otherwise
// nullopt, also when the search is unavailable, where the window stays with Search disabled and
// the opening's status text.
std::optional<int> TFormMain::FormCreate()
{
    setWindowTitle(kProgramTitle);
    ColDevice = QStringLiteral("Device");
    ColIPAddress = QStringLiteral("IP Address");
    ColSubnetMask = QStringLiteral("Subnet Mask");
    ColPrinter = QStringLiteral("Printer");
    StatusPrefix = QStringLiteral("Number of found device(s):");
    FirstShow = true;

    const system::OsVersionInfo version = services_.system.versionEx();
    PlatformClass = classifyPlatform(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
    if (!isSupported(PlatformClass)) {
        services_.ui.messageBox(this,
                                QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"),
                                QString(), ui::MB_OK | ui::MB_ICONWARNING);
        return 1;
    }

    // Read once; ListView1DblClick uses it to choose between the TCP/IP dialog and a warning.
    CanChangeIP = services_.networkSettings.mayChange();

    // The client must exist before the opening uses it; the opening's waits pump pending messages,
    // so the window keeps painting meanwhile.
    client_ = std::make_unique<DiscoveryClient>(services_.sockets);
    startup::ClientOpening opening(startupProfile(), services_.ui, services_.windows, [this](int ms) {
        system::waitMs(services_.clock, win32::DWORD(ms), [this] { services_.ui.processPendingMessages(); });
    });
    const startup::ClientOpeningResult opened = opening.open(*client_, this);
    if (opened.exitCode)
        return opened.exitCode;
    // The window is centred by its design, whatever happens to its creation.
    centreOnScreen();
    if (!opened.searchAvailable) {
        // The creation ends here: no help, no enlargement.
        bbtnSearch->setEnabled(false);
        Search1->setEnabled(false);
        setStatusText(opened.statusText);
        return std::nullopt;
    }
    // The callback is set before the receive thread starts. It runs on that thread, so the record
    // is copied into a queued call and addDeviceRow runs on the window's thread, the only one that
    // touches the list.
    client_->setRecordStored([this](const protocol::VyroInfoRecord& record) {
        QMetaObject::invokeMethod(this, [this, record] { addDeviceRow(record); }, Qt::QueuedConnection);
    });
    client_->StartReceiveThread();
    search_ = std::make_unique<DeviceSearch>(*client_, services_.adapters);
    connect(search_.get(), &DeviceSearch::addressesCollected, this, &TFormMain::showAddressRows);

    HelpEntry = services_.shell.findHelpEntry();
    // At 120 dots per inch or more the window grows by 100 by 50 pixels and is centred again,
    // since growing moved its centre.
    if (screen() && screen()->logicalDotsPerInch() >= 120) {
        resize(width() + 100, height() + 50);
        centreOnScreen();
    }
    return std::nullopt;
}

void TFormMain::centreOnScreen()
{
    if (!screen())
        return;
    // frameGeometry includes the title bar, so the whole frame is centred in the screen's
    // available area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window restored from the task bar is not shown anew.
    if (!event->spontaneous())
        FormShow();
}

void TFormMain::FormShow()
{
    // The menu entries are appended once; each later show only searches again.
    if (FirstShow) {
        FirstShow = false;
        systemMenu_->appendSeparator();
        systemMenu_->appendItem(QStringLiteral("Select &Language..."), kSystemCommandLanguage);
        systemMenu_->appendItem(QStringLiteral("&About Findwell..."), kSystemCommandAbout);
    }
    bbtnSearchClick();
}

// The language file is read again on every click, so a language chosen meanwhile takes effect;
// with Search disabled, during a search or after a failed opening, that refresh is all that
// happens.
void TFormMain::bbtnSearchClick()
{
    LoadLanguage();
    applyColumnCaptions();
    ShowAppVersion();

    if (!bbtnSearch->isEnabled())
        return;

    // Qt would hand the focus of the disabled button on to Exit, where the
    // next Enter ends the program; the list is where the answers arrive.
    if (bbtnSearch->hasFocus())
        ListView1->setFocus(Qt::OtherFocusReason);
    bbtnSearch->setEnabled(false);
    Search1->setEnabled(false);
    Timer1->start();
    setStatusText(QStringLiteral("Please wait...search"));
    // rows_ is emptied with the list, so its insertion places keep matching the list's row
    // indexes.
    ListView1->clear();
    rows_.clear();
    bbtnConfig->setEnabled(false);
    Config1->setEnabled(false);

    Timer1->start();
    // The PC's address lists are emptied only when the search starts; addressesCollected then
    // refills them through showAddressRows. If start returns false, they keep what was collected
    // before.
    if (search_->start()) {
        cbAdapterList->clear();
        cbIpAddr->clear();
        cbSubMask->clear();
    }
}

void TFormMain::applyColumnCaptions()
{
    ListView1->headerItem()->setText(ColumnDevice, ColDevice);
    ListView1->headerItem()->setText(ColumnIpAddress, ColIPAddress);
    ListView1->headerItem()->setText(ColumnSubnetMask, ColSubnetMask);
    ListView1->headerItem()->setText(ColumnPrinter, ColPrinter);
}

void TFormMain::LoadLanguage()
{
    // The language named in the suite's settings, else the system's default language id; an id
    // without a suite language, or English, leaves every text as it is.
    const language::SuiteSettings settings = language::readSuiteSettings(services_.registry);
    const language::SuiteLanguage* named = language::languageNamed(settings.language);
    const system::LANGID id = named ? named->id : services_.system.defaultLanguageId();
    const language::SuiteLanguage* chosen = language::languageWithId(id);
    // English is what the windows are written in: no file to load.
    if (!chosen || id == language::kEnglish)
        return;
    // The character set is switched before the file's texts are taken, so they show in Shift-JIS.
    if (id == language::kJapanese)
        SetJapaneseCharset(QStringLiteral("128"));

    // The file name is built from "Discovery" and the chosen language; an empty result loads
    // nothing and the texts stay.
    const QString file = language::findLanguageFile(language::languageFileName(QStringLiteral("Discovery"), *chosen),
                                          services_.programFolder, settings.appPath, services_.registry);
    if (!file.isEmpty())
        OpenLanguageFile(file);
}

void TFormMain::OpenLanguageFile(const QString& path)
{
    LngINISupp1->SetFileName(path);
    LngINISupp1->Open();
    MsgINISupp1->SetFileName(path);
    MsgINISupp1->Open();
    // Keys and targets pair by index: Caption1 to ColDevice, Caption3 to ColIPAddress, Caption4 to
    // ColSubnetMask, Caption5 to ColPrinter, Status to StatusPrefix; an empty message keeps the
    // current text.
    QString* const targets[] = {&ColDevice, &ColIPAddress, &ColSubnetMask, &ColPrinter, &StatusPrefix};
    const char* const keys[] = {"Caption1", "Caption3", "Caption4", "Caption5", "Status"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const QString message = MsgINISupp1->GetMsg(QLatin1String(keys[i]));
        if (!message.isEmpty())
            *targets[i] = message;
    }
    // The file holds the About box's version as it was when the file grew.
    ShowAppVersion();
}

void TFormMain::SetJapaneseCharset(const QString& charset)
{
    // Any text other than "128" selects the default character set.
    const int characterSet =
        charset == QStringLiteral("128") ? language::kShiftJisCharset : language::kDefaultCharset;
    // Dialogs that were never set or are gone are null through their QPointer, and the About box's
    // labels are looked up by name and may be missing; the null check below skips all of these.
    QList<QWidget*> windows = {this, StatusBar1, tcpipDialog_, languageChooser_, aboutBox_};
    if (aboutBox_) {
        for (const char* label : {"Label1", "Label2", "LabAppVer"})
            windows.append(aboutBox_->findChild<QWidget*>(QLatin1String(label)));
    }
    for (QWidget* window : windows) {
        if (window)
            language::setCharacterSet(*window, characterSet);
    }
}

// The three lists grow in step, so index i of each belongs to the same adapter row.
void TFormMain::showAddressRows(const std::vector<AddressRow>& rows)
{
    for (const AddressRow& row : rows) {
        cbAdapterList->addItem(QString::fromStdString(row.adapter));
        cbIpAddr->addItem(QString::fromStdString(row.address));
        cbSubMask->addItem(QString::fromStdString(row.mask));
    }
}

void TFormMain::addDeviceRow(const protocol::VyroInfoRecord& record)
{
    const DeviceRow row = deviceRowOf(record);
    // A device stored just before a new search cleared the table reaches the
    // window after the list was emptied, and is stored again by the new
    // search: it is listed once.
    const std::optional<int> place = rows_.insert(row);
    if (!place)
        return;
    auto* item = new QTreeWidgetItem({row.device, row.ssid, row.ipAddress, row.subnetMask, row.printer});
    item->setIcon(ColumnDevice, deviceImage(row.imageIndex));
    // The list row goes to the index rows_ chose, keeping the list in SortedDeviceRows order; the
    // count comes from the list after the insertion, giving for instance "Number of found
    // device(s): 3".
    ListView1->insertTopLevelItem(*place, item);
    setStatusText(StatusPrefix + u' ' + QString::number(ListView1->topLevelItemCount()));
}

const QIcon& TFormMain::deviceImage(int imageIndex)
{
    // imageIndex must lie within kDeviceImages; an icon is read once and kept, while one that
    // reads as null is tried again for the next row.
    QIcon& image = ImageList1[std::size_t(imageIndex)];
    if (image.isNull())
        image = loadPicture(kDeviceImages[std::size_t(imageIndex)]);
    return image;
}

void TFormMain::Timer1Timer()
{
    Timer1->stop();
    // With no answers the count is written here, as addDeviceRow never ran; otherwise making the
    // first row current selects it, which enables Configure through updateConfigureButtons as
    // well.
    if (ListView1->topLevelItemCount() == 0) {
        setStatusText(StatusPrefix + QStringLiteral(" 0"));
    } else {
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
        bbtnConfig->setEnabled(true);
        Config1->setEnabled(true);
    }
    bbtnSearch->setEnabled(true);
    Search1->setEnabled(true);
}

void TFormMain::updateConfigureButtons()
{
    // Clearing the list also clears the selection and so disables Configure.
    const bool selected = !ListView1->selectedItems().isEmpty();
    bbtnConfig->setEnabled(selected);
    Config1->setEnabled(selected);
}

std::pair<QString, QString> TFormMain::selectedDevice() const
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return {};
    return {selected.front()->text(ColumnIpAddress), selected.front()->text(ColumnSubnetMask)};
}

void TFormMain::ListView1DblClick()
{
    if (ListView1->selectedItems().isEmpty())
        return;
    const auto [address, mask] = selectedDevice();

    // The PC's address and mask pairs are rebuilt from the hidden lists at matching indexes; the
    // adapter names are not needed here.
    std::vector<net::IpAddressString> pcAddresses;
    for (int i = 0; i < cbIpAddr->count(); ++i)
        pcAddresses.push_back({cbIpAddr->itemText(i).toStdString(), cbSubMask->itemText(i).toStdString()});
    // On the same subnet as any of the PC's addresses, the page opens at once and no settings
    // change.
    if (isOnLocalSubnet(address.toStdString(), mask.toStdString(), pcAddresses)) {
        webPage_.OpenDeviceWebPage(this, address);
        return;
    }

    if (!CanChangeIP) {
        services_.ui.messageBox(
            nullptr,
            QStringLiteral("Your PC and the selected device are on different subnet. You should change the IP "
                           "address of your PC to the same subnet as the device.\nPlease log on as an "
                           "administrator to change your IP address, and then try again."),
            QStringLiteral("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }

    // The flag is cleared before the dialog so only a restart made in this dialog counts; without
    // the dialog nothing more happens.
    AdapterRestarted = false;
    if (tcpipDialog_)
        services_.ui.showModal(*tcpipDialog_);
    if (!AdapterRestarted)
        return;
    AdapterRestarted = false;
    {
        // The adapter needs a moment with its new address; the window does
        // not react meanwhile.
        ui::HourglassCursor hourglass(services_.ui);
        // A fixed 4000 ms wait; the braces limit the hourglass to it.
        system::waitMs(services_.clock, 4000);
    }
    // The selection is read again after the dialog, and a new search follows because the PC's
    // addresses have changed.
    webPage_.OpenDeviceWebPage(this, selectedDevice().first);
    bbtnSearchClick();
}

bool TFormMain::event(QEvent* event)
{
    // The status bar holds the device count or a start-up error that must
    // stay; menus would clear it with their entries' (empty) status tips.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    // LayoutRequest covers a caption whose size hint changed while the client area kept its size.
    if (watched == centralWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        FormResize();
    // Double clicks on the empty area arrive too; ListView1DblClick returns at once without a
    // selected row.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        ListView1DblClick();
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed so the list does not act on them too; other keys pass on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListView1DblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::showHelp()
{
    if (HelpEntry) {
        // Without a help entry F1 does nothing; the help file is looked for in the program's
        // folder.
        HelpEntry(QDir(services_.programFolder).filePath(QStringLiteral("Discovery.chm")), 15, 2);
    }
}

QSize TFormMain::buttonSize() const
{
    // Width and height are each the largest among the design and every button's hint: hints 140 by
    // 30 and 170 by 26 give 170 by 30.
    QSize size = kButtonSize;
    for (const QPushButton* button : {bbtnConfig, bbtnSearch, bbtnExit})
        size = size.expandedTo(button->sizeHint());
    return size;
}

void TFormMain::FormResize()
{
    // The list is anchored to all four sides, the buttons to the right and
    // bottom; then the buttons go 30 pixels above the status bar (more when
    // their font makes them taller), and the list ends 5 pixels above them
    // when it would reach down to them.
    const QSize client = centralWidget()->size();
    // A client area of 659 by 252 gives grown (100, 50): the list spans 634 by 203 from (13, 5).
    const QSize grown = client - kDesignCentralSize;
    QRect list = kListGeometry.adjusted(0, 0, grown.width(), grown.height());
    const QSize button = buttonSize();
    // With 150 by 28 buttons in that 659 by 252 area, buttonTop is 252 - 2 - 28 = 222, Exit starts
    // at 497, Search at 336 and Configure at 173.
    const int buttonTop = client.height() - kButtonBottomMargin - button.height();
    const int exitLeft = client.width() - kExitRightMargin - button.width();
    const int searchLeft = exitLeft - kGapBeforeExit - button.width();
    bbtnExit->setGeometry(QRect(QPoint(exitLeft, buttonTop), button));
    bbtnSearch->setGeometry(QRect(QPoint(searchLeft, buttonTop), button));
    bbtnConfig->setGeometry(QRect(QPoint(searchLeft - kGapBeforeSearch - button.width(), buttonTop), button));
    // In that example the list's bottom is 207, above 222, so it stays; only buttons taller than
    // designed or a very short window make it cut the list to 5 pixels above them.
    if (buttonTop < list.bottom())
        list.setBottom(buttonTop - 5);
    ListView1->setGeometry(list);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // StopFlag tells the receive thread to stop, and the timer is stopped so Timer1Timer does not
    // run on a closing window.
    if (client_)
        client_->StopFlag = 1;
    Timer1->stop();
    QMainWindow::closeEvent(event);
}

void TFormMain::systemCommand(int command)
{
    // A command whose dialog was never set or is gone does nothing.
    if (command == kSystemCommandAbout && aboutBox_)
        services_.ui.showModal(*aboutBox_);
    else if (command == kSystemCommandLanguage && languageChooser_)
        services_.ui.showModal(*languageChooser_);
}

void TFormMain::ShowAppVersion()
{
    if (!aboutBox_)
        return;
    // The version is read from the program file each time; without an About box nothing is done.
    aboutBox_->setAppVersion(about::formatAppVersion(system::programFileVersion()));
}

void TFormMain::setStatusText(const QString& text)
{
    // A status bar shows one line; the texts' closing line feed is not part of it.
    QString line = text;
    // "Please wait...\n\n" shows as "Please wait..."; line feeds inside the text are kept.
    while (line.endsWith(u'\n'))
        line.chop(1);
    StatusBar1->showMessage(line);
}

}  // namespace kavex::discovery
