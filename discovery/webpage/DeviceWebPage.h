#pragma once
// Opening a device's web page in the default browser. When the browser's
// proxy would take the request for the device (and could not reach it), the
// user is first offered an exception for the device's subnet.

#include "platform/proxy/ProxyState.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace kavex::proxy {
class ProxySettings;
}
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
    // registry holds the default browser's command; proxy the settings the
    // check reads and Yes changes.
    DeviceWebPage(registry::Store& registry, proxy::ProxySettings& proxy, ui::Ui& ui, shell::Shell& shell);

    // The page of the device at address (dotted text): the proxy check, the
    // offer of an exception in a box owned by owner, then the shell's open of
    // "http://" + address. Whether a browser started cannot be known.
    void OpenDeviceWebPage(QWidget* owner, const QString& address);

    // From the default browser's command line; System when there is none.
    BrowserKind defaultBrowserKind() const;

    // False when the request for address would go to a proxy: one is set for
    // web traffic (or a configuration script decides) and no entry of its
    // exception list covers address. Sets proxyException() whenever it
    // consults that list.
    bool CheckProxyBypass(BrowserKind kind, const QString& address);

    // The exception offered for the last address checked, in the form its
    // list takes: "192.168.1.*" in the Internet options, "192.168.1.0/24" on
    // the desktops.
    const std::string& proxyException() const { return ProxyException; }

private:
    // Asks whether to add the exception and adds it on Yes; says so when
    // that fails.
    void offerException(QWidget* owner);
    // A proxy the program cannot change: says where the user can.
    void explainProxy(QWidget* owner);
    std::optional<QString> AddProxyException();

    registry::Store& registry_;
    proxy::ProxySettings& proxy_;
    ui::Ui& ui_;
    shell::Shell& shell_;
    std::string ProxyException;
    proxy::ProxyState checkedState_;  // as CheckProxyBypass last read it
};

}  // namespace kavex::discovery
