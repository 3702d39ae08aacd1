#pragma once
// The proxy of the process environment (http_proxy, no_proxy), which browsers
// outside GNOME and KDE follow. The programs cannot change the environment of
// a browser that is already running, so its exception list is read-only.

#include "platform/proxy/ProxyState.h"
#include "platform/system/Environment.h"

namespace kavex::proxy {

// Manual when http_proxy, HTTP_PROXY, all_proxy or ALL_PROXY (the first that
// is set) names a proxy; the exceptions are no_proxy's (or NO_PROXY's)
// entries between commas and blanks.
ProxyState environmentProxyState(const system::EnvironmentLookup& environment);

}  // namespace kavex::proxy
