#pragma once
// The services the TCP/IP dialog works with, chosen once in main.

namespace kavex::ui {
class Ui;
}

namespace kavex::discovery {

class NetworkSettings;

struct TcpipServices
{
    ui::Ui& ui;
    // The adapters and their settings, on the emulated or the real machine.
    NetworkSettings& settings;
};

}  // namespace kavex::discovery
