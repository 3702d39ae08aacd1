#pragma once

#include "platform/windows/TopLevelWindows.h"

#include <memory>
#include <utility>
#include <vector>

namespace kavex::windows {

// For unit tests: windows live in this object. A test adds the windows that
// "other programs" show, and reads which messages reached them; windows the
// code under test publishes receive messages through their handlers at once.
class FakeTopLevelWindows : public TopLevelWindows {
public:
    // A window of another program. An unresponsive one is found (its program
    // runs) but answers no message.
    void addWindow(const WindowKey& window, bool responsive = true);
    void removeWindow(const WindowKey& window);

    // Every message sent to a window that handled it, in order.
    const std::vector<std::pair<WindowKey, WindowMessage>>& delivered() const { return delivered_; }

    bool find(const WindowKey& window) override;
    SendResult send(const WindowKey& window, WindowMessage message) override;
    std::unique_ptr<WindowRegistration> publish(const WindowKey& window, WindowMessageHandler handler) override;

private:
    struct Window {
        WindowKey key;
        bool responsive;
        WindowMessageHandler handler;  // empty for a window added by the test
        std::shared_ptr<bool> alive;   // cleared when a publisher's registration ends
    };
    Window* lookup(const WindowKey& window);

    std::vector<Window> windows_;
    std::vector<std::pair<WindowKey, WindowMessage>> delivered_;
};

}  // namespace kavex::windows
