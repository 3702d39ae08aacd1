#pragma once
// GNOME's proxy settings for tests, kept away from the user's own: a test
// program that uses these helpers runs, before its first test, with GSettings'
// keyfile backend in a temporary XDG_CONFIG_HOME, a session bus that leads
// nowhere, and GLib's GNOME proxy resolver. GLib reads these variables once
// per process, so the whole program shares the one sandbox.

#include <optional>
#include <string>
#include <vector>

namespace kavex::proxy::testing {

// The keys of org.gnome.system.proxy and its http and socks children; an
// ignore-hosts list of nullopt is the schema's default.
struct GnomeProxy {
    std::string mode = "none";
    std::string httpHost;
    std::string socksHost;
    std::string autoconfigUrl;
    std::optional<std::vector<std::string>> ignoreHosts;
};

void writeGnomeProxy(const GnomeProxy& settings);
std::vector<std::string> gnomeIgnoreHosts();

// The first proxy GLib's default resolver names for uri ("direct://" for
// none), or "error: ..." when it fails.
std::string glibProxyFor(const std::string& uri);
// The type of GLib's default resolver, "GProxyResolverGnome" in the sandbox.
std::string glibResolverType();

}  // namespace kavex::proxy::testing
