#pragma once

#include "platform/windows/WindowKey.h"
#include "platform/windows/WindowMessage.h"

#include <QString>

#include <functional>
#include <memory>

namespace kavex::windows {

// Runs on the thread that published the window, while the sender waits.
using WindowMessageHandler = std::function<void(WindowMessage)>;

// Keeps a window findable for as long as it lives.
class WindowRegistration {
public:
    virtual ~WindowRegistration() = default;

    // False when the window could not be published (the same class and title
    // are already published by a live program, or the system refused);
    // errorString() then says why. The program runs on, unfindable.
    virtual bool isPublished() const = 0;
    virtual QString errorString() const = 0;
};

enum class SendResult {
    Handled,   // the receiver's handler ran and returned
    NoWindow,  // no window of that class and title
    NoAnswer,  // the window did not answer in time
};

// The top-level windows of all programs of this user, found by class and
// title; programs get one backend in main and pass it on.
class TopLevelWindows {
public:
    virtual ~TopLevelWindows() = default;

    // Whether a window of that class and title exists, answering or not: a
    // program busy with something else is running all the same.
    virtual bool find(const WindowKey& window) = 0;

    // Sends a message and waits until the receiver has handled it. A window's
    // own thread must not send to that window: it would wait for itself.
    virtual SendResult send(const WindowKey& window, WindowMessage message) = 0;

    // Makes a window of this program findable; its messages go to handler.
    virtual std::unique_ptr<WindowRegistration> publish(const WindowKey& window,
                                                        WindowMessageHandler handler) = 0;
};

}  // namespace kavex::windows
