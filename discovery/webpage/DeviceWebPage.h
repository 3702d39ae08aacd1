#pragma once
// Opening a device's web page in the default browser. When the current
// user's proxy would take the request for the device (and could not reach
// it), the user is first offered an exception for the device's subnet.

#include "platform/win32/Win32Types.h"

#include <QString>

#include <string>

class QWidget;

namespace kavex::registry {
class Store;
}
namespace kavex::shell {
class Shell;
}
namespace kavex::ui {
class Ui;
}

namespace kavex::discovery {

// Only the system browser follows the system's proxy settings.
enum class BrowserKind { System, Netscape };

class DeviceWebPage {
public:
    DeviceWebPage(registry::Store& registry, ui::Ui& ui, shell::Shell& shell);

    // The page of the device at address (dotted text): the proxy check, the
    // offer of an exception in a box owned by owner, then the shell's open of
    // "http://" + address. Whether a browser started cannot be known.
    void OpenDeviceWebPage(QWidget* owner, const QString& address);

    // From the default browser's command line; System when there is none.
    BrowserKind defaultBrowserKind() const;

    // False when the request for address would go to the proxy: the proxy is
    // on for web traffic and no entry of its exception list matches address.
    // Sets proxyException() whenever it consults that list.
    bool CheckProxyBypass(BrowserKind kind, const QString& address);

    // The exception offered for the last address checked: its first three
    // numbers and "*", such as "192.168.1.*".
    const std::string& proxyException() const { return ProxyException; }

private:
    // Writes proxyException() in front of the exception list, which is kept
    // as stored.
    win32::LONG AddProxyException();

    registry::Store& registry_;
    ui::Ui& ui_;
    shell::Shell& shell_;
    std::string ProxyException;
};

}  // namespace kavex::discovery
