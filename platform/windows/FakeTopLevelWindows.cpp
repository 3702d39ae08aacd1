/*
 * Keeps test windows in memory. `windows_` holds both the windows a test adds and those the code
 * publishes, each with a shared alive flag. Removal and the end of a registration only clear that
 * flag; `lookup` purges cleared entries before it searches. As a result, a handler that ends its
 * own registration during `send` never erases a vector element while `send` is using it.
 */
#include "platform/windows/FakeTopLevelWindows.h"

#include <algorithm>

namespace kavex::windows {
namespace {

// A refused registration holds a null flag: isPublished is false and the destructor does nothing.
class FakeRegistration : public WindowRegistration {
public:
    explicit FakeRegistration(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    ~FakeRegistration() override {
        if (alive_)
            *alive_ = false;
    }

    bool isPublished() const override { return alive_ != nullptr; }
    QString errorString() const override {
        return alive_ ? QString() : QStringLiteral("a window of that class and title is already published");
    }

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace

void FakeTopLevelWindows::addWindow(const WindowKey& window, bool responsive) {
    // Adding a window with an existing key replaces it: the old entry is marked dead and purged on
    // the next lookup.
    removeWindow(window);
    windows_.push_back({window, responsive, {}, std::make_shared<bool>(true)});
}

void FakeTopLevelWindows::removeWindow(const WindowKey& window) {
    if (Window* existing = lookup(window))
        *existing->alive = false;
}

FakeTopLevelWindows::Window* FakeTopLevelWindows::lookup(const WindowKey& window) {
    // Purging first means a dead entry can never be found, and the later find_if returns the one
    // live match.
    std::erase_if(windows_, [](const Window& w) { return !*w.alive; });
    const auto found = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.key == window; });
    return found == windows_.end() ? nullptr : &*found;
}

bool FakeTopLevelWindows::find(const WindowKey& window) {
    return lookup(window) != nullptr;
}

SendResult FakeTopLevelWindows::send(const WindowKey& window, WindowMessage message) {
    const Window* found = lookup(window);
    if (!found)
        return SendResult::NoWindow;
    if (!found->responsive)
        return SendResult::NoAnswer;
    // The handler may end its own registration; keep what we need first.
    const WindowMessageHandler handler = found->handler;
    // Recorded before the handler runs; unresponsive and missing windows returned earlier, so
    // `delivered_` lists only handled sends. A test-added window has no handler and still counts
    // as Handled.
    delivered_.emplace_back(window, message);
    if (handler)
        handler(message);
    return SendResult::Handled;
}

std::unique_ptr<WindowRegistration> FakeTopLevelWindows::publish(const WindowKey& window,
                                                                 WindowMessageHandler handler) {
    // While the key is live, a second publisher gets a refused registration and no entry is added.
    if (lookup(window))
        return std::make_unique<FakeRegistration>(nullptr);
    auto alive = std::make_shared<bool>(true);
    windows_.push_back({window, true, std::move(handler), alive});
    return std::make_unique<FakeRegistration>(alive);
}

}  // namespace kavex::windows
