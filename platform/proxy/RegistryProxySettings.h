#pragma once
// The emulated machine's proxy: the current user's Internet options,
// ProxyEnable, ProxyServer and ProxyOverride under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings.

#include "platform/proxy/ProxySettings.h"

namespace kavex::registry {
class Store;
}

namespace kavex::proxy {

class RegistryProxySettings : public ProxySettings {
public:
    explicit RegistryProxySettings(registry::Store& registry);

    // Manual when ProxyEnable is a non-zero REG_DWORD (any other type is 0)
    // and ProxyServer names a server for web traffic: one for every protocol,
    // or a list of "protocol=server" assignments with "http=" among them (the
    // protocol compared with its case). The exceptions are ProxyOverride's
    // entries between ";", blanks and line breaks, empty ones included.
    ProxyState read() override;

    // Writes exception + ";" + ProxyOverride as stored, under the type it has.
    // A ProxyOverride stored as anything but text is refused, not replaced.
    std::optional<QString> addException(const std::string& exception) override;

private:
    registry::Store& registry_;
};

}  // namespace kavex::proxy
