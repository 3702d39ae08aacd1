// The finish page and its test page against a CUPS server that each test
// starts for itself: the page goes through Qt's printing and the server's
// filters into a file, and Done changes the server's default queue.
#include "spoolkit/pages/TEndForm.h"

#include "platform/spooler/CupsClient.h"
#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/tests/CupsServerTest.h"
#include "spoolkit/pages/tests/WizardMachine.h"

#include <cups/cups.h>

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace kavex::spoolkit {
namespace {

namespace fs = std::filesystem;
using testing::WindowsLine;
using testing::WizardMachine;

class PagesCupsTest : public spooler::testing::CupsServerTest
{
protected:
    void SetUp() override
    {
        // The server runs the filters of its own folder, each through its
        // helper cups-exec: the system's, so that a job becomes what the
        // queue's driver takes. No other helper: none may look for devices.
        fs::create_directories(cupsFolder() / "bin" / "daemon");
        fs::create_directory_symlink("/usr/lib/cups/filter", cupsFolder() / "bin" / "filter");
        fs::create_symlink("/usr/lib/cups/daemon/cups-exec", cupsFolder() / "bin" / "daemon" / "cups-exec");
        CupsServerTest::SetUp();
        if (!m_server)
            return;
        // Qt's printing reaches CUPS through libcups: this server, no other.
        m_socket = m_server->socketPath();
        cupsSetServer(m_socket.c_str());
        m_spooler = std::make_unique<spooler::CupsSpooler>(m_store, systemFolder(), m_socket);
    }

    void TearDown() override { cupsSetServer(nullptr); }

    fs::path cupsFolder() const { return m_folder.path() / "cups"; }

    std::string defaultQueue() const
    {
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
            const ipp_jstate_t state = count == 1 ? jobs[0].state : IPP_JSTATE_PENDING;
            cupsFreeJobs(count, jobs);
            if (count > 1)
                return IPP_JSTATE_ABORTED;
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
    ASSERT_EQ(m_server->lpadmin({"-p", "OfficeLaser", "-E", "-v", "file://" + output.string(), "-P", OFFICE_LASER_PPD}),
              0);
    WizardMachine machine{WindowsLine::WindowsXp, *m_spooler};
    machine.system.name = "WORKSTATION-015";
    machine.setDriverVersion(0x0203);
    machine.setProposedPrinter("OfficeLaser");
    TEndForm& page = *machine.pages.EndForm;
    page.show();

    page.SpeedButton2->click();

    EXPECT_EQ(machine.boxTexts(), std::vector<QString>{"Test page printed"});
    ASSERT_EQ(finishedJob("OfficeLaser"), IPP_JSTATE_COMPLETED) << errorLog();
    // The driver's PostScript keeps no text a reader can take back; its
    // comments say which document, paper and pages it holds.
    std::ifstream printed(output, std::ios::binary);
    const std::string postScript{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
    EXPECT_EQ(postScript.rfind("%!PS", 0), 0u) << "the queue's driver takes PostScript";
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
        ASSERT_EQ(m_server->lpadmin({"-d", "EpsonLQ"}), 0);
        WizardMachine machine{test.line, *m_spooler};
        machine.setProposedPrinter("OfficeLaser");
        TEndForm& page = *machine.pages.EndForm;
        page.show();
        page.CB_Default->setChecked(test.setDefault);

        page.Button1->click();

        EXPECT_EQ(defaultQueue(), test.defaultAfter);
        EXPECT_EQ(machine.boxTexts(), std::vector<QString>{});
        EXPECT_EQ(machine.wizardEnds(), 1);
    }
}

}  // namespace
}  // namespace kavex::spoolkit
