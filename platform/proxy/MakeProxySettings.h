#pragma once

#include "platform/proxy/ProxySettings.h"
#include "platform/system/Environment.h"
#include "platform/system/MachineKind.h"

#include <memory>

namespace kavex::registry {
class Store;
}

namespace kavex::proxy {

// The emulated machine's Internet options; on the real machine KDE's settings
// when XDG_CURRENT_DESKTOP names KDE, otherwise GNOME's, which browsers on
// the other desktops read too. Nothing is read until the first call.
std::unique_ptr<ProxySettings> makeProxySettings(system::MachineKind machine, registry::Store& registry,
                                                 const system::EnvironmentLookup& environment);

}  // namespace kavex::proxy
