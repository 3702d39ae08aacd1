// The redirection and finish pages against a CUPS server that each test
// starts for itself: a port change the server refuses and the ways to the
// right to make it, the test page through the spooler and the server's
// filters into a file, and Done's default queue.
#include "spoolkit/pages/TEndForm.h"

#include "common/suite/SuiteKey.h"
#include "platform/spooler/CupsClient.h"
#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/pkhelper/CupsPkHelper.h"
#include "platform/spooler/pkhelper/CupsPkHelperNames.h"
#include "platform/spooler/tests/CupsServerTest.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/ports/AdministratorPasswordDialog.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/tests/WizardMachine.h"
#include "tools/private_bus/PrivateBus.h"

#include <cups/cups.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace kavex::spoolkit {
namespace {

namespace fs = std::filesystem;
using testing::WindowsLine;
using testing::WizardMachine;

// Each test gets its own CUPS server, which libcups and a CupsSpooler both point at.
class PagesCupsTest : public spooler::testing::CupsServerTest
{
protected:
    void SetUp() override
    {
        // The server runs the filters of its own folder, each through its
        // helper cups-exec: the system's, so that a job becomes what the
        // queue's driver takes. No other helper: none may look for devices.
        fs::create_directories(cupsFolder() / "bin" / "daemon");
        // The filter folder links to the system's filters, so a job is turned into what the
        // queue's driver takes.
        fs::create_directory_symlink("/usr/lib/cups/filter", cupsFolder() / "bin" / "filter");
        fs::create_symlink("/usr/lib/cups/daemon/cups-exec", cupsFolder() / "bin" / "daemon" / "cups-exec");
        // The folder links are made before the base SetUp, which starts the server on this folder.
        CupsServerTest::SetUp();
        // Without a server, the libcups and spooler setup below is skipped.
        if (!m_server)
            return;
        // Qt's printing reaches CUPS through libcups: this server, no other.
        m_socket = m_server->socketPath();
        // Also makes CUPS_HTTP_DEFAULT in the job queries below reach this server.
        cupsSetServer(m_socket.c_str());
        m_spooler = std::make_unique<spooler::CupsSpooler>(m_store, systemFolder(), m_socket);
    }

    // Resets libcups to its default server, so this server's socket is not used after the test.
    void TearDown() override { cupsSetServer(nullptr); }

    fs::path cupsFolder() const { return m_folder.path() / "cups"; }

    std::string defaultQueue() const
    {
        // A placeholder that shows in a failed comparison when the read fails.
        std::string name = "(unread)";
        EXPECT_EQ(spooler::CupsClient(m_server->socketPath()).defaultQueue(name), win32::ERROR_SUCCESS);
        return name;
    }

    // The server's log, for failures.
    std::string errorLog() const
    {
        std::ifstream input(cupsFolder() / "log" / "error_log", std::ios::binary);
        return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    }

