#pragma once
// Start-up's part of the discovery client: open the socket, and when another
// utility of the suite holds the discovery port, offer to close it or refuse
// to run.

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/VyroInfoRecord.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kavex::ui {
class Ui;
}
namespace kavex::windows {
class TopLevelWindows;
}

namespace kavex::discovery {

using DiscoveryClient = protocol::DiscoveryClient<protocol::VyroInfoRecord>;

struct ClientOpeningResult {
    // False when the client could not be opened: searches stay disabled and
    // statusText tells why.
    bool searchAvailable = true;
    QString statusText;
    // Set when the program must end now.
    std::optional<int> exitCode;
};

class ClientOpening {
public:
    // waitMs waits the given milliseconds while the program's events keep running.
    ClientOpening(ui::Ui& ui, windows::TopLevelWindows& windows, std::function<void(int ms)> waitMs);

    // The caption of the plain message boxes: the program's title.
    ClientOpeningResult open(DiscoveryClient& client, QWidget* owner, const QString& programTitle);

private:
    ClientOpeningResult siblingCheck(DiscoveryClient& client, QWidget* owner, const QString& programTitle,
                                     int bindError);
    ClientOpeningResult giveUp(DiscoveryClient& client, const QString& text);

    ui::Ui& ui_;
    windows::TopLevelWindows& windows_;
    std::function<void(int ms)> waitMs_;
};

}  // namespace kavex::discovery
