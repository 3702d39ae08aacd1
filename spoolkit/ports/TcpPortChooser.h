#pragma once
// The port chooser as the installer sees it (TFormTcpPort implements it), so
// the install logic runs in tests without a window.

#include <string>
#include <vector>

namespace kavex::spoolkit {

class TcpPortChooser
{
public:
    virtual ~TcpPortChooser() = default;

    // Lists ports, tells the user to add a port for serverAddress, empties the
    // choice and shows the chooser modally. Returns the choice: "" for none.
    virtual std::string chooseTcpPort(const std::vector<std::string>& ports, const std::string& serverAddress) = 0;
};

}  // namespace kavex::spoolkit
