#pragma once
// GNOME's proxy settings through GSettings: org.gnome.system.proxy (mode,
// autoconfig-url, ignore-hosts) and the hosts of its http and socks
// children, as GLib's own proxy resolver reads them. The settings backend is
// GLib's choice (dconf on a desktop, GSETTINGS_BACKEND=keyfile in tests).

#include "platform/proxy/ProxySettings.h"
#include "platform/system/Environment.h"

#include <memory>

namespace kavex::proxy {

class GioLibrary;

class GnomeProxySettings : public ProxySettings {
public:
    explicit GnomeProxySettings(system::EnvironmentLookup environment);
    ~GnomeProxySettings() override;

    // Manual when the mode is "manual" with an http or socks host, Automatic
    // when it is "auto" with a configuration address. With the mode "none",
    // or without the schema, the environment's proxy (EnvironmentProxy.h).
    ProxyState read() override;

    std::optional<QString> addException(const std::string& exception) override;

private:
    // libgio, loaded by the first call that needs it.
    const GioLibrary& gio();

    system::EnvironmentLookup environment_;
    std::unique_ptr<GioLibrary> gio_;
};

}  // namespace kavex::proxy
