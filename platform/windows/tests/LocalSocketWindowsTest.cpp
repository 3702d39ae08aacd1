// Two programs: the test finds and messages windows that a sibling-window
// process publishes. No datagram is sent; the UDP port a sibling holds is only
// bound, to see when it lets go of it.

#include "SiblingProcess.h"

#include "platform/windows/LocalSocketWindows.h"
#include "platform/windows/WindowServerName.h"
#include "tools/netlab/Requirements.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace kavex::windows {
namespace {

// Every title a test publishes carries the test process's id, so that tests
// run side by side, and real programs of the suite, never see each other.
QString unique(const QString& title) {
    return title + QStringLiteral(" #%1").arg(QCoreApplication::applicationPid());
}

WindowKey uniqueKey(const QString& windowClass, const QString& title) {
    return {windowClass, unique(title)};
}

QStringList argumentsFor(const WindowKey& window, QStringList more = {}) {
    return QStringList{QStringLiteral("--class"), window.windowClass, QStringLiteral("--title"), window.title} + more;
}

class LocalSocketWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "windows_local_socket_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    LocalSocketWindows windows;
    const WindowKey spoolkit = uniqueKey("TApplication", "Kavex SPOOLKIT");
};

TEST_F(LocalSocketWindowsTest, FindsOnlyTheExactClassAndTitle) {
    const QString longTitle = QString(490, QLatin1Char('x'));  // about 500 with the suffix
    const struct {
        const char* name;
        WindowKey published;
        std::vector<WindowKey> misses;
    } cases[] = {
        {"plain title",
         spoolkit,
         {uniqueKey("TApplication", "SPOOLKIT"),
          uniqueKey("TApplication", "kavex spoolkit"),
          uniqueKey("TApplication", "Kavex SPOOLKIT "),
          uniqueKey("TFormMain", "Kavex SPOOLKIT")}},
        {"quotes, slashes and a backslash",
         uniqueKey("TApplication", "a \"quoted\" /path/ 'x' \\ end"),
         {uniqueKey("TApplication", "a \"quoted\" /path/ 'x' / end")}},
        {"about 500 characters", {"TApplication", unique(longTitle)}, {{"TApplication", unique(longTitle.left(489))}}},
        {"line break and non-Latin letters",
         uniqueKey("TFormMain", QString::fromUtf8("Gerät\nпринтер 打印")),
         {uniqueKey("TFormMain", QString::fromUtf8("Gerät принтер 打印"))}},
        {"class and title split differently",
         uniqueKey("TApp", "lication"),
         {uniqueKey("TApplication", ""), uniqueKey("TAp", "plication")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SiblingProcess sibling(argumentsFor(c.published));
        ASSERT_TRUE(sibling.ready());
        EXPECT_TRUE(windows.find(c.published));
        for (const WindowKey& miss : c.misses) {
            SCOPED_TRACE(miss.windowClass.toStdString() + " / " + miss.title.toStdString());
            EXPECT_FALSE(windows.find(miss));
            EXPECT_EQ(windows.send(miss, WindowMessage::Close), SendResult::NoWindow);
        }
    }
}

TEST_F(LocalSocketWindowsTest, MissingWindowIsNotFound) {
    EXPECT_FALSE(windows.find(spoolkit));
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Activate), SendResult::NoWindow);
}

TEST_F(LocalSocketWindowsTest, RestoreAndActivateReachTheWindowWhichStays) {
    SiblingProcess sibling(argumentsFor(spoolkit));
    ASSERT_TRUE(sibling.ready());
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Restore), SendResult::Handled);
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Activate), SendResult::Handled);
    EXPECT_TRUE(sibling.outputContaining("received activate\n").endsWith("received restore\nreceived activate\n"));
    EXPECT_TRUE(windows.find(spoolkit));
}

// The sibling lets go of its port inside the handler, before it answers: when
// send() returns, the port must be free already, as a program that closes a
// sibling and binds again at once needs it.
TEST_F(LocalSocketWindowsTest, CloseAndDestroyAreHandledBeforeSendReturns) {
    for (const WindowMessage message : {WindowMessage::Close, WindowMessage::Destroy}) {
        SCOPED_TRACE(messageName(message).toStdString());
        const quint16 port = freeUdpPort();
        SiblingProcess sibling(argumentsFor(spoolkit, {"--hold-udp-port", QString::number(port)}));
        ASSERT_TRUE(sibling.ready());
        ASSERT_FALSE(udpPortBindable(port));

        EXPECT_EQ(windows.send(spoolkit, message), SendResult::Handled);
        EXPECT_TRUE(udpPortBindable(port));

        int exitCode = -1;
        ASSERT_TRUE(sibling.waitForExit(exitCode));
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(sibling.outputContaining("exiting\n").contains("received " + messageName(message) + "\nexiting\n"));
        EXPECT_FALSE(windows.find(spoolkit));
        EXPECT_EQ(windows.send(spoolkit, WindowMessage::Destroy), SendResult::NoWindow);
    }
}

