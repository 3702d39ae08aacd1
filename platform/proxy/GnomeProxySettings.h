#pragma once
// GNOME's proxy settings through GSettings: org.gnome.system.proxy (mode,
// autoconfig-url, ignore-hosts) and the hosts of its http and socks
// children, as GLib's own proxy resolver reads them. The settings backend is
// GLib's choice (dconf on a desktop, GSETTINGS_BACKEND=keyfile in tests).

#include "platform/proxy/ProxySettings.h"
#include "platform/system/Environment.h"

namespace kavex::proxy {

class GnomeProxySettings : public ProxySettings {
public:
    explicit GnomeProxySettings(system::EnvironmentLookup environment);

    // Manual when the mode is "manual" with an http or socks host, Automatic
    // when it is "auto" with a configuration address. With the mode "none",
    // or without the schema, the environment's proxy (EnvironmentProxy.h).
    ProxyState read() override;

    std::optional<QString> addException(const std::string& exception) override;

private:
    system::EnvironmentLookup environment_;
};

}  // namespace kavex::proxy
