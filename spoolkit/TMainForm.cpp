/*
 * The wizard's main page and the program's start and end. FormCreate builds the window menu, runs
 * the client opening, clears the device table, starts the receive thread and loads the language
 * once. The first show then starts TimerLang, whose single firing runs a second language pass once
 * the other pages exist, and puts back the machine's values. Each programmatic show decides
 * whether the uninstall panel is visible and refreshes the driver version and server address. Next
 * opens the search page modally. Every close goes through done, which raises the client's StopFlag
 * and ends the program.
 */
#include "spoolkit/TMainForm.h"

#include "common/about/AppVersion.h"
#include "common/about/Tdialog1.h"
#include "common/language/CharacterSet.h"
#include "common/language/LanguageFiles.h"
#include "common/language/SuiteLanguages.h"
#include "common/language/TLngINISupp.h"
#include "common/language/TMsgINISupp.h"
#include "common/startup/ClientOpening.h"
#include "platform/system/ProgramVersion.h"
#include "platform/system/System.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GrowWithFont.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/LanguageChoice.h"
#include "spoolkit/StartupProfile.h"
#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPortsContext.h"
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TFormAskPrn.h"
#include "spoolkit/pages/TFormHelpCDAddPrn.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/TFormHelpLex.h"
#include "spoolkit/pages/TFormHelpLex98.h"
#include "spoolkit/pages/TFormHelpNetError.h"
#include "spoolkit/pages/TFormHelpWizAddPrn.h"
#include "spoolkit/pages/TFormNoPrn.h"
#include "spoolkit/pages/TPrnForm.h"
#include "spoolkit/ports/MonitorLookup.h"
#include "spoolkit/ports/MonitorSource.h"
#include "spoolkit/ports/PortMonitorRemover.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/ServerAddress.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/resources/Pictures.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <utility>
#include <vector>