    // The state of the queue's only job once the server is done with it or
    // has stopped the queue over it.
    ipp_jstate_t finishedJob(const std::string& queue) const
    {
        // Polls every 50 ms for up to 60 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
            // No job, or a failed query with a negative count, reads as pending, so the loop keeps
            // waiting.
            const ipp_jstate_t state = count == 1 ? jobs[0].state : IPP_JSTATE_PENDING;
            cupsFreeJobs(count, jobs);
            // More than one job means the page was sent more than once; it is reported as aborted
            // so the test fails.
            if (count > 1)
                return IPP_JSTATE_ABORTED;
            // Stopped, canceled, aborted and completed all sort at or above IPP_JSTATE_STOPPED in
            // the IPP state order; at the deadline the last state read is returned.
            if (state >= IPP_JSTATE_STOPPED || std::chrono::steady_clock::now() > deadline)
                return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    std::string m_socket;
    std::unique_ptr<spooler::Spooler> m_spooler;
};

TEST_F(PagesCupsTest, TestPagePrintsOnTheQueueOfTheFinishPagePrinter)
{
    const fs::path output = m_folder.path() / "out" / "page";
    fs::create_directories(output.parent_path());
    // -E enables the queue and lets it accept jobs; its device is a file, so the printed output
    // can be read back.
    ASSERT_EQ(m_server->lpadmin({"-p", "OfficeLaser", "-E", "-v", "file://" + output.string(), "-P", OFFICE_LASER_PPD}),
              0);
    WizardMachine machine{WindowsLine::WindowsXp, *m_spooler};
    machine.start();
    machine.storeServerAddress("192.168.1.20");
    machine.system.name = "WORKSTATION-015";
    machine.setDriverVersion(0x0203);
    machine.setProposedPrinter("OfficeLaser");
    TEndForm& page = *machine.pages.EndForm;
    page.show();

    // Prints the test page; the box text and the job below check the result.
    page.SpeedButton2->click();

    EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{"Test page printed"});
    // The server's log is printed if the job does not complete.
    ASSERT_EQ(finishedJob("OfficeLaser"), IPP_JSTATE_COMPLETED) << errorLog();
    // The driver's PostScript keeps no text a reader can take back; its
    // comments say which document, paper and pages it holds.
    std::ifstream printed(output, std::ios::binary);
    const std::string postScript{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
    // rfind from position 0 is a starts-with check.
    EXPECT_EQ(postScript.rfind("%!PS", 0), 0u) << "the queue's driver takes PostScript";
    // The title comes from the widget's window title through the PDF; A4 and the one page come
    // from render.
    for (const char* comment : {"\n%%Title: (Test Page)", "\n%%BeginFeature: *PageSize A4", "\n%%Pages: 1\n"})
        EXPECT_NE(postScript.find(comment), std::string::npos) << comment;
}

TEST_F(PagesCupsTest, DoneMakesThePrinterTheServerDefaultOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        WindowsLine line;
        bool setDefault;
        std::string defaultAfter;
    };
    // Each Windows line is tried with the default box ticked and with it clear; only a ticked box
    // moves the default away from EpsonLQ.
    const std::vector<Case> cases = {
        {"XP, asked", WindowsLine::WindowsXp, true, "OfficeLaser"},
        {"XP, not asked", WindowsLine::WindowsXp, false, "EpsonLQ"},
        {"98, asked", WindowsLine::Windows98, true, "OfficeLaser"},
        {"98, not asked", WindowsLine::Windows98, false, "EpsonLQ"},
    };
    addQueue("EpsonLQ");
    addQueue("OfficeLaser");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Reset before each case, because an earlier asked case leaves OfficeLaser as the default.
        ASSERT_EQ(m_server->lpadmin({"-d", "EpsonLQ"}), 0);
        WizardMachine machine{test.line, *m_spooler};
        machine.start();
        machine.storeServerAddress("192.168.1.20");
        machine.setProposedPrinter("OfficeLaser");
        TEndForm& page = *machine.pages.EndForm;
        page.show();
        // Ticked or cleared before Done is clicked, which is when it is read.
        page.CB_Default->setChecked(test.setDefault);

        page.Button1->click();

        EXPECT_EQ(defaultQueue(), test.defaultAfter);
        // Done shows no message box and ends the wizard exactly once.
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{});
        EXPECT_EQ(machine.wizardEnds(), 1);
    }
}

TEST_F(PagesCupsTest, AQueueThatHoldsOrRefusesJobsGetsNoTestPageAndSaysSo)
{
    struct Case
    {
        const char* tool;
        std::string box;
    };
    // The two tools stop the queue and make it reject jobs; each gets its own message box.
    const Case cases[] = {
        {"cupsdisable", "The test page was not printed: the printer \"OfficeLaser\" is stopped. Start it in the "
                        "printer settings and print the test page again."},
        {"cupsreject", "The test page was not printed: the printer \"OfficeLaser\" is rejecting jobs. Let it accept "
                       "jobs in the printer settings and print the test page again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // A fresh queue for each case; the queue is deleted at the end of the loop.
        addQueue("OfficeLaser");
        ASSERT_EQ(m_server->run(c.tool, {"OfficeLaser"}), 0);
        WizardMachine machine{WindowsLine::WindowsXp, *m_spooler};
        machine.start();
        machine.storeServerAddress("192.168.1.20");
        machine.setProposedPrinter("OfficeLaser");
        TEndForm& page = *machine.pages.EndForm;
        page.show();

        page.SpeedButton2->click();

        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{c.box});
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "OfficeLaser", 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(count, jobs);
        // No job reached the queue, so the page was refused before printing.
        EXPECT_EQ(count, 0);
        ASSERT_EQ(m_server->lpadmin({"-x", "OfficeLaser"}), 0);
    }
}

