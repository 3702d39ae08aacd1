#pragma once
// A program's start-up part of the discovery client: open the socket, and
// when another utility of the suite holds the discovery port, offer to close
// it or refuse to run. Each program brings its own texts (StartupProfile).

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/OpenFailure.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class QWidget;

namespace kavex::ui {
class Ui;
}
namespace kavex::windows {
class TopLevelWindows;
}

namespace kavex::startup {

// Another utility of the suite, found by its application window's title.
struct SiblingUtility {
    const char* title;
    const char* name;  // how the messages name it
};

inline constexpr char kApplicationWindowClass[] = "TApplication";

struct MessageText {
    QString text;
    QString caption;
};

struct StartupProfile {
    // How the question to close a sibling, and the refusal to run beside it,
    // name this program.
    const char* program;
    // In the order in which a start-up that finds several names one.
    std::span<const SiblingUtility> siblings;
    // The box for a failure before the bind, and for a bind failure while no
    // sibling runs.
    std::function<MessageText(const protocol::OpenFailure&)> failureMessage;
};

struct ClientOpeningResult {
    // False when the client could not be opened: searches find nothing, and
    // statusText is the failure's text.
    bool searchAvailable = true;
    QString statusText;
    // Set when the program must end now.
    std::optional<int> exitCode;
};

class ClientOpening {
public:
    // waitMs waits the given milliseconds while the program's events keep running.
    ClientOpening(const StartupProfile& profile, ui::Ui& ui, windows::TopLevelWindows& windows,
                  std::function<void(int ms)> waitMs);

    template <class Record>
    ClientOpeningResult open(protocol::DiscoveryClient<Record>& client, QWidget* owner)
    {
        return open(Steps{[&] { return client.open(); }, [&] { return client.rebind(); },
                          [&] {
                              client.closeSocket();
                              client.cleanup();
                          }},
                    owner);
    }

private:
    struct Steps {
        std::function<std::optional<protocol::OpenFailure>()> open;
        std::function<int()> rebind;
        std::function<void()> closeAndCleanup;
    };

    ClientOpeningResult open(const Steps& steps, QWidget* owner);
    ClientOpeningResult siblingCheck(const Steps& steps, QWidget* owner, const protocol::OpenFailure& bindFailure);

    const StartupProfile& profile_;
    ui::Ui& ui_;
    windows::TopLevelWindows& windows_;
    std::function<void(int ms)> waitMs_;
};

// "Error 10091 starting windows sockets"
QString socketsStartupFailureText(unsigned error);
// "Bind failed with: 98\n"
QString bindFailureText(int error);

}  // namespace kavex::startup
