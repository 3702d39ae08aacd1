// One copy per user: registering before anything else, the running copy
// brought forward, and what other programs' messages do to the window, also
// while the program is still starting.

#include "common/startup/ProgramInstance.h"

#include "platform/windows/FakeTopLevelWindows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kavex::startup {
namespace {

using windows::FakeTopLevelWindows;
using windows::WindowKey;
using windows::WindowMessage;

// The window a second copy looks for; the other programs use kApplication.
const WindowKey kCopy{QStringLiteral("TFormMain"), QStringLiteral("Findwell")};
const WindowKey kApplication{QStringLiteral("TApplication"), QStringLiteral("Findwell")};

TEST(ProgramInstance, ASecondCopyBringsTheRunningOneForwardAndEnds)
{
    enum class Running { None, Answering, Busy };
    const struct {
        const char* name;
        Running running;
        bool claimed;
        std::vector<WindowMessage> delivered;
    } cases[] = {
        {"no copy runs", Running::None, true, {}},
        {"a copy runs", Running::Answering, false, {WindowMessage::Restore, WindowMessage::Activate}},
        // Busy with its start-up, say: it runs all the same.
        {"a copy runs but does not answer now", Running::Busy, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTopLevelWindows windows;
        // The second argument tells whether the planted copy answers messages.
        if (c.running != Running::None)
            windows.addWindow(kCopy, c.running == Running::Answering);
        ProgramInstance instance(windows);

        // A copy that does not answer still makes claim return false, but it receives no Restore
        // or Activate.
        EXPECT_EQ(instance.claim(kCopy), c.claimed);

        std::vector<WindowMessage> delivered;
        for (const auto& [window, message] : windows.delivered()) {
            EXPECT_EQ(window, kCopy);
            delivered.push_back(message);
        }
        EXPECT_EQ(delivered, c.delivered);
        // Whichever copy holds the name, the copy window stays findable afterwards.
        EXPECT_TRUE(windows.find(kCopy));
    }
}

TEST(ProgramInstance, CloseOrDestroyDuringStartUpEndsTheProgramOnceItMay)
{
    for (const WindowMessage message : {WindowMessage::Close, WindowMessage::Destroy}) {
        SCOPED_TRACE(windows::messageName(message).toStdString());
        FakeTopLevelWindows windows;
        ProgramInstance starting(windows);
        ASSERT_TRUE(starting.claim(kCopy));
        starting.publish(kApplication);
        // Restore and Activate with no main window set do nothing and do not ask for the end.
        windows.send(kCopy, WindowMessage::Restore);
        windows.send(kCopy, WindowMessage::Activate);
        EXPECT_FALSE(starting.endRequested());

        // The window exists but is not shown yet.
        QWidget mainWindow;
        // The window is set but never shown, so handle treats it as absent.
        starting.setMainWindow(mainWindow);
        // Handled although no window is shown: the instance only records the request.
        EXPECT_EQ(windows.send(kApplication, message), windows::SendResult::Handled);
        EXPECT_TRUE(starting.endRequested());
        // The message itself must not show or close the window.
        EXPECT_FALSE(mainWindow.isVisible());
    }
}

class ProgramInstanceMessages : public ::testing::Test {
protected:
    ProgramInstanceMessages()
    {
        EXPECT_TRUE(instance.claim(kCopy));
        instance.publish(kApplication);
    }

    FakeTopLevelWindows windows;
    // Declared after windows, which it holds by reference, so windows is built first and destroyed
    // last.
    ProgramInstance instance{windows};
    // Destroyed before instance; the QPointer in ProgramInstance then turns null.
    QWidget mainWindow;
};

TEST_F(ProgramInstanceMessages, MessagesActOnTheShownMainWindow)
{
    instance.setMainWindow(mainWindow);
    mainWindow.showMinimized();
    ASSERT_TRUE(mainWindow.isMinimized());

    // Restore acts only on a minimized window, and the window must be visible, which showMinimized
    // makes it.
    windows.send(kCopy, WindowMessage::Restore);
    EXPECT_FALSE(mainWindow.isMinimized());
    windows.send(kCopy, WindowMessage::Activate);
    // Activation goes through the window system, so the test waits for it instead of checking at
    // once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));

    windows.send(kApplication, WindowMessage::Close);
    EXPECT_FALSE(mainWindow.isVisible());
    // Closing a shown window is the whole answer to Close; no end is recorded.
    EXPECT_FALSE(instance.endRequested());
}

}  // namespace
}  // namespace kavex::startup
