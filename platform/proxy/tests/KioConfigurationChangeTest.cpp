// The change announcement as a program built on KIO receives it, on a bus of
// the test's own.
#include "platform/proxy/KioConfigurationChange.h"

#include "platform/files/tests/TemporaryFolder.h"
#include "tools/private_bus/PrivateBus.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace kavex::proxy {
namespace {

TEST(KioConfigurationChange, ReachesAListenerForTheSchedulersSignal)
{
    const kavex::testing::TemporaryFolder folder;
    const kavex::testing::PrivateBus bus(folder.path() / "bus");
    QDBusConnection program = bus.connection();
    QEventLoop waiting;
    // What KIO listens for: the signal with one string, the protocol to re-read.
    ASSERT_TRUE(program.connect(QString(), QStringLiteral("/KIO/Scheduler"), QStringLiteral("org.kde.KIO.Scheduler"),
                                QStringLiteral("reparseSlaveConfiguration"), QStringLiteral("s"), &waiting,
                                SLOT(quit())));
    bool received = true;
    QTimer::singleShot(5000, &waiting, [&] {
        received = false;
        waiting.quit();
    });

    const QDBusConnection us = QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                                             QStringLiteral("kio-configuration-change-sender"));
    announceKioConfigurationChange(us);
    waiting.exec();
    EXPECT_TRUE(received);
    QDBusConnection::disconnectFromBus(QStringLiteral("kio-configuration-change-sender"));
}

}  // namespace
}  // namespace kavex::proxy
