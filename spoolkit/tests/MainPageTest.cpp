// The program's start: the discovery socket and the sibling utilities, the
// pages and their order, the main page's show steps, the language passes,
// Uninstall and the About entry.

#include "common/about/Tdialog1.h"
#include "common/language/CharacterSet.h"
#include "common/suite/SuiteKey.h"
#include "platform/registry/RegistryObject.h"
#include "platform/ui/MessageBoxTypes.h"
#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TSpoolkit.h"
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
#include "spoolkit/pages/TQRepPage.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/tests/WizardMachine.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavex::spoolkit {
namespace {

using testing::MonitorBuild;
using testing::WizardMachine;

// Collects the text of every box shown, in the order they appeared.
std::vector<std::string> texts(const ui::FakeUi& ui)
{
    std::vector<std::string> found;
    for (const ui::MessageBoxRecord& box : ui.boxes())
        found.push_back(box.text.toStdString());
    return found;
}

// The main page opens the client with the wizard's texts (the rule itself,
// for both programs, is common/startup's ClientOpeningTest); a refusal ends
// the program before any other page exists, a failure does not.
TEST(MainPageStart, ARefusalEndsTheWizardBeforeItsOtherPagesExist)
{
    const struct {
        const char* what;
        std::optional<protocol::OpenStep> failing;
        const char* sibling;
        int answer;
        std::optional<int> exitCode;
        std::vector<std::string> boxes;
    } cases[] = {
        {"all well", std::nullopt, nullptr, 0, std::nullopt, {}},
        {"no socket", protocol::OpenStep::Socket, nullptr, 0, std::nullopt, {"INVALID_SOCKET!!\n"}},
        {"Airplot holds the port, No refuses", protocol::OpenStep::Bind, "Airplot", ui::IDNO, 1,
         {"Please close the Airplot utility before running the Spoolkit utility. Do you want to close the Airplot "
          "utility now?",
          "We cannot run the Spoolkit and Airplot simultaneously. Please run Spoolkit later."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WizardMachine machine;
        // The chosen open step fails with EADDRINUSE. The sibling window is registered under the
        // class TApplication with the sibling's name as its title.
        if (c.failing)
            machine.sockets.failNext(*c.failing, EADDRINUSE);
        if (c.sibling)
            machine.windows.addWindow({QStringLiteral("TApplication"), QLatin1String(c.sibling)});
        machine.ui.queueAnswer(c.answer);

        // A socket failure shows its box, but create still returns nullopt and the start goes on.
        // A bind failure while Airplot runs, answered No, shows two boxes and gives exit code 1.
        EXPECT_EQ(machine.wizard.create(), c.exitCode);
        EXPECT_EQ(texts(machine.ui), c.boxes);
        // The VyroWizard page exists exactly when create returns no exit code.
        EXPECT_EQ(machine.wizard.pages.VyroWizard == nullptr, c.exitCode.has_value());
    }
}

TEST(MainPageStart, PagesAreCreatedOnceInTheirOrderUnderTheMainPage)
{
    WizardMachine machine;
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    const WizardPages& p = machine.wizard.pages;
    const std::pair<const QObject*, const char*> inOrder[] = {
        {p.VyroWizard, "VyroWizard"},
        {p.PrnForm, "PrnForm"},
        {p.Spoolkit, "Spoolkit"},
        {p.EndForm, "EndForm"},
        {p.QRepPage, "QRepPage"},
        {p.FormNoPrn, "FormNoPrn"},
        {p.FormHelpInstPrn, "FormHelpInstPrn"},
        {p.BrowVyroForm, "BrowVyroForm"},
        {p.FormServerIP, "FormServerIP"},
        {p.FormAskPrn, "FormAskPrn"},
        {p.FormHelpWizAddPrn, "FormHelpWizAddPrn"},
        {p.FormHelpCDAddPrn, "FormHelpCDAddPrn"},
        {p.FormHelpNetError, "FormHelpNetError"},
        {p.FormHelpLex, "FormHelpLex"},
        {p.FormHelpLex98, "FormHelpLex98"},
        {p.dialog1, "dialog1"},
        {p.FormTcpPort, "FormTcpPort"},
    };
    const QObjectList children = machine.wizard.mainForm().children();
    // Starting at -1 lets the first page sit at index 0. A page that is not a child gets -1 from
    // indexOf and fails the check, and the positions must strictly increase.
    qsizetype previous = -1;
    for (const auto& [page, name] : inOrder) {
        SCOPED_TRACE(name);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QLatin1String(name));
        const qsizetype position = children.indexOf(page);
        EXPECT_GT(position, previous);
        previous = position;
    }
    EXPECT_EQ(machine.wizard.mainForm().objectName(), QStringLiteral("MainForm"));
    EXPECT_EQ(machine.wizard.mainForm().windowTitle(), QStringLiteral("Printer Sharing Server Airplot"));
}

TEST(MainPageShow, UninstallPanelDriverVersionAndServerAddress)
{
    const struct {
        const char* what;
        bool windows98;
        std::optional<MonitorBuild> registered;  // as lprmon.dll
        std::optional<MonitorBuild> newLibrary;  // vyromon.dll in the system folder
        const char* storedAddress;
        bool panel;
        const char* version;
    } cases[] = {
        {"98 with the monitor at version 3", true, MonitorBuild::Version3, std::nullopt, "192.0.2.10", true, "3"},
        {"98 with a monitor without version", true, MonitorBuild::Unversioned, std::nullopt, "", true, "0"},
        {"98 without the monitor", true, std::nullopt, std::nullopt, "", false, "0"},
        {"XP never shows the panel", false, MonitorBuild::Version3, MonitorBuild::Version5, "10.0.0.1", false, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WizardMachine machine;
        if (c.windows98)
            machine.runWindows98();
        if (c.registered)
            machine.installMonitor(*c.registered);
        if (c.newLibrary)
            std::filesystem::copy_file(testing::monitorLibrary(*c.newLibrary),
                                       machine.system.systemFolderPath / "vyromon.dll");
        // An empty storedAddress means no address is stored, and lblIP is then expected to be
        // empty.
        if (*c.storedAddress)
            machine.storeServerAddress(c.storedAddress);
        ASSERT_EQ(machine.wizard.create(), std::nullopt);
        TMainForm& page = machine.wizard.mainForm();
        page.show();

        EXPECT_EQ(page.PanelUninstall->isVisibleTo(&page), c.panel);
        EXPECT_EQ(page.lblVer->text(), QLatin1String(c.version));
        EXPECT_EQ(page.lblIP->text(), QLatin1String(c.storedAddress));
        page.hide();
    }
}

class MainPageLanguage : public ::testing::Test
{
protected:
    // Creates the parent folders first. A failing ASSERT here ends only this helper, not the
    // calling test.
    void writeFile(const std::filesystem::path& path, const QByteArray& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Opens the suite key under the local machine root, creating it if needed, and writes one
    // string value.
    void storeSuiteValue(const char* name, const std::string& value)
    {
        registry::RegistryObject registry(machine.store);
        registry.rootKey(registry::RootKey::LocalMachine);
        registry.openKey(std::string("\\") + suite::kSuiteKey, true);
        registry.writeString(name, value);
    }

    // The second language pass, which TimerLang runs 100 ms after the first show.
    void showAndRunTheSecondPass()
    {
        // Showing the page starts TimerLang. Stopping it and calling its handler runs the second
        // pass at once instead of after 100 ms, and keeps the timer from running the pass a second
        // time.
        TMainForm& page = machine.wizard.mainForm();
        page.show();
        ASSERT_TRUE(page.TimerLang->isActive());
        page.TimerLang->stop();
        page.TimerLangTimer();
    }

    WizardMachine machine;
};

TEST_F(MainPageLanguage, FileBesideTheProgramWinsAndTheSecondPassReachesEveryPage)
{
    // The language name is written in lower case and still gives 1031.
    storeSuiteValue(suite::kLanguage, "german");
    storeSuiteValue(suite::kAppPath, "C:\\Suite");
    writeFile(machine.program.filePath("Spoolkit.deu").toStdString(),
              "[MainForm]\nLabel2=Weiter mit Next.\n[VyroWizard]\nLabel1=Diese Seite installiert den Treiber.\n"
              "[BrowVyroForm]\nLabel1=\"Gefundene Server: \"\n");
    // Both files exist, and the file beside the program is the one whose Label2 text appears.
    writeFile(machine.files.toLinuxPath("C:\\Suite\\Spoolkit.deu"), "[MainForm]\nLabel2=Aus dem Suite-Ordner\n");

    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    EXPECT_EQ(machine.wizard.mainForm().LangID, 1031);
    EXPECT_EQ(machine.wizard.mainForm().Label2->text(), QStringLiteral("Weiter mit Next."));

    showAndRunTheSecondPass();
    EXPECT_EQ(machine.wizard.pages.VyroWizard->Label1->text(), QStringLiteral("Diese Seite installiert den Treiber."));
    // The quoted text from the file loses its quotes and gets the found count appended, which is 0
    // here.
    EXPECT_EQ(machine.wizard.pages.BrowVyroForm->LabFoundMsg->text(), QStringLiteral("Gefundene Server: 0"));
    EXPECT_TRUE(machine.wizard.pages.dialog1->findChild<QLabel*>("LabAppVer")->text().startsWith("Version "));
    // Every hourglass the passes pushed has been popped again.
    EXPECT_EQ(machine.ui.hourglassDepth(), 0);
}

TEST_F(MainPageLanguage, TheSecondPassLeavesTheDriverVersionAndServerAddressOfTheMachine)
{
    storeSuiteValue(suite::kLanguage, "German");
    machine.runWindows98();
    machine.installMonitor(MonitorBuild::Version3);
    machine.storeServerAddress("192.0.2.10");
    // The file also tries to set lblVer to 0 and clear lblIP. The second pass still leaves the
    // version and address read from the machine, while Label8 is translated.
    writeFile(machine.program.filePath("Spoolkit.deu").toStdString(),
              "[MainForm]\r\nLabel8=Treiberversion:\r\nlblVer=0\r\nlblIP=\r\n");
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    showAndRunTheSecondPass();
    TMainForm& page = machine.wizard.mainForm();
    EXPECT_EQ(page.Label8->text(), QStringLiteral("Treiberversion:"));
    EXPECT_EQ(page.lblVer->text(), QStringLiteral("3"));
    EXPECT_EQ(page.lblIP->text(), QStringLiteral("192.0.2.10"));
}

TEST_F(MainPageLanguage, AppPathFileWhenNoneBesideTheProgramAndNothingForUnknownLanguages)
{
    const struct {
        const char* what;
        const char* language;
        system::LANGID systemDefault;
        const char* label2;
    } cases[] = {
        {"file in AppPath", "German", 1033, "Aus dem Suite-Ordner"},
        {"system default without a file of its own", "", 0x0C04, "Click Next to continue."},
        {"English needs no file", "ENGLISH", 1031, "Click Next to continue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh machine and writes its own registry values and AppPath file.
        WizardMachine fresh;
        registry::RegistryObject registry(fresh.store);
        registry.rootKey(registry::RootKey::LocalMachine);
        registry.openKey(std::string("\\") + suite::kSuiteKey, true);
        registry.writeString(suite::kLanguage, c.language);
        registry.writeString(suite::kAppPath, "C:\\Suite");
        writeFile(fresh.files.toLinuxPath("C:\\Suite\\Spoolkit.deu"), "[MainForm]\nLabel2=Aus dem Suite-Ordner\n");
        fresh.system.languageId = c.systemDefault;
        ASSERT_EQ(fresh.wizard.create(), std::nullopt);
        EXPECT_EQ(fresh.wizard.mainForm().Label2->text(), QLatin1String(c.label2));
    }
}

TEST_F(MainPageLanguage, JapaneseSwitchesTheListedControlsOfEveryPage)
{
    storeSuiteValue(suite::kLanguage, "Japanese");
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    showAndRunTheSecondPass();
    const WizardPages& pages = machine.wizard.pages;
    // Japanese sets the Shift-JIS character set on the listed controls of every page, including a
    // label of the About dialog.
    EXPECT_EQ(language::characterSet(*machine.wizard.mainForm().Label5), language::kShiftJisCharset);
    EXPECT_EQ(language::characterSet(*pages.VyroWizard->LblIP), language::kShiftJisCharset);
    EXPECT_EQ(language::characterSet(*pages.BrowVyroForm->LabFoundMsg), language::kShiftJisCharset);
    EXPECT_EQ(language::characterSet(*pages.dialog1->findChild<QLabel*>("Label1")), language::kShiftJisCharset);
    // Controls that take the page's font are not in the table.
    EXPECT_EQ(language::characterSet(*pages.VyroWizard->Label2), language::kDefaultCharset);
}

TEST(MainPageButtons, UninstallEndsTheProgramOnlyWhenTheMonitorIsRemoved)
{
    const struct {
        const char* what;
        bool installed;
        int answer;  // to the question about printers on the remote port
        bool closes;
        const char* printerPort;
    } cases[] = {
        {"removed", true, ui::IDYES, true, "LPT1:"},
        {"the user keeps the remote port", true, ui::IDNO, false, "Remote Port"},
        {"nothing to remove", false, ui::IDYES, false, "Remote Port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WizardMachine machine;
        machine.runWindows98();
        if (c.installed) {
            machine.installMonitor(MonitorBuild::Version3);
            machine.addPrinter("HP LaserJet 6L", "Remote Port");
        }
        ASSERT_EQ(machine.wizard.create(), std::nullopt);
        TMainForm& page = machine.wizard.mainForm();
        page.show();
        machine.ui.queueAnswer(c.answer);

        // Button2 is the Uninstall button on the main page.
        QTest::mouseClick(page.Button2, Qt::LeftButton);
        EXPECT_EQ(!page.isVisible(), c.closes);
        EXPECT_EQ(page.client().StopFlag.load(), c.closes ? 1 : 0);
        if (c.installed) {
            EXPECT_EQ(machine.portOf("HP LaserJet 6L"), c.printerPort);
        }
        EXPECT_EQ(machine.ui.hourglassDepth(), 0);
    }
}

TEST(MainPageButtons, NextOpensTheSearchPageAndTheWindowMenuTheAboutBox)
{
    WizardMachine machine;
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    TMainForm& page = machine.wizard.mainForm();
    page.show();
    EXPECT_FALSE(page.BtnBack->isEnabled());

    QTest::mouseClick(page.BtnNext, Qt::LeftButton);
    // Window-menu command 2 opens no page and command 1 opens the About box, so only two modal
    // pages are recorded.
    page.systemCommand(2);
    page.systemCommand(1);
    EXPECT_EQ(machine.modalPages(), (std::vector<std::string>{"VyroWizard", "dialog1"}));

    // Button1 hides the main page and sets the client's StopFlag to 1.
    QTest::mouseClick(page.Button1, Qt::LeftButton);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.client().StopFlag.load(), 1);
}

}  // namespace
}  // namespace kavex::spoolkit
