/*
 * Tests FakeTopLevelWindows in both of its roles. Windows added by a test are found, answer
 * according to their responsiveness and are logged in `delivered()`. A published window gets
 * messages through its handler until its registration ends, even when the handler itself ends it.
 */
#include "platform/windows/FakeTopLevelWindows.h"

#include <gtest/gtest.h>

namespace kavex::windows {
namespace {

const WindowKey findwell{"TApplication", "Findwell"};
const WindowKey wavenest{"TApplication", "Wavenest"};

TEST(FakeTopLevelWindows, OtherProgramsWindowsAnswerAsConfigured) {
    FakeTopLevelWindows windows;
    windows.addWindow(findwell);
    windows.addWindow(wavenest, /*responsive=*/false);

    EXPECT_TRUE(windows.find(findwell));
    EXPECT_TRUE(windows.find(wavenest));  // busy, but running
    EXPECT_FALSE(windows.find({"TApplication", "Airplot"}));
    EXPECT_EQ(windows.send(findwell, WindowMessage::Close), SendResult::Handled);
    EXPECT_EQ(windows.send(wavenest, WindowMessage::Close), SendResult::NoAnswer);
    EXPECT_EQ(windows.send({"TApplication", "Airplot"}, WindowMessage::Close), SendResult::NoWindow);
    // Only the Close to findwell was answered; the unanswered and missing sends leave no entry in
    // `delivered()`.
    windows.removeWindow(findwell);
    EXPECT_FALSE(windows.find(findwell));

    const std::vector<std::pair<WindowKey, WindowMessage>> expected{{findwell, WindowMessage::Close}};
    EXPECT_EQ(windows.delivered(), expected);
}

TEST(FakeTopLevelWindows, PublishedWindowGetsMessagesUntilItsRegistrationEnds) {
    FakeTopLevelWindows windows;
    std::vector<WindowMessage> received;
    std::unique_ptr<WindowRegistration> registration;
    // The handler captures the registration by reference and resets it on Destroy, ending it from
    // inside send().
    registration = windows.publish(findwell, [&](WindowMessage message) {
        received.push_back(message);
        if (message == WindowMessage::Destroy)
            registration.reset();  // a program that quits on destroy
    });
    ASSERT_TRUE(registration->isPublished());
    // Refused while the first registration lives; the temporary is destroyed at the end of the
    // statement without affecting findwell.
    EXPECT_FALSE(windows.publish(findwell, [](WindowMessage) {})->isPublished());

    EXPECT_EQ(windows.send(findwell, WindowMessage::Restore), SendResult::Handled);
    // Handled although the handler ended the registration, since send copied the handler before
    // calling it.
    EXPECT_EQ(windows.send(findwell, WindowMessage::Destroy), SendResult::Handled);
    // The Destroy ended the registration, so the window is gone and this Close never reaches the
    // handler.
    EXPECT_EQ(windows.send(findwell, WindowMessage::Close), SendResult::NoWindow);
    EXPECT_EQ(received, (std::vector{WindowMessage::Restore, WindowMessage::Destroy}));
}

}  // namespace
}  // namespace kavex::windows