namespace kavex::spoolkit {
namespace {

// This is the id given to the menu item in FormCreate and matched in systemCommand.
constexpr int kSystemCommandAbout = 1;
const QColor kMaroon(0x80, 0, 0);

// The pages and the controls with fonts of their own that switch to the
// Shift-JIS character set for Japanese.
std::vector<std::pair<QWidget*, std::vector<const char*>>> japanesePages(const WizardPages& pages)
{
    // These five help pages share one layout, so they share one list of control names.
    const std::vector<const char*> helpPage{"Label8", "Label11"};
    return {
        {pages.MainForm, {"Label5"}},
        {pages.dialog1, {"Label1"}},
        {pages.VyroWizard, {"LblProduct", "LblIP", "LblPrinter", "Label5"}},
        {pages.PrnForm, {"Label8", "RbNoPrn", "LblPrn", "Label1", "LabFoundPrnMsg"}},
        {pages.Spoolkit, {"LblProduct", "Label1"}},
        {pages.EndForm, {"Label7", "LblIP", "Label8", "LblPrn", "Label5"}},
        {pages.FormNoPrn, {"Label8", "Label11"}},
        {pages.FormHelpInstPrn, {"Label8", "Label1", "Label3", "Label11"}},
        {pages.BrowVyroForm, {"Label8", "LblVYRO", "Label1", "LabFoundMsg"}},
        {pages.FormServerIP, {"Label1", "Label2", "Label3"}},
        {pages.FormAskPrn, {"LabPrnNotFound", "RbInst", "RbPick", "Label9", "Label11"}},
        {pages.FormHelpWizAddPrn, helpPage},
        {pages.FormHelpCDAddPrn, helpPage},
        {pages.FormHelpNetError, helpPage},
        {pages.FormHelpLex, helpPage},
        {pages.FormHelpLex98, helpPage},
        {pages.FormTcpPort, {"LabPortMsg"}},
    };
}

// Sets a page's label to the captions of two hidden labels joined, so that
// the joined text is translated through its parts.
void joinCaptions(QWidget* page, const char* target, const char* first, const char* second)
{
    // Pages not created yet are null in the record, and they are skipped.
    if (!page)
        return;
    auto* joined = page->findChild<QLabel*>(QLatin1String(target));
    const auto* left = page->findChild<QLabel*>(QLatin1String(first));
    const auto* right = page->findChild<QLabel*>(QLatin1String(second));
    // If any of the three labels is missing, the target keeps its text.
    if (joined && left && right)
        joined->setText(left->text() + right->text());
}

}  // namespace

TMainForm::TMainForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , pages_(pages)
    , client_(std::make_unique<WizardClient>(services.sockets))
{
    setUpPage(*this, "MainForm", QStringLiteral("Printer Sharing Server Airplot"), PageMenu::SystemMenu);
    createControls();
}

TMainForm::~TMainForm() = default;

void TMainForm::createControls()
{
    Image1 = addPictureStrip(*this, "Image1");
    Panel1 = addTextPanel(*this, "Panel1");
    Label1 = addLabel(*Panel1, "Label1",
                      QStringLiteral("This wizard helps you to install the printer sharing driver on your PC."),
                      QRect(12, 12, 332, 30));
    makeBold(*Label1);
    Label7 = addLabel(*Panel1, "Label7",
                      QStringLiteral("Please close other applications or windows before processing with this wizard. "
                                     "If you have jobs in your printer queue, please also cancel them or wait until "
                                     "the jobs completed."),
                      QRect(12, 50, 332, 58));
    Label2 = addLabel(*Panel1, "Label2", QStringLiteral("Click Next to continue."), QRect(12, 112, 332, 16));
    Label5 = addLabel(*Panel1, "Label5",
                      QStringLiteral("We recommend you to install your printer driver before processing with this "
                                     "wizard."),
                      QRect(12, 138, 300, 30));
    setTextColour(*Label5, kMaroon);
    SpeedButton1 = addSpeedButton(*Panel1, "SpeedButton1", QStringLiteral("help"), loadPicture(Picture::HelpGlyph),
                                  QRect(12, 172, 70, 24));

    PanelUninstall = new QFrame(Panel1);
    PanelUninstall->setObjectName(QStringLiteral("PanelUninstall"));
    PanelUninstall->setGeometry(8, 210, 340, 104);
    PanelUninstall->setFrameShape(QFrame::Panel);
    PanelUninstall->setFrameShadow(QFrame::Sunken);
    PanelUninstall->hide();
    Label12 = addLabel(*PanelUninstall, "Label12",
                       QStringLiteral("If you want to uninstall the printer sharing driver, please click the "
                                      "uninstall button."),
                       QRect(8, 8, 324, 30));
    Label8 = addLabel(*PanelUninstall, "Label8", QStringLiteral("Driver version:"), QRect(8, 46, 100, 16));
    lblVer = addLabel(*PanelUninstall, "lblVer", QString(), QRect(110, 46, 110, 16));
    Label14 = addLabel(*PanelUninstall, "Label14", QStringLiteral("Server IP:"), QRect(8, 68, 100, 16));
    lblIP = addLabel(*PanelUninstall, "lblIP", QString(), QRect(110, 68, 110, 16));
    // The placement given to addButton is overridden by the geometry set next, which puts the
    // button inside the uninstall panel.
    Button2 = addButton(*PanelUninstall, "Button2", QStringLiteral("Uninstall"), ButtonPlace::Back);
    Button2->setGeometry(244, 66, 84, 26);

    Bevel1 = addBevel(*this, "Bevel1");
    BtnBack = addButton(*this, "BtnBack", QStringLiteral("< Back"), ButtonPlace::Back);
    // This is the first page, so there is nothing to go back to.
    BtnBack->setEnabled(false);
    BtnNext = addButton(*this, "BtnNext", QStringLiteral("Next >"), ButtonPlace::Next);
    Button1 = addButton(*this, "Button1", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    ui::setDialogKeys(*this, *BtnNext, *Button1);

    LngINISupp1 = new language::TLngINISupp(this, language::LngINISuppState::program(), services_.programFolder);
    LngINISupp1->setObjectName(QStringLiteral("LngINISupp1"));
    MsgINISupp1 = new language::TMsgINISupp(this, language::MsgINISuppState::program(), services_.programFolder);
    MsgINISupp1->setObjectName(QStringLiteral("MsgINISupp1"));

    TimerLang = new QTimer(this);
    TimerLang->setObjectName(QStringLiteral("TimerLang"));
    // TimerLang stops itself on its first timeout, so it fires once, 100 ms after the first show.
    TimerLang->setInterval(100);

    connect(BtnNext, &QPushButton::clicked, this, &TMainForm::BtnNextClick);
    // Closing a visible QDialog rejects it, so Cancel also ends in done and FormClose.
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(TimerLang, &QTimer::timeout, this, &TMainForm::TimerLangTimer);
}

std::optional<int> TMainForm::FormCreate()
{
    systemMenu_ = new ui::SystemMenu(*this, [this](int command) { systemCommand(command); });
    systemMenu_->appendSeparator();
    systemMenu_->appendItem(QStringLiteral("&About Spoolkit"), kSystemCommandAbout);
    QToolButton* menuButton = systemMenu_->createButton(this);
    // In the button row, left of the wizard buttons.
    menuButton->setGeometry(8, 358, 32, 25);
    // This makes the first FormShow start TimerLang.
    FirstShow = true;
    ui::centreOver(*this, nullptr);

    // The opening waits through WaitMs with message pumping, so the windows keep running during
    // its pauses.
    startup::ClientOpening opening(startupProfile(), services_.ui, services_.windows,
                                   [this](int ms) { WaitMs(ms, true); });
    const startup::ClientOpeningResult opened = opening.open(*client_, this);
    // Take exitCode empty with searchAvailable false: this returns nullopt and the program goes
    // on. The device table is then not cleared, the receive thread is not started and no language
    // is loaded here; TimerLang still loads it after the first show.
    if (opened.exitCode || !opened.searchAvailable)
        return opened.exitCode;

    // The table is emptied before the receive thread is started.
    client_->ClearDeviceTable();
    client_->StartReceiveThread();
    LoadLanguage();
    return std::nullopt;
}

void TMainForm::WaitMs(int ms, bool pumpMessages)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The test uses <=, so WaitMs(0, …) still makes one pass. The 1 ms sleep keeps the loop from
    // spinning at full speed between pumps.
    while (elapsed.elapsed() <= ms) {
        if (pumpMessages)
            services_.ui.processPendingMessages();
        QThread::msleep(1);
    }
}

void TMainForm::LoadLanguage()
{
    const language::SuiteSettings settings = language::readSuiteSettings(services_.registry);
    const LanguageChoice choice = chooseLanguage(settings.language, services_.system.defaultLanguageId());
    LangID = choice.id;
    // The character set is applied even when the choice has no language file.
    if (LangID == language::kJapanese)
        SetJapaneseCharset();
    // Without a file name, the design texts stay as they are.
    if (choice.fileName.isEmpty())
        return;
    const QString file =
        language::findLanguageFile(choice.fileName, services_.programFolder, settings.appPath, services_.registry);
    if (!file.isEmpty())
        OpenLanguageFile(file);
}

void TMainForm::OpenLanguageFile(const QString& path)
{
    LngINISupp1->SetFileName(path);
    LngINISupp1->Open();
    MsgINISupp1->SetFileName(path);
    MsgINISupp1->Open();
    LngINISupp1->Close();
    MsgINISupp1->Close();
}

void TMainForm::SetJapaneseCharset()
{
    // In the first call from FormCreate, only pages already in the record are reached. The pass
    // from TimerLangTimer reaches the pages created since. Null pages and controls not found are
    // skipped.
    for (const auto& [page, controls] : japanesePages(pages_)) {
        if (!page)
            continue;
        language::setCharacterSet(*page, language::kShiftJisCharset);
        for (const char* name : controls) {
            if (auto* control = page->findChild<QWidget*>(QLatin1String(name)))
                language::setCharacterSet(*control, language::kShiftJisCharset);
        }
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    // The base show runs first, so FormShow works on a page that is already visible.
    QDialog::showEvent(event);
    // A page restored from the task bar is not shown anew.
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow()
{
    if (FirstShow) {
        TimerLang->start();
        FirstShow = false;
    }
    const PortsContext context = portsContextOf(services_, this);
    // The panel is visible only when FindMonitor returns exactly 1; any other result hides it.
    PanelUninstall->setVisible(MonitorLookup(context).FindMonitor(kMonitorName) == 1);
    ShowDriverVersion();
    ShowServerAddress();
}

void TMainForm::ShowDriverVersion()
{
    // The version is read from whichever monitor library matches the port kind this system uses.
    const std::string_view base = usesStandardTcpIpPorts(services_.system) ? kNewMonitorLibrary : kOldMonitorLibrary;
    const std::string installed = libraryPath(services_.system.systemFolder().string(), base, "dll");
    lblVer->setText(QString::number(libraryVersion(services_.files, installed, 0)));
}

void TMainForm::ShowServerAddress()
{
    lblIP->clear();
    lblIP->setText(QString::fromStdString(ServerAddress(portsContextOf(services_, this)).read()));
}

void TMainForm::TimerLangTimer()
{
    TimerLang->stop();
    // The hourglass lasts until this function returns, which covers the whole second pass.
    ui::HourglassCursor hourglass(services_.ui);
    LoadLanguage();
    // A language file holds the design texts of the driver version and the
    // server address, which the pass has just put back: show the machine's.
    ShowDriverVersion();
    ShowServerAddress();
    ShowAppVersion();
    // Both joins run after the language pass, so the joined labels are built from the translated
    // parts.
    joinCaptions(pages_.BrowVyroForm, "LabFoundMsg", "Label1", "LblVYRO");
    joinCaptions(pages_.PrnForm, "LabFoundPrnMsg", "Label1", "LblPrn");
}

void TMainForm::growPagesToFit()
{
    const WizardPages& p = pages_;
    QList<QWidget*> windows{p.MainForm,         p.VyroWizard,        p.PrnForm,          p.Spoolkit,
                            p.EndForm,          p.FormNoPrn,         p.FormHelpInstPrn,  p.BrowVyroForm,
                            p.FormServerIP,     p.FormAskPrn,        p.FormHelpWizAddPrn, p.FormHelpCDAddPrn,
                            p.FormHelpNetError, p.FormHelpLex,       p.FormHelpLex98,    p.FormTcpPort};
    // Pages not created yet are dropped, so growWithFont never gets a null.
    windows.removeAll(nullptr);
    for (QWidget* window : windows)
        ui::growWithFont(*window);
    // Before the first show the page is centred at its grown size; once shown
    // it stays where the user sees it, and the pages centre on it.
    if (!isVisible())
        ui::centreOver(*this, nullptr);
}

void TMainForm::ShowAppVersion()
{
    // The About box may not exist, and then no version is set.
    if (pages_.dialog1)
        pages_.dialog1->setAppVersion(about::formatAppVersion(system::programFileVersion()));
}

void TMainForm::systemCommand(int command)
{
    // Any other command, or a missing About box, is ignored.
    if (command == kSystemCommandAbout && pages_.dialog1)
        services_.ui.showModal(*pages_.dialog1);
}

void TMainForm::BtnNextClick()
{
    // The page waits here until the search page's modal loop ends.
    services_.ui.showModal(*pages_.VyroWizard);
    // "< Back" of the search page lands here; the page shows itself anew.
    if (isVisible())
        FormShow();
}

void TMainForm::SpeedButton1Click()
{
    services_.ui.showModal(*pages_.FormHelpInstPrn);
}

void TMainForm::Button2Click()
{
    RemovalResult result;
    {
        // The hourglass is scoped to the removal alone, so it is gone before close runs.
        ui::HourglassCursor hourglass(services_.ui);
        result = PortMonitorRemover(portsContextOf(services_, this)).RemovePortMonitor(RemovalForm::Interactive);
    }
    // For any result but Removed, the page stays open.
    if (result == RemovalResult::Removed)
        close();
}

void TMainForm::done(int result)
{
    // The base done runs first; FormClose then ends the program, whatever the result code.
    QDialog::done(result);
    FormClose();
}

void TMainForm::FormClose()
{
    client_->StopFlag = 1;
    // The main page's end is the program's, also from under the pages that
    // are open over it: every modal loop returns, and no page opens again.
    services_.ui.endProgram(0);
}

}  // namespace kavex::spoolkit
