#pragma once
// The platform services the port routines work through, handed over once by
// the program (or a test) to each routine's constructor.

class QWidget;

namespace kavex::files {
class FileSystem;
}
namespace kavex::registry {
class Store;
}
namespace kavex::spooler {
class Spooler;
}
namespace kavex::system {
class System;
}
namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

struct PortsContext
{
    spooler::Spooler& spooler;
    registry::Store& store;
    const system::System& system;
    const files::FileSystem& files;
    ui::Ui& ui;
    // Owner of the boxes that belong to the program rather than a page; may be nullptr.
    QWidget* applicationWindow = nullptr;
};

// Windows 5 and later print through a Standard TCP/IP port the user picks;
// older ones through the suite's own monitor and its "Remote Port".
bool usesStandardTcpIpPorts(const system::System& system);

}  // namespace kavex::spoolkit