TEST_F(LocalSocketWindowsTest, SiblingThatIgnoresCloseKeepsItsWindowAndPort) {
    const quint16 port = freeUdpPort();
    SiblingProcess sibling(argumentsFor(spoolkit, {"--hold-udp-port", QString::number(port), "--ignore-close"}));
    ASSERT_TRUE(sibling.ready());
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Close), SendResult::Handled);
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Destroy), SendResult::Handled);
    EXPECT_TRUE(windows.find(spoolkit));
    EXPECT_FALSE(udpPortBindable(port));
    EXPECT_TRUE(sibling.outputContaining("received destroy\nignored\n").contains("received close\nignored\n"));
}

// A listening socket whose program does not serve it now (busy with its
// start-up, hung, or stopped) is a window all the same: a second copy must
// not start beside it. A message to it gives up instead of hanging the sender.
TEST_F(LocalSocketWindowsTest, WindowThatDoesNotAnswerIsStillFound) {
    QLocalServer busy;
    busy.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(busy.listen(windowServerName(spoolkit, geteuid())));

    LocalSocketWindows impatient({.connect = std::chrono::milliseconds(2000),
                                  .handled = std::chrono::milliseconds(100)});
    EXPECT_TRUE(impatient.find(spoolkit));
    EXPECT_EQ(impatient.send(spoolkit, WindowMessage::Close), SendResult::NoAnswer);
}

// Anyone of this user can write to a window's socket; what is not one of our
// requests is dropped without an answer and without reaching the handler.
TEST_F(LocalSocketWindowsTest, MalformedRequestsAreDroppedAndTheWindowServesOn) {
    SiblingProcess sibling(argumentsFor(spoolkit));
    ASSERT_TRUE(sibling.ready());
    const struct {
        const char* name;
        QByteArray request;
    } cases[] = {
        {"unknown word", "quit\n"},
        {"message name in capitals", "CLOSE\n"},
        {"overlong line", QByteArray(4000, 'c') + "lose\n"},
        {"endless line without a break", QByteArray(100, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(windowServerName(spoolkit, geteuid()));
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(c.request);
        socket.waitForBytesWritten(5000);
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000)) {
        }
        EXPECT_TRUE(socket.readAll().isEmpty());
        EXPECT_EQ(socket.state(), QLocalSocket::UnconnectedState);
    }
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Restore), SendResult::Handled);
    EXPECT_TRUE(sibling.outputContaining("received restore\n").endsWith("ready\nreceived restore\n"));
}

TEST_F(LocalSocketWindowsTest, SecondPublisherOfTheSameWindowIsRefused) {
    SiblingProcess sibling(argumentsFor(spoolkit));
    ASSERT_TRUE(sibling.ready());
    const auto second = windows.publish(spoolkit, [](WindowMessage) {});
    EXPECT_FALSE(second->isPublished());
    EXPECT_FALSE(second->errorString().isEmpty());
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Restore), SendResult::Handled);
}

// Anyone may listen under any name in the abstract namespace. A listener of
// another user that answers like a window is no window of ours: it must not
// pass for a running copy (which would make the programs end at start) or
// take our messages. Needs root to become another user.
TEST_F(LocalSocketWindowsTest, ListenerOfAnotherUserIsNoWindow) {
    KAVEX_REQUIRE_ROOT("listen as another user");
    const QString serverName = windowServerName(spoolkit, geteuid());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        QLocalServer squatter;
        squatter.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        if (!squatter.listen(serverName))
            _exit(2);
        [[maybe_unused]] const ssize_t written = write(ready[1], "r", 1);
        // Answers every request as a window would, until it is killed.
        while (squatter.waitForNewConnection(-1)) {
            QLocalSocket* peer = squatter.nextPendingConnection();
            while (peer->waitForReadyRead(1000)) {
                peer->readAll();
                peer->write("ok\n");
                peer->waitForBytesWritten(1000);
            }
            delete peer;
        }
        _exit(0);
    }
    close(ready[1]);
    char marker = 0;
    const bool listening = read(ready[0], &marker, 1) == 1;
    close(ready[0]);

    if (listening) {
        EXPECT_FALSE(windows.find(spoolkit));
        EXPECT_EQ(windows.send(spoolkit, WindowMessage::Close), SendResult::NoWindow);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(listening) << "the other user could not listen";
}

// Abstract sockets carry no permissions; the window itself must turn away
// other users. Needs root to become another user.
TEST_F(LocalSocketWindowsTest, OtherUsersCannotMessageTheWindow) {
    KAVEX_REQUIRE_ROOT("act as another user");
    SiblingProcess sibling(argumentsFor(spoolkit));
    ASSERT_TRUE(sibling.ready());
    const QString serverName = windowServerName(spoolkit, geteuid());

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(5000))
            _exit(2);
        socket.write("close\n");
        socket.waitForBytesWritten(5000);
        const bool answered = socket.waitForReadyRead(5000) && socket.readAll().startsWith("ok");
        _exit(answered ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the window answered another user, 2: could not connect";
    EXPECT_TRUE(sibling.running());
    EXPECT_EQ(windows.send(spoolkit, WindowMessage::Activate), SendResult::Handled);
    EXPECT_FALSE(sibling.outputContaining("received activate\n").contains("received close"));
}

}  // namespace
}  // namespace kavex::windows