// Types a login into the administrator's password dialog, or cancels it.
class TypingUi : public ui::FakeUi
{
public:
    std::vector<std::optional<std::pair<QString, QString>>> logins;
    QString request;  // what the dialog asked, the last time

    // Answers each password dialog in turn from logins.
    int showModal(QDialog& dialog) override
    {
        FakeUi::showModal(dialog);
        request = dialog.findChild<QLabel*>(QStringLiteral("LblRequest"))->text();
        // With this dialog counted in modalDialogs, the first dialog is turn 0, the second turn 1,
        // and so on.
        const std::size_t turn = modalDialogs().size() - 1;
        // Running out of logins, or a nullopt entry, cancels the dialog.
        if (turn >= logins.size() || !logins[turn])
            return QDialog::Rejected;
        dialog.findChild<QLineEdit*>(QStringLiteral("EdUser"))->setText(logins[turn]->first);
        dialog.findChild<QLineEdit*>(QStringLiteral("EdPassword"))->setText(logins[turn]->second);
        return QDialog::Accepted;
    }
};

// The server takes the account "daemon" as an administrator with the
// password "secret"; the test, root in truth, shows itself to the server as
// the user nobody, who may change nothing.
class PagesCupsRightsTest : public PagesCupsTest
{
protected:
    PagesCupsRightsTest() { m_passwordAdministrator = spooler::testing::PasswordAdministrator{"daemon", "secret"}; }
    void SetUp() override
    {
        PagesCupsTest::SetUp();
        // Set after the base SetUp, so the server is already running when libcups takes this user.
        cupsSetUser("nobody");
    }
    void TearDown() override
    {
        // Undone before the base TearDown resets the server.
        cupsSetUser(nullptr);
        PagesCupsTest::TearDown();
    }
};

