#pragma once

#include "platform/windows/TopLevelWindows.h"

#include <chrono>

namespace kavex::windows {

// Windows as local sockets: a published window listens on an abstract-namespace
// socket whose name holds the user id and a hash of class and title; find
// connects, send writes the message and waits for the receiver to report it
// handled. Both ends deal only with peers of their own user id.
//
// Abstract sockets belong to the network namespace: programs in different
// network namespaces do not see each other's windows, so a test that runs the
// programs in a namespace must start their siblings in the same one.
class LocalSocketWindows : public TopLevelWindows {
public:
    struct Timeouts {
        // How long find() waits for the connection.
        std::chrono::milliseconds connect{2000};
        // How long send() waits for the receiver to handle a message.
        std::chrono::milliseconds handled{5000};
    };

    LocalSocketWindows() = default;
    explicit LocalSocketWindows(Timeouts timeouts) : timeouts_(timeouts) {}

    // A missing window answers at once: nobody listens, the connection is
    // refused. A window that accepts the connection is found even while its
    // program is too busy to answer.
    bool find(const WindowKey& window) override;
    SendResult send(const WindowKey& window, WindowMessage message) override;
    // The registration serves on the calling thread's event loop.
    std::unique_ptr<WindowRegistration> publish(const WindowKey& window, WindowMessageHandler handler) override;

private:
    Timeouts timeouts_;
};

}  // namespace kavex::windows
