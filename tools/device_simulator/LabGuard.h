#pragma once

#include <string>

namespace kavex::simulator {

// Why the simulator must not run here, or empty when it may: it runs only
// when the lab started it (KAVEX_NETLAB=1) and only inside a named network
// namespace (one under /run/netns, as the lab creates them), so that it never
// answers on the host's network.
std::string refusalOutsideTheLab(const char* labVariable, const std::string& ownNamespace = "/proc/self/ns/net",
                                 const std::string& namedNamespaces = "/run/netns");

}  // namespace kavex::simulator
