// The CUPS backend against a CUPS server that each test starts for itself.
#include "platform/spooler/CupsSpooler.h"

#include "platform/spooler/CupsClient.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/spooler/tests/CupsServerTest.h"

#include <cups/cups.h>

#include <array>
#include <functional>
#include <sstream>
#include <thread>

#include <fstream>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavex::spooler {
namespace {

// The make and model of the fixture PPD that addQueue installs, which the spooler reports as each
// queue's driver.
constexpr const char* kDriver = "Generic Office Laser";
// setPrinter needs a handle opened with administer access, so setPort opens with these defaults.
constexpr PrinterDefaults kAdminister{PRINTER_ACCESS_ADMINISTER};

// Answers the add-port dialog with fixed text, so that addPort runs without a user.
class TypedHost : public AddPortPrompt
{
public:
    explicit TypedHost(std::string typed) : m_typed(std::move(typed)) {}
    std::optional<std::string> printerNameOrAddress() override { return m_typed; }

private:
    std::string m_typed;
};

class SpoolerCupsTest : public testing::CupsServerTest
{
protected:
    // Reads the queue from the server directly, not through the spooler, so that tests see what
    // the server really holds; a failed read fails the test and returns a default record.
    CupsQueue queue(const std::string& name)
    {
        CupsQueue read;
        EXPECT_EQ(client().queue(name, read), win32::ERROR_SUCCESS);
        return read;
    }

    // SetPrinter at level 2 as the wizard does it: the record as read, with
    // a new port and no security descriptor.
    win32::LONG setPort(Spooler& spooler, const std::string& printer, const std::string& port)
    {
        // The early return needs no closePrinter because no handle was opened; every later path
        // closes the handle.
        PrinterHandle handle = 0;
        if (const win32::LONG opened = spooler.openPrinter(printer, &kAdminister, handle);
            opened != win32::ERROR_SUCCESS)
            return opened;
        // readPrinter does the sizing call and then the fetch; unless both succeed, its error is
        // returned and setPrinter is never called.
        auto record = readPrinter<PrinterInfo2>(spooler, handle);
        record.value.pPortName = port;
        record.value.pSecurityDescriptor.reset();
        const win32::LONG written =
            record.outcome == TwoCallOutcome::Done ? spooler.setPrinter(handle, record.value) : record.error;
        spooler.closePrinter(handle);
        return written;
    }

    // "(missing)" tells an absent queue apart from a queue whose port name is empty.
    std::string portOf(const std::string& printer)
    {
        for (const PrinterInfo2& record : listLocalPrinters(m_spooler).value)
            if (record.pPrinterName == printer)
                return record.pPortName;
        return "(missing)";
    }

    CupsClient client() const { return CupsClient(m_server->socketPath()); }

    std::string socket() const { return (m_folder.path() / "cups" / "cups.sock").string(); }