TEST_F(PagesCupsRightsTest, ARefusedPortChangeAsksForTheRightAndOnlyAGrantedOneIsCompleted)
{
    using Login = std::optional<std::pair<QString, QString>>;
    const Login administrator = std::make_pair(QStringLiteral("daemon"), QStringLiteral("secret"));
    const Login wrong = std::make_pair(QStringLiteral("daemon"), QStringLiteral("guess"));
    const std::string refused = "The printer \"OfficeLaser\" was not set to the port \"IP_192.0.2.20\": you do not have "
                            "the right to change printers, and no administrator gave it.";
    struct Case
    {
        const char* name;
        std::optional<std::string> service;  // the mock mechanism's parameters; nothing: it does not run
        std::vector<Login> logins;           // typed into the password dialog, in turn
        std::vector<std::string> boxes;
        bool completed;  // the finish page opened and the queue prints to the server
    };
    // Each case sets whether the rights service runs, what is typed, the boxes expected and
    // whether the port change went through.
    const std::vector<Case> cases = {
        {"the desktop's rights service grants", R"({"answer": "grant", "lpadmin": "SOCKET"})", {}, {}, true},
        {"the rights service refuses", R"({"answer": "refuse"})", {administrator}, {refused}, false},
        {"no service: an administrator's password", std::nullopt, {administrator}, {}, true},
        {"no service: a wrong password, then the right one", std::nullopt, {wrong, administrator}, {}, true},
        {"no service: the password dialog cancelled", std::nullopt, {std::nullopt},
         {"The printer \"OfficeLaser\" was not set to the port \"IP_192.0.2.20\": the administrator's password was "
          "not given."},
         false},
        {"no service: three wrong passwords", std::nullopt, {wrong, wrong, wrong}, {refused}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addQueue("OfficeLaser");
        const fs::path busFolder = m_folder.path() / "bus";
        // The private bus is made again for each case, so a mock from one case does not answer in
        // the next.
        kavex::testing::PrivateBus bus(busFolder);
        const fs::path calls = busFolder / "calls.log";
        if (c.service) {
            // Puts this server's socket into the mock's parameters, so a granting mock runs
            // lpadmin against this server.
            const std::string parameters =
                std::regex_replace(*c.service, std::regex("SOCKET"), m_server->socketPath());
            bus.startMock(CUPS_PK_HELPER_MOCK, QLatin1String(spooler::pkhelper::kService), parameters, calls);
        }
        spooler::CupsPkHelper service(bus.connection());
        TypingUi typing;
        typing.logins = c.logins;
        AdministratorPasswordDialog password(typing);
        // The settings join the socket, the rights service, the password dialog with the account
        // "daemon", and the registry key where replaced device URIs are kept.
        spooler::CupsSpoolerSettings settings{m_socket, {&service, &password, "daemon"}, suite::kPreviousDeviceUrisKey};
        spooler::CupsSpooler printers(m_store, systemFolder(), settings);
        WizardMachine machine{WindowsLine::WindowsXp, printers};
        machine.start();
        machine.storeServerAddress("192.168.1.20");
        // Set directly, as if the port chooser had taken IP_192.0.2.20.
        machine.pages.FormTcpPort->SelectedPort = QStringLiteral("IP_192.0.2.20");
        TSpoolkit& page = *machine.pages.Spoolkit;
        machine.setProposedPrinter("OfficeLaser");
        // A disabled button ignores click, so it is enabled first.
        page.BtnNext->setEnabled(true);

        page.BtnNext->click();

        EXPECT_EQ(machine.boxTexts(), c.boxes);
        // Only a completed change opens the finish page, recorded by the machine's own UI rather
        // than the typing one.
        EXPECT_EQ(machine.ui.modalDialogs(), c.completed ? std::vector<QString>{"EndForm"} : std::vector<QString>{});
        // With no service, one dialog is shown for each login in the list, even for three wrong
        // passwords.
        EXPECT_EQ(typing.modalDialogs().size(), c.service ? 0u : c.logins.size())
            << "the password is asked only where the service does not run";
        if (!c.service && !c.logins.empty()) {
            EXPECT_TRUE(typing.request.contains("the printer \"OfficeLaser\"")) << typing.request.toStdString();
            // The last request starts with the refusal note only when it followed an earlier
            // attempt.
            EXPECT_EQ(typing.request.startsWith("The password was not accepted."), c.logins.size() > 1);
        }
        if (c.service) {
            std::ifstream log(calls);
            const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
            // The granting mock was asked to point the queue at the server's socket device.
            EXPECT_NE(logged.find(R"(PrinterSetDevice "OfficeLaser" "socket://192.0.2.20:9100")"), std::string::npos)
                << logged;
        }
        spooler::CupsQueue read;
        ASSERT_EQ(spooler::CupsClient(m_socket).queue("OfficeLaser", read), win32::ERROR_SUCCESS);
        // A refused change leaves the device URI the queue was made with.
        EXPECT_EQ(read.deviceUri, c.completed ? "socket://192.0.2.20:9100" : "file:///dev/null");
        if (c.completed) {
            // A completed change keeps the queue's earlier device URI under the printer's name.
            registry::Key kept;
            std::string previous;
            ASSERT_EQ(m_store.openKey(registry::RootKey::LocalMachine, suite::kPreviousDeviceUrisKey,
                                      registry::Access::Read, kept),
                      win32::ERROR_SUCCESS);
            EXPECT_EQ(kept.queryString("OfficeLaser", previous), win32::ERROR_SUCCESS);
            EXPECT_EQ(previous, "file:///dev/null");
            // What the finish page then shows.
            TEndForm& finish = *machine.pages.EndForm;
            finish.show();
            EXPECT_EQ(finish.LblPrn->text(), "OfficeLaser");
            EXPECT_EQ(finish.windowTitle(), "Setup Completed");
        }
        ASSERT_EQ(m_server->lpadmin({"-x", "OfficeLaser"}), 0);
    }
}

}  // namespace
}  // namespace kavex::spoolkit
