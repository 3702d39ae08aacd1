/*
 * Sets up the GSettings sandbox as a gtest global environment. It also gives tests helpers that
 * write org.gnome.system.proxy, read back its ignore-hosts list, and ask GLib's default resolver
 * which proxy it picks. The writer syncs and then drains the main context, so later reads and the
 * resolver see the new values.
 */
#include "platform/proxy/tests/GnomeSandbox.h"

#include <QTemporaryDir>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kavex::proxy::testing {
namespace {

constexpr int kProxyPort = 8080;

class GnomeSandbox : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        const std::string folder = folder_.path().toStdString();
        // The variables are set before the first test, so they are in place before any GSettings
        // or resolver object is made, and GLib reads them once.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        // The socket named here is never created, so GLib cannot reach a real session bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder + "/no-bus").c_str(), 1);
        setenv("GIO_USE_VFS", "local", 1);
        // GLib takes its GNOME resolver only on a GNOME desktop.
        setenv("GIO_USE_PROXY_RESOLVER", "gnome", 1);
        setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    }

private:
    // The folder holding the keyfile settings is removed with it when the environment object is
    // destroyed.
    QTemporaryDir folder_;
};

// Registering during static initialisation puts the sandbox in place, before the first test, in
// any test program linking this file.
const auto* const sandbox = ::testing::AddGlobalTestEnvironment(new GnomeSandbox);

void setHost(const char* schema, const std::string& host)
{
    GSettings* settings = g_settings_new(schema);
    g_settings_set_string(settings, "host", host.c_str());
    // Every host gets the same port, kProxyPort.
    g_settings_set_int(settings, "port", kProxyPort);
    g_object_unref(settings);
}

// Runs what GSettings queued for the main loop, such as change notices to
// the resolver.
void runPendingEvents()
{
    // FALSE returns at once when nothing is ready, so the loop ends as soon as no pending source
    // is left.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace

void writeGnomeProxy(const GnomeProxy& settings)
{
    GSettings* proxy = g_settings_new("org.gnome.system.proxy");
    g_settings_set_string(proxy, "mode", settings.mode.c_str());
    g_settings_set_string(proxy, "autoconfig-url", settings.autoconfigUrl.c_str());
    // nullopt resets the key to the schema's default, not to an empty list.
    if (settings.ignoreHosts) {
        std::vector<const gchar*> hosts;
        for (const std::string& host : *settings.ignoreHosts)
            hosts.push_back(host.c_str());
        // g_settings_set_strv expects a NULL-terminated array; the pointers borrow strings from
        // settings, which outlive the call.
        hosts.push_back(nullptr);
        g_settings_set_strv(proxy, "ignore-hosts", hosts.data());
    } else {
        g_settings_reset(proxy, "ignore-hosts");
    }
    g_object_unref(proxy);
    setHost("org.gnome.system.proxy.http", settings.httpHost);
    setHost("org.gnome.system.proxy.socks", settings.socksHost);
    // Flushes the queued writes before the resolver or a test reads them.
    g_settings_sync();
    runPendingEvents();
}

std::vector<std::string> gnomeIgnoreHosts()
{
    GSettings* proxy = g_settings_new("org.gnome.system.proxy");
    gchar** hosts = g_settings_get_strv(proxy, "ignore-hosts");
    // g_strv_length counts up to the terminating NULL; the strings are copied before g_strfreev
    // frees them.
    std::vector<std::string> list(hosts, hosts + g_strv_length(hosts));
    g_strfreev(hosts);
    g_object_unref(proxy);
    return list;
}

std::string glibProxyFor(const std::string& uri)
{
    runPendingEvents();
    GError* error = nullptr;
    gchar** proxies = g_proxy_resolver_lookup(g_proxy_resolver_get_default(), uri.c_str(), nullptr, &error);
    // On failure GLib fills error, which is freed after its message is copied.
    if (proxies == nullptr) {
        const std::string message = error->message;
        g_error_free(error);
        return "error: " + message;
    }
    // An empty result array gives "".
    const std::string first = proxies[0] != nullptr ? proxies[0] : "";
    g_strfreev(proxies);
    return first;
}

std::string glibResolverType()
{
    return G_OBJECT_TYPE_NAME(g_proxy_resolver_get_default());
}

}  // namespace kavex::proxy::testing
