#pragma once
// The platform services of `discovery`, chosen once in main and handed to the
// windows. Tests hand in fakes the same way.

#include <QString>

namespace kavex::registry {
class Store;
}
namespace kavex::system {
class Clock;
class System;
}
namespace kavex::ui {
class Ui;
}
namespace kavex::windows {
class TopLevelWindows;
}
namespace kavex::shell {
class Shell;
}
namespace kavex::proxy {
class ProxySettings;
}
namespace kavex::net {
class AdapterSource;
}
namespace kavex::protocol {
class SocketApi;
}

namespace kavex::discovery {

class NetworkSettings;

struct DiscoveryServices {
    registry::Store& registry;
    system::System& system;
    ui::Ui& ui;
    windows::TopLevelWindows& windows;
    shell::Shell& shell;
    proxy::ProxySettings& proxy;
    net::AdapterSource& adapters;
    protocol::SocketApi& sockets;
    // The PC's adapters and their settings; here, whether the user may change them.
    NetworkSettings& networkSettings;
    // What the window's waits measure.
    const system::Clock& clock;
    // Where the program's own files lie, its language and help files: the
    // folder of the program file, or an installed program's data folder.
    QString programFolder;
};

}  // namespace kavex::discovery
