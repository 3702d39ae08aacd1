// The CUPS backend against a CUPS server that each test starts for itself.
#include "platform/spooler/CupsSpooler.h"

#include "platform/spooler/CupsClient.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/spooler/tests/CupsServerTest.h"

#include <cups/cups.h>

#include <array>
#include <functional>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavex::spooler {
namespace {

constexpr const char* kDriver = "Generic Office Laser";
constexpr PrinterDefaults kAdminister{PRINTER_ACCESS_ADMINISTER};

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
        PrinterHandle handle = 0;
        if (const win32::LONG opened = spooler.openPrinter(printer, &kAdminister, handle);
            opened != win32::ERROR_SUCCESS)
            return opened;
        auto record = readPrinter<PrinterInfo2>(spooler, handle);
        record.value.pPortName = port;
        record.value.pSecurityDescriptor.reset();
        const win32::LONG written =
            record.outcome == TwoCallOutcome::Done ? spooler.setPrinter(handle, record.value) : record.error;
        spooler.closePrinter(handle);
        return written;
    }

    std::string portOf(const std::string& printer)
    {
        for (const PrinterInfo2& record : listLocalPrinters(m_spooler).value)
            if (record.pPrinterName == printer)
                return record.pPortName;
        return "(missing)";
    }

    CupsClient client() const { return CupsClient(m_server->socketPath()); }

    CupsSpooler m_spooler{m_store, systemFolder(), (m_folder.path() / "cups" / "cups.sock").string()};
};

TEST_F(SpoolerCupsTest, ListsTheQueuesWithTheirPortDriverAndTheServerDefault)
{
    win32::DWORD needed = 99;
    EXPECT_EQ(m_spooler.enumPrinters(PRINTER_ENUM_LOCAL, 0, needed, static_cast<std::vector<PrinterInfo2>*>(nullptr)),
              win32::ERROR_SUCCESS)
        << "a server without queues has nothing to list";
    EXPECT_EQ(needed, 0u);

    addQueue("Alpha");
    addQueue("Beta");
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
    std::filesystem::copy_file(TEST_PORT_MONITOR, systemFolder() / "testmon.dll");
    ASSERT_EQ(m_spooler.addMonitor({"Test Monitor", "Windows 4.0", "testmon.dll"}), win32::ERROR_SUCCESS);
    registry::Key key;
    ASSERT_EQ(m_store.createKey(registry::RootKey::LocalMachine,
                                "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Test Monitor", key),
              win32::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("Server Address", "192.0.2.30"), win32::ERROR_SUCCESS);

    ASSERT_EQ(setPort(m_spooler, "Alpha", "Test Port"), win32::ERROR_SUCCESS);
    EXPECT_EQ(queue("Alpha").deviceUri, "socket://192.0.2.30:9100");
    EXPECT_EQ(portOf("Alpha"), "Test Port");
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), ERROR_PRINT_MONITOR_IN_USE);

    ASSERT_EQ(setPort(m_spooler, "Alpha", "LPT1:"), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), win32::ERROR_SUCCESS);
    EXPECT_EQ(listMonitors(m_spooler).value, (std::vector<MonitorInfo1>{{"Local Port"}, {"Standard TCP/IP Port"}}));
}

TEST_F(SpoolerCupsTest, TheDefaultPrinterIsTheServerDefault)
{
    addQueue("Alpha");
    addQueue("Beta");
    EXPECT_EQ(m_spooler.defaultPrinter(), "");
    EXPECT_EQ(m_spooler.setDefaultPrinter("Alpha"), win32::ERROR_SUCCESS);
    std::string serverDefault;
    EXPECT_EQ(client().defaultQueue(serverDefault), win32::ERROR_SUCCESS);
    EXPECT_EQ(serverDefault, "Alpha");

    PrinterHandle handle = 0;
    ASSERT_EQ(m_spooler.openPrinter("Beta", nullptr, handle), win32::ERROR_SUCCESS);
    auto levelFive = readPrinter<PrinterInfo5>(m_spooler, handle);
    ASSERT_EQ(levelFive.outcome, TwoCallOutcome::Done);
    EXPECT_EQ(levelFive.value.pPortName, "file:///dev/null");
    levelFive.value.Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    EXPECT_EQ(m_spooler.setPrinter(handle, levelFive.value), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");
    EXPECT_EQ(queue("Beta").deviceUri, "file:///dev/null");
}

// Runs body in a child process as the user nobody; the errors it returns.
template <std::size_t Count>
std::array<win32::LONG, Count> asUserNobody(const std::function<std::array<win32::LONG, Count>()>& body)
{
    std::array<win32::LONG, Count> results{};
    results.fill(-1);
    const passwd* nobody = ::getpwnam("nobody");
    int channel[2];
    if (nobody == nullptr || ::pipe(channel) != 0)
        return results;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(1);
        cupsSetUser(nullptr);  // forget the user name the parent's requests cached
        const std::array<win32::LONG, Count> answers = body();
        const bool written = ::write(channel[1], answers.data(), sizeof answers) == static_cast<ssize_t>(sizeof answers);
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    if (child > 0 && ::read(channel[0], results.data(), sizeof results) != static_cast<ssize_t>(sizeof results))
        results.fill(-1);
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return results;
}

TEST_F(SpoolerCupsTest, AUserWithoutRightsIsRefusedAndNothingChanges)
{
    addQueue("Alpha");
    addQueue("Beta");
    ASSERT_EQ(m_server->lpadmin({"-d", "Beta"}), 0);
    const std::filesystem::path nobodysMachine = m_folder.path() / "nobody";
    std::filesystem::create_directories(nobodysMachine);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(nobodysMachine.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const std::string socket = m_server->socketPath();

    const auto answers = asUserNobody<4>([&] {
        registry::Store store(nobodysMachine);
        CupsSpooler spooler(store, nobodysMachine, socket);
        return std::array<win32::LONG, 4>{
            listLocalPrinters(spooler).outcome == TwoCallOutcome::Done ? win32::ERROR_SUCCESS : 1,
            setPort(spooler, "Alpha", "LPT1:"),
            spooler.setDefaultPrinter("Alpha"),
            setPort(spooler, "Alpha", "file:///dev/null"),  // no change: nothing is sent
        };
    });
    EXPECT_EQ(answers[0], win32::ERROR_SUCCESS) << "reading needs no rights";
    EXPECT_EQ(answers[1], win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(answers[2], win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(answers[3], win32::ERROR_SUCCESS);
    EXPECT_EQ(queue("Alpha").deviceUri, "file:///dev/null");
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");
}

TEST(SpoolerCups, AServerThatIsGoneIsUnavailable)
{
    const kavex::testing::TemporaryFolder folder;
    registry::Store store(folder.path());
    CupsSpooler gone(store, folder.path(), (folder.path() / "gone.sock").string());
    const auto printers = listLocalPrinters(gone);
    EXPECT_EQ(printers.outcome, TwoCallOutcome::SizingFailed);
    EXPECT_EQ(printers.error, RPC_S_SERVER_UNAVAILABLE);
    PrinterHandle handle = 0;
    EXPECT_EQ(gone.openPrinter("Alpha", nullptr, handle), RPC_S_SERVER_UNAVAILABLE);
    EXPECT_EQ(gone.setDefaultPrinter("Alpha"), RPC_S_SERVER_UNAVAILABLE);
    EXPECT_EQ(gone.defaultPrinter(), "");
}

}  // namespace
}  // namespace kavex::spooler
