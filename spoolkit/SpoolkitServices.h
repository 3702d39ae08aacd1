#pragma once
// The platform services of `Spoolkit`, chosen once in main and handed to the
// pages. Tests hand in fakes the same way.

#include <QString>

namespace kavex::registry {
class Store;
}
namespace kavex::system {
class System;
}
namespace kavex::files {
class FileSystem;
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
namespace kavex::net {
class AdapterSource;
}
namespace kavex::protocol {
class SocketApi;
}
namespace kavex::spooler {
class Spooler;
}

namespace kavex::spoolkit {

class TestPageDevice;

struct SpoolkitServices {
    registry::Store& registry;
    system::System& system;
    files::FileSystem& files;
    ui::Ui& ui;
    windows::TopLevelWindows& windows;
    shell::Shell& shell;
    net::AdapterSource& adapters;
    protocol::SocketApi& sockets;
    spooler::Spooler& spooler;
    // Where the program's own files lie, its language files: the folder of
    // the program file, or an installed program's data folder.
    QString programFolder;
    // Where the test page is printed; nullptr: the system's printers.
    TestPageDevice* testPageDevice = nullptr;
};

}  // namespace kavex::spoolkit
