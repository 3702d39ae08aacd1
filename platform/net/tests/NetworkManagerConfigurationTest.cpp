// The NetworkManager backend against python3-dbusmock's NetworkManager
// template on a message bus of the test's own; nothing here reaches the
// machine's system bus.

#include "platform/net/NetworkManagerConfiguration.h"

#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kavex::net {
namespace {

// The script, run with kPython, that sets up the mock's devices and connections and prints the
// recorded calls as JSON.
const QString kMockScript = QStringLiteral(NM_MOCK_SCRIPT);
// Debian's interpreter, where python3-dbusmock is installed, whatever python3 the PATH finds first.
const QString kPython = QStringLiteral("/usr/bin/python3");

// A dbus-daemon of the test's own with the mock NetworkManager on it.
class MockNetworkManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A private dbus-daemon on a socket under /tmp; --print-address=1 writes its address to
        // stdout, where the first line is read.
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1"),
                                                      QStringLiteral("--address=unix:tmpdir=/tmp")});
        ASSERT_TRUE(daemon_.waitForReadyRead(10000)) << "dbus-daemon did not start";
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        environment_ = QProcessEnvironment::systemEnvironment();
        // The mock and the helper scripts inherit this environment, so the bus they treat as the
        // system bus is the private daemon.
        environment_.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        mock_.setProcessEnvironment(environment_);
        mock_.start(kPython,
                    {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                     QStringLiteral("networkmanager")});
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, QStringLiteral("mock-bus")));
        // Polls for up to 20 seconds until the mock answers on the bus, since it starts
        // asynchronously.
        ASSERT_TRUE(QTest::qWaitFor([&] { return NetworkManagerConfiguration::runsOn(*bus_); }, 20000))
            << "the mock NetworkManager did not start";
    }

    void TearDown() override
    {
        // The connection is released and disconnected before the processes end; then the mock
        // stops before the daemon does.
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("mock-bus"));
        for (QProcess* process : {&mock_, &daemon_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    // Runs the helper in the bus environment. A timeout or nonzero exit marks the test failed and
    // shows the script's stderr.
    QByteArray runScript(const QStringList& arguments)
    {
        QProcess script;
        script.setProcessEnvironment(environment_);
        script.start(kPython, QStringList{kMockScript} + arguments);
        EXPECT_TRUE(script.waitForFinished(20000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        return script.readAllStandardOutput();
    }

    // kind picks the mock's setup (dhcp or static here); permission is what the mock answers for
    // modifying system connections.
    void setUp(const char* kind, const char* permission = "yes")
    {
        runScript({QStringLiteral("setup"), QString::fromLatin1(kind), QString::fromLatin1(permission)});
    }

    QJsonObject calls() { return QJsonDocument::fromJson(runScript({QStringLiteral("calls")})).object(); }

    // uid 1000 stands for a regular user; 0 is root.
    NetworkManagerConfiguration configuration(uid_t user = 1000) { return NetworkManagerConfiguration(*bus_, user); }

private:
    QProcess daemon_;
    QProcess mock_;
    QString address_;
    QProcessEnvironment environment_;
    // Held by pointer so TearDown can release the connection before disconnectFromBus.
    std::unique_ptr<QDBusConnection> bus_;
};

TEST_F(MockNetworkManager, ReadsTheActiveConnectionOfEachManagedDevice)
{
    const struct
    {
        const char* kind;
        Ipv4Settings expected;
    } cases[] = {
        {"dhcp", {true, {}, "", {"10.0.0.1"}, {}}},
        {"static", {false, {{"192.168.1.10", 24}}, "192.168.1.1", {"10.0.0.1", "10.0.0.2"}, {"corp.example"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case restarts the daemon and the mock, so the second setup does not pile onto the
        // first.
        TearDown();
        SetUp();
        setUp(c.kind);
        NetworkManagerConfiguration network = configuration();
        const std::vector<NetworkAdapter> adapters = network.adapters();
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(adapters[0].interfaceName, "eth0");
        // The description joins the interface name and the connection id.
        EXPECT_EQ(adapters[0].description, QStringLiteral("eth0 (Office)"));
        EXPECT_EQ(network.settings(adapters[0]), c.expected);
    }
}

TEST_F(MockNetworkManager, AppliesATypedStaticAddressWithUpdate2AndReactivates)
{
    setUp("dhcp");
    NetworkManagerConfiguration network = configuration();
    // at(0) throws rather than reading past an empty list.
    const NetworkAdapter eth0 = network.adapters().at(0);
    const Ipv4Settings before = *network.settings(eth0);
    const Ipv4Settings typed{false, {{"192.0.2.20", 24}}, "192.0.2.1", {"192.0.2.53"}, {"lab.example"}};

    // apply gets both the new settings and the ones read before; restart then reactivates the
    // connection.
    const ApplyOutcome outcome = network.apply(eth0, typed, before);
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_TRUE(outcome.notApplied.isEmpty());
    EXPECT_EQ(network.restart(eth0), std::nullopt);

    const QJsonObject recorded = calls();
    const QJsonArray updates = recorded[QStringLiteral("update2")].toArray();
    ASSERT_EQ(updates.size(), 1);
    const QJsonArray arguments = updates[0].toArray();
    // The second Update2 argument carries the flags; 1 is kUpdateToDisk.
    EXPECT_EQ(arguments[1].toInt(), 1) << "kept on disk";
    const QJsonObject sent = arguments[0].toObject();
    const QJsonObject ipv4 = sent[QStringLiteral("ipv4")].toObject();
    // dns goes out as one integer per server, while address-data keeps the address as text.
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "method": "manual",
        "address-data": [{"address": "192.0.2.20", "prefix": 24}],
        "gateway": "192.0.2.1",
        "dns": [889323712],
        "dns-search": ["lab.example"]
    })").object();
    // Comparing the keys first rules out any extra ipv4 keys left over from the DHCP setup.
    EXPECT_EQ(ipv4.keys(), expected.keys());
    for (const QString& key : expected.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(ipv4[key], expected[key]);
    }
    // The rest of the connection goes back as it was.
    EXPECT_EQ(sent[QStringLiteral("connection")].toObject()[QStringLiteral("id")].toString(), QStringLiteral("Office"));
    EXPECT_EQ(sent[QStringLiteral("802-3-ethernet")].toObject()[QStringLiteral("mtu")].toInt(), 1500);

    // Exactly one activation is expected, of the updated connection on eth0's device path.
    const QJsonArray activations = recorded[QStringLiteral("activate")].toArray();
    ASSERT_EQ(activations.size(), 1);
    EXPECT_EQ(activations[0].toArray()[0].toString(), recorded[QStringLiteral("connection")].toString());
    EXPECT_EQ(activations[0].toArray()[1].toString(), QStringLiteral("/org/freedesktop/NetworkManager/Devices/eth0"));
}

TEST_F(MockNetworkManager, UserMayChangeTheSettingsWhenNetworkManagerSaysYesOrAuth)
{
    const struct
    {
        const char* permission;
        bool mayChange;
    } cases[] = {{"yes", true}, {"auth", true}, {"no", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permission);
        TearDown();
        SetUp();
        setUp("static", c.permission);
        EXPECT_EQ(configuration().mayChange(), c.mayChange);
        // uid 0 is allowed even when NetworkManager answers no.
        EXPECT_TRUE(configuration(0).mayChange()) << "root may always";
    }
}

}  // namespace
}  // namespace kavex::net
