// cups-pk-helper's mechanism as CupsPkHelper reaches it, against a mock of
// the mechanism on a bus of the test's own.
#include "platform/spooler/pkhelper/CupsPkHelper.h"

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/spooler/SpoolerTypes.h"
#include "platform/spooler/pkhelper/CupsPkHelperNames.h"
#include "tools/private_bus/PrivateBus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace kavex::spooler {
namespace {

// Returns the whole file as text; a file that cannot be opened reads as an empty string.
std::string fileText(const std::filesystem::path& file)
{
    std::ifstream input(file);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

TEST(SpoolerCupsPkHelper, AsksTheMechanismAndReadsItsAnswer)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> mock;  // its parameters; nothing: no mechanism on the bus
        win32::LONG result;
    };
    // Expected mappings: a granting mock gives success; polkit's refusal (NotPrivileged) gives
    // ERROR_ACCESS_DENIED; a CUPS refusal text in a normal reply gives ERROR_GEN_FAILURE; with no
    // mock, the bus's unknown-service error gives ERROR_NOT_SUPPORTED.
    const Case cases[] = {
        {"granted", R"({"answer": "grant"})", win32::ERROR_SUCCESS},
        {"polkit refuses", R"({"answer": "refuse"})", win32::ERROR_ACCESS_DENIED},
        {"the server refuses the change", R"({"answer": "client-error-not-possible"})", win32::ERROR_GEN_FAILURE},
        {"no mechanism", std::nullopt, ERROR_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh folder and private bus, so a mock started for one case cannot
        // answer the next.
        const kavex::testing::TemporaryFolder folder;
        kavex::testing::PrivateBus bus(folder.path() / "bus");
        const std::filesystem::path log = folder.path() / "calls.log";
        if (c.mock)
            bus.startMock(CUPS_PK_HELPER_MOCK, QLatin1String(pkhelper::kService), *c.mock, log);

        CupsPkHelper mechanism(bus.connection());
        EXPECT_EQ(mechanism.setDeviceUri("Office_Laser", "socket://192.0.2.20:9100"), c.result);
        if (c.mock) {
            // The mock's log shows that the call reached it with both arguments in order, queue
            // first and then the URI.
            EXPECT_NE(fileText(log).find(R"(PrinterSetDevice "Office_Laser" "socket://192.0.2.20:9100")"),
                      std::string::npos)
                << fileText(log);
        }
    }
}

TEST(SpoolerCupsPkHelper, WithoutABusTheMechanismIsNotThere)
{
    const kavex::testing::TemporaryFolder folder;
    // Nothing listens at this socket path, so the connection is not connected and setDeviceUri
    // returns before it builds any call.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QString::fromStdString("unix:path=" + (folder.path() / "no-bus").string()), QStringLiteral("kavex-no-bus"));
    CupsPkHelper mechanism(none);
    EXPECT_EQ(mechanism.setDeviceUri("Office_Laser", "socket://192.0.2.20:9100"), ERROR_NOT_SUPPORTED);
    // The named connection is dropped so that the name is free again for later tests in this
    // process.
    QDBusConnection::disconnectFromBus(QStringLiteral("kavex-no-bus"));
}

}  // namespace
}  // namespace kavex::spooler