    // The fixture's spooler for the fixture's CUPS socket, with the emulated machine's registry
    // and system folder.
    CupsSpooler m_spooler{m_store, systemFolder(), socket()};
};

TEST_F(SpoolerCupsTest, ListsTheQueuesWithTheirPortDriverAndTheServerDefault)
{
    // needed starts at 99 so the test can see that sizing with a null buffer sets it to 0 when
    // there are no queues.
    win32::DWORD needed = 99;
    EXPECT_EQ(m_spooler.enumPrinters(PRINTER_ENUM_LOCAL, 0, needed, static_cast<std::vector<PrinterInfo2>*>(nullptr)),
              win32::ERROR_SUCCESS)
        << "a server without queues has nothing to list";
    EXPECT_EQ(needed, 0u);

    addQueue("Alpha");
    addQueue("Beta");
    // lpadmin -d makes Beta the server default, which the listing shows as the default attribute.
    ASSERT_EQ(m_server->lpadmin({"-d", "Beta"}), 0);

    const auto printers = listLocalPrinters(m_spooler);
    ASSERT_EQ(printers.outcome, TwoCallOutcome::Done);
    ASSERT_EQ(printers.value.size(), 2u);
    EXPECT_EQ(printers.value[0].pPrinterName, "Alpha");
    EXPECT_EQ(printers.value[0].pPortName, "file:///dev/null");
    EXPECT_EQ(printers.value[0].pDriverName, kDriver);
    EXPECT_EQ(printers.value[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT, 0u);
    EXPECT_EQ(printers.value[1].pPrinterName, "Beta");
    EXPECT_EQ(printers.value[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT, PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");

    const auto ports = listPorts(m_spooler);
    EXPECT_EQ(ports.value, (std::vector<PortInfo2>{{"LPT1:", "Local Port", "Local Port"},
                                                   {"file:///dev/null", "Local Port", "Local Port"}}));

    // Unknown names, names with path parts, a query character or a space are all refused. The
    // handle, preset to 7, is reset to 0, and the server default stays Beta.
    for (const char* missing : {"Gamma", "", "Alpha/..", "../Alpha", "Alpha?", "Al pha"}) {
        SCOPED_TRACE(missing);
        PrinterHandle handle = 7;
        EXPECT_EQ(m_spooler.openPrinter(missing, nullptr, handle), ERROR_INVALID_PRINTER_NAME);
        EXPECT_EQ(handle, 0u);
        EXPECT_EQ(m_spooler.setDefaultPrinter(missing), ERROR_INVALID_PRINTER_NAME);
    }
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");
}

TEST_F(SpoolerCupsTest, PortChangesSendOnlyTheDeviceUriSoTheQueueKeepsItsDriver)
{
    addQueue("Alpha");
    TypedHost typed("192.0.2.20");
    // The typed host gives the port IP_192.0.2.20. A host containing a path is refused and adds
    // nothing, since the new port is the second entry, right after LPT1:.
    ASSERT_EQ(m_spooler.addPort("Standard TCP/IP Port", typed), win32::ERROR_SUCCESS);
    TypedHost hostile("192.0.2.20/../x");
    EXPECT_EQ(m_spooler.addPort("Standard TCP/IP Port", hostile), win32::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(listPorts(m_spooler).value.at(1), (PortInfo2{"IP_192.0.2.20", "Standard TCP/IP Port", "Standard TCP/IP Port"}));

    struct Case
    {
        const char* port;
        win32::LONG result;
        const char* deviceUri;  // the queue's afterwards
    };
    // A refused port leaves the previous URI, parallel:/dev/lp0 from the LPT1: case; the usb URI
    // is refused because the server has no usb backend.
    const Case cases[] = {
        {"IP_192.0.2.20", win32::ERROR_SUCCESS, "socket://192.0.2.20:9100"},
        {"LPT1:", win32::ERROR_SUCCESS, "parallel:/dev/lp0"},
        {"No Such Port", ERROR_UNKNOWN_PORT, "parallel:/dev/lp0"},
        {"usb://Maker/Model", ERROR_UNKNOWN_PORT, "parallel:/dev/lp0"},  // the server has no such backend
        {"file:///dev/null", win32::ERROR_SUCCESS, "file:///dev/null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(setPort(m_spooler, "Alpha", c.port), c.result);
        const CupsQueue after = queue("Alpha");
        EXPECT_EQ(after.deviceUri, c.deviceUri);
        // The make and model and the queue's PPD file remain after every case, showing that only
        // the device URI was sent.
        EXPECT_EQ(after.makeAndModel, kDriver);
        EXPECT_TRUE(std::filesystem::exists(m_server->serverRoot() / "ppd" / "Alpha.ppd"));
        if (c.result == win32::ERROR_SUCCESS) {
            EXPECT_EQ(portOf("Alpha"), c.port);
        }
    }
}

TEST_F(SpoolerCupsTest, AMonitorsPortPrintsToItsServerAddressAndKeepsTheMonitorWhileUsed)
{
    addQueue("Alpha");
    // The monitor's DLL must be in the machine's system folder before addMonitor can load it by
    // file name.
    std::filesystem::copy_file(TEST_PORT_MONITOR, systemFolder() / "testmon.dll");
    ASSERT_EQ(m_spooler.addMonitor({"Test Monitor", "Windows 4.0", "testmon.dll"}), win32::ERROR_SUCCESS);
    registry::Key key;
    ASSERT_EQ(m_store.createKey(registry::RootKey::LocalMachine,
                                "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Test Monitor", key),
              win32::ERROR_SUCCESS);
    // The monitor's "Server Address" value is what its port prints to, as a socket URI on 9100.
    ASSERT_EQ(key.setString("Server Address", "192.0.2.30"), win32::ERROR_SUCCESS);

    ASSERT_EQ(setPort(m_spooler, "Alpha", "Test Port"), win32::ERROR_SUCCESS);
    EXPECT_EQ(queue("Alpha").deviceUri, "socket://192.0.2.30:9100");
    EXPECT_EQ(portOf("Alpha"), "Test Port");
    // The monitor cannot be deleted while a queue uses its port; after Alpha moves back to LPT1:,
    // deletion succeeds and only the two built-in monitors remain.
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), ERROR_PRINT_MONITOR_IN_USE);

    ASSERT_EQ(setPort(m_spooler, "Alpha", "LPT1:"), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), win32::ERROR_SUCCESS);
    EXPECT_EQ(listMonitors(m_spooler).value, (std::vector<MonitorInfo1>{{"Local Port"}, {"Standard TCP/IP Port"}}));
}

TEST_F(SpoolerCupsTest, TheDefaultPrinterIsTheServerDefault)
{
    addQueue("Alpha");
    addQueue("Beta");
    // With no server default set, defaultPrinter returns an empty string.
    EXPECT_EQ(m_spooler.defaultPrinter(), "");
    EXPECT_EQ(m_spooler.setDefaultPrinter("Alpha"), win32::ERROR_SUCCESS);
    std::string serverDefault;
    EXPECT_EQ(client().defaultQueue(serverDefault), win32::ERROR_SUCCESS);
    EXPECT_EQ(serverDefault, "Alpha");

    PrinterHandle handle = 0;
    ASSERT_EQ(m_spooler.openPrinter("Beta", nullptr, handle), win32::ERROR_SUCCESS);
    // Level 5 carries the attributes and the port. Setting the default bit through setPrinter
    // makes Beta the server default and leaves its device URI unchanged.
    auto levelFive = readPrinter<PrinterInfo5>(m_spooler, handle);
    ASSERT_EQ(levelFive.outcome, TwoCallOutcome::Done);
    EXPECT_EQ(levelFive.value.pPortName, "file:///dev/null");
    levelFive.value.Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    EXPECT_EQ(m_spooler.setPrinter(handle, levelFive.value), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");
    EXPECT_EQ(queue("Beta").deviceUri, "file:///dev/null");
}

TEST_F(SpoolerCupsTest, AQueuesFirstDeviceUriIsKeptBeforeItMoves)
{
    addQueue("Alpha");
    addQueue("Beta");
    // The registry key where the spooler keeps each queue's first device URI, passed in through
    // CupsSpoolerSettings together with the socket and empty rights.
    const std::string kept = "Software\\Kavex\\Previous Device URIs";
    CupsSpooler spooler(m_store, systemFolder(), CupsSpoolerSettings{socket(), {}, kept});
    const auto keptUri = [&](const std::string& printer) {
        registry::Key key;
        std::string uri = "(none)";
        if (m_store.openKey(registry::RootKey::LocalMachine, kept, registry::Access::Read, key) == win32::ERROR_SUCCESS)
            key.queryString(printer, uri);
        return uri;
    };

    // Setting the URI a queue already has moves nothing, so nothing is kept. After two real moves,
    // the kept value is still the first URI, not the one the second move replaced.
    EXPECT_EQ(setPort(spooler, "Alpha", "file:///dev/null"), win32::ERROR_SUCCESS);
    EXPECT_EQ(keptUri("Alpha"), "(none)") << "nothing moved";
    EXPECT_EQ(setPort(spooler, "Alpha", "IP_192.0.2.20"), win32::ERROR_SUCCESS);
    EXPECT_EQ(setPort(spooler, "Alpha", "LPT1:"), win32::ERROR_SUCCESS);
    EXPECT_EQ(keptUri("Alpha"), "file:///dev/null") << "the first one is where to go back to";
    EXPECT_EQ(keptUri("Beta"), "(none)");

    // What cannot be kept is not changed.
    ::chmod(machineFolder().c_str(), 0555);
    // With the machine folder read-only the store cannot write, and the change is refused with
    // ERROR_CANTWRITE.
    EXPECT_EQ(setPort(spooler, "Beta", "LPT1:"), ERROR_CANTWRITE);
    ::chmod(machineFolder().c_str(), 0755);
    // The folder's mode is restored before this check, so the check is made with the folder
    // writable again.
    EXPECT_EQ(queue("Beta").deviceUri, "file:///dev/null");
}

TEST_F(SpoolerCupsTest, QueuesThatHoldOrRefuseJobsSaySoAndATakenJobIsDone)
{
    // lpadmin -m raw gives a queue with no driver, so the minimal PDF is sent as-is to /dev/null.
    ASSERT_EQ(m_server->lpadmin({"-p", "Raw", "-E", "-v", "file:///dev/null", "-m", "raw"}), 0);
    const std::filesystem::path pdf = m_folder.path() / "page.pdf";
    std::ofstream(pdf) << "%PDF-1.4\n%%EOF\n";
    const auto status = [&] {
        const auto printers = listLocalPrinters(m_spooler);
        // 0xffffffff marks "no queue listed", which differs from every status this test expects.
        return printers.value.empty() ? 0xffffffffu : printers.value.front().Status;
    };
    EXPECT_EQ(status(), 0u);
    EXPECT_EQ(m_spooler.printDocument("Raw", pdf, "Test Page", 1), win32::ERROR_SUCCESS);

    // cupsdisable stops printing (paused) and cupsreject stops accepting jobs (not available). A
    // rejecting queue fails a print with ERROR_GEN_FAILURE, and an unknown queue gives
    // ERROR_INVALID_PRINTER_NAME.
    ASSERT_EQ(m_server->run("cupsdisable", {"Raw"}), 0);
    EXPECT_EQ(status(), PRINTER_STATUS_PAUSED);
    ASSERT_EQ(m_server->run("cupsreject", {"Raw"}), 0);
    EXPECT_EQ(status(), PRINTER_STATUS_PAUSED | PRINTER_STATUS_NOT_AVAILABLE);
    EXPECT_EQ(m_spooler.printDocument("Raw", pdf, "Test Page", 1), win32::ERROR_GEN_FAILURE);
    EXPECT_EQ(m_spooler.printDocument("Gone", pdf, "Test Page", 1), ERROR_INVALID_PRINTER_NAME);
}

// Rights handed to the spooler: a service that answers as told and records
// what it was asked, and a prompt that gives the logins it was given.
class ToldService : public PrinterRights
{
public:
    explicit ToldService(win32::LONG answer) : m_answer(answer) {}
    // Records each request as "queue uri" and answers with the fixed code without changing the
    // queue, so a granted request leaves the URI untouched.
    win32::LONG setDeviceUri(std::string_view queue, std::string_view deviceUri) override
    {
        asked.push_back(std::string(queue) + " " + std::string(deviceUri));
        return m_answer;
    }
    std::vector<std::string> asked;

private:
    win32::LONG m_answer;
};

class GivenLogins : public PasswordPrompt
{
public:
    explicit GivenLogins(std::vector<std::optional<AdministratorLogin>> logins) : m_logins(std::move(logins)) {}
    // Records each question as "queue user", adding " again" on a retry, and gives the logins in
    // order. Past the end it returns nullopt: with {wrong, administrator} the first ask gets the
    // wrong login and the second gets the right one.
    std::optional<AdministratorLogin> administratorLogin(std::string_view queue, std::string_view user,
                                                         bool retry) override
    {
        asked.push_back(std::string(queue) + " " + std::string(user) + (retry ? " again" : ""));
        if (asked.size() > m_logins.size())
            return std::nullopt;
        return m_logins[asked.size() - 1];
    }
    std::vector<std::string> asked;

private:
    std::vector<std::optional<AdministratorLogin>> m_logins;
};

// The server takes the account "daemon" as an administrator with the
// password "secret"; the test, root in truth, shows itself to the server as
// the user nobody, who may change nothing.
class SpoolerCupsRightsTest : public SpoolerCupsTest
{
protected:
    // This is set in the constructor because the fixture's SetUp reads it when it starts the
    // server.
    SpoolerCupsRightsTest() { m_passwordAdministrator = testing::PasswordAdministrator{"daemon", "secret"}; }
    void SetUp() override
    {
        SpoolerCupsTest::SetUp();
        // The server is started first, then libcups requests in this process name the user nobody.
        cupsSetUser("nobody");
    }
    // This restores libcups's default user so that later tests do not run as nobody.
    void TearDown() override { cupsSetUser(nullptr); }
};

TEST_F(SpoolerCupsRightsTest, ARefusedChangeGoesToTheServiceElseToThePasswordElseStaysRefused)
{
    const AdministratorLogin administrator{"daemon", "secret"};
    const AdministratorLogin wrong{"daemon", "guess"};
    struct Case
    {
        const char* name;
        std::optional<win32::LONG> service;  // its answer; nothing: no service
        std::vector<std::optional<AdministratorLogin>> logins;  // nothing: no prompt
        win32::LONG result;
        std::vector<std::string> prompts;
        const char* deviceUri;  // the queue's afterwards
    };
    const std::string untouched = "file:///dev/null";
    const std::string moved = "socket://192.0.2.20:9100";
    // Expected behaviour: a service that grants or refuses is final, and no prompt is shown.
    // ERROR_NOT_SUPPORTED or no service falls back to the password prompt. Three wrong logins stop
    // the change before a fourth ask. A cancelled prompt gives ERROR_CANCELLED. With neither
    // service nor prompt, the server's refusal stands.
    const Case cases[] = {
        {"the service grants", win32::ERROR_SUCCESS, {administrator}, win32::ERROR_SUCCESS, {}, "file:///dev/null"},
        {"the service refuses", win32::ERROR_ACCESS_DENIED, {administrator}, win32::ERROR_ACCESS_DENIED, {},
         "file:///dev/null"},
        {"no service: the administrator's password", ERROR_NOT_SUPPORTED, {administrator}, win32::ERROR_SUCCESS,
         {"Alpha daemon"}, "socket://192.0.2.20:9100"},
        {"a wrong password, then the right one", std::nullopt, {wrong, administrator}, win32::ERROR_SUCCESS,
         {"Alpha daemon", "Alpha daemon again"}, "socket://192.0.2.20:9100"},
        {"three wrong passwords", std::nullopt, {wrong, wrong, wrong, administrator}, win32::ERROR_ACCESS_DENIED,
         {"Alpha daemon", "Alpha daemon again", "Alpha daemon again"}, "file:///dev/null"},
        {"the prompt is cancelled", std::nullopt, {std::nullopt}, ERROR_CANCELLED, {"Alpha daemon"}, "file:///dev/null"},
        {"neither", std::nullopt, {}, win32::ERROR_ACCESS_DENIED, {}, "file:///dev/null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-creating Alpha at the untouched URI before each case keeps one case's move from
        // changing the next.
        ASSERT_EQ(m_server->lpadmin({"-p", "Alpha", "-E", "-v", untouched, "-P", OFFICE_LASER_PPD}), 0);
        // value_or(0) only lets the object be built; when a case has no service, rights receives a
        // null pointer instead.
        ToldService service(c.service.value_or(0));
        GivenLogins prompt(c.logins);
        // "daemon" is the administrator name the prompt is asked about, as the expected "Alpha
        // daemon" shows.
        const CupsRights rights{c.service ? &service : nullptr, c.logins.empty() ? nullptr : &prompt, "daemon"};
        CupsSpooler spooler(m_store, systemFolder(), CupsSpoolerSettings{socket(), rights, {}});

        EXPECT_EQ(setPort(spooler, "Alpha", "IP_192.0.2.20"), c.result);
        EXPECT_EQ(service.asked, c.service ? std::vector<std::string>{"Alpha " + moved} : std::vector<std::string>{});
        EXPECT_EQ(prompt.asked, c.prompts);
        EXPECT_EQ(queue("Alpha").deviceUri, c.deviceUri);
        // After logging in as daemon for one request, libcups's user must be nobody again.
        EXPECT_STREQ(cupsUser(), "nobody") << "the administrator's name is not kept";
    }
}

// Runs body in a child process as the user nobody whose home is home, with
// server as the CUPS server; what it returns. libcups reads the user's name,
// home and server once per thread, so the body runs on a thread of its own.
std::string asUserNobody(const std::filesystem::path& home, const std::string& server,
                         const std::function<std::string()>& body)
{
    // The user and the pipe are set up before the fork; the pipe carries the child's answer to the
    // parent.
    const passwd* nobody = ::getpwnam("nobody");
    int channel[2];
    if (nobody == nullptr || ::pipe(channel) != 0)
        return "(no user nobody)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The groups and the gid are dropped while still root; after setuid the child could no
        // longer change them. If any step fails the child exits without writing, so the parent
        // reads an empty answer.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("CUPS_SERVER", server.c_str(), 1);
        std::string answer;
        std::thread([&] { answer = body(); }).join();
        // _exit ends the child without running the parent's atexit handlers or flushing its copied
        // stdio buffers.
        const bool written = ::write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[256];
    // The read sees end-of-file only once the child exits, because the parent has already closed
    // its own write end. A failed fork (-1) skips the read and returns an empty answer.
    for (ssize_t got = 0; child > 0 && (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    // Waiting reaps the child so it does not linger after the test.
    if (child > 0)
        ::waitpid(child, &status, 0);
    return answer;
}

TEST_F(SpoolerCupsTest, AUserIsRefusedChangesButChoosesTheirOwnDefaultPrinter)
{
    addQueue("Alpha");
    addQueue("Beta");
    ASSERT_EQ(m_server->lpadmin({"-d", "Beta"}), 0);
    const std::filesystem::path home = m_folder.path() / "nobody";
    std::filesystem::create_directories(home);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(home.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const std::string server = m_server->socketPath();

    // Everything in the body runs as nobody, with that user's own registry and home.
    const std::string answers = asUserNobody(home, server, [&] {
        registry::Store store(home);
        CupsSpooler spooler(store, home, server);
        std::ostringstream out;
        out << (listLocalPrinters(spooler).outcome == TwoCallOutcome::Done) << ' '  // reading needs no rights
            << setPort(spooler, "Alpha", "LPT1:") << ' '
            << setPort(spooler, "Alpha", "file:///dev/null") << ' '  // no change: nothing is sent
            << spooler.setDefaultPrinter("Alpha") << ' ' << spooler.defaultPrinter() << ' ';
        // What the user's other programs now take as the default.
        cups_dest_t* destinations = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
        const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, destinations);
        out << (chosen != nullptr ? chosen->name : "(none)");
        cupsFreeDests(count, destinations);
        return out.str();
    });
    // Reading the list succeeds (1). Moving Alpha to LPT1: is refused with 5, ERROR_ACCESS_DENIED.
    // Setting the URI it already has returns 0 because nothing is sent. The user's default becomes
    // Alpha, both for the spooler and for libcups's own lookup.
    EXPECT_EQ(answers, "1 5 0 0 Alpha Alpha");
    EXPECT_EQ(queue("Alpha").deviceUri, "file:///dev/null");
    // The user's choice is the user's: the server and root keep theirs.
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");
    std::string serverDefault;
    EXPECT_EQ(client().defaultQueue(serverDefault), win32::ERROR_SUCCESS);
    EXPECT_EQ(serverDefault, "Beta");
    // The user's default is written to lpoptions under the user's home, not to the server.
    EXPECT_TRUE(std::filesystem::exists(home / ".cups" / "lpoptions"));
}

TEST(SpoolerCups, AServerThatIsGoneIsUnavailable)
{
    const kavex::testing::TemporaryFolder folder;
    registry::Store store(folder.path());
    // No server listens on this socket path.
    CupsSpooler gone(store, folder.path(), (folder.path() / "gone.sock").string());
    const auto printers = listLocalPrinters(gone);
    // Listing fails already at the sizing call, with RPC_S_SERVER_UNAVAILABLE as its error.
    EXPECT_EQ(printers.outcome, TwoCallOutcome::SizingFailed);
    EXPECT_EQ(printers.error, RPC_S_SERVER_UNAVAILABLE);
    PrinterHandle handle = 0;
    EXPECT_EQ(gone.openPrinter("Alpha", nullptr, handle), RPC_S_SERVER_UNAVAILABLE);
    EXPECT_EQ(gone.setDefaultPrinter("Alpha"), RPC_S_SERVER_UNAVAILABLE);
    // Without a server, defaultPrinter falls back to an empty string rather than an error.
    EXPECT_EQ(gone.defaultPrinter(), "");
}

}  // namespace
}  // namespace kavex::spooler
