#pragma once
// The browser's proxy settings: the desktop's (GNOME's GSettings, KDE's
// kioslaverc) on the real machine, the current user's Internet options on the
// emulated one. main() picks the backend once with makeProxySettings(); the
// rules for when to offer an exception stay with the caller.

#include "platform/proxy/ProxyState.h"

#include <QString>

#include <optional>
#include <string>

namespace kavex::proxy {

class ProxySettings {
public:
    virtual ~ProxySettings() = default;

    // Read anew on every call: the user may change the settings while the
    // program runs. Missing settings read as no proxy.
    virtual ProxyState read() = 0;

    // Puts exception in front of the list that read() returns, keeping every
    // entry already there in its order and everything else in the store as it
    // was. nullopt when done; otherwise why not, in words for the user.
    virtual std::optional<QString> addException(const std::string& exception) = 0;
};

}  // namespace kavex::proxy
