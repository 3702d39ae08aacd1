#pragma once
// The platform services the TCP/IP dialog works with, chosen once in main.

namespace kavex::registry {
class Store;
}
namespace kavex::system {
class Clock;
class ShutdownRecorder;
class System;
}  // namespace kavex::system
namespace kavex::ui {
class Ui;
}
namespace kavex::devices {
class DeviceInstaller;
}

namespace kavex::discovery {

struct TcpipServices
{
    registry::Store& registry;
    system::System& system;  // the Windows version and the temporary folder
    ui::Ui& ui;
    devices::DeviceInstaller& devices;
    const system::Clock& clock;  // measures the pause of the adapter restart
    system::ShutdownRecorder& shutdown;
};

}  // namespace kavex::discovery
