#include "platform/proxy/GnomeProxySettings.h"

#include "platform/proxy/EnvironmentProxy.h"

#include <gio/gio.h>

#include <memory>

namespace kavex::proxy {
namespace {

constexpr const char* kProxySchema = "org.gnome.system.proxy";
constexpr const char* kHttpSchema = "org.gnome.system.proxy.http";
constexpr const char* kSocksSchema = "org.gnome.system.proxy.socks";
constexpr const char* kIgnoreHosts = "ignore-hosts";

struct ObjectUnref {
    void operator()(GSettings* settings) const { g_object_unref(settings); }
};
using Settings = std::unique_ptr<GSettings, ObjectUnref>;

// Null when the schema is not installed, where g_settings_new() would abort
// the program.
Settings openSettings(const char* schemaId)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (schema == nullptr)
        return nullptr;
    Settings settings(g_settings_new_full(schema, nullptr, nullptr));
    g_settings_schema_unref(schema);
    return settings;
}

std::string stringKey(GSettings* settings, const char* key)
{
    gchar* value = g_settings_get_string(settings, key);
    std::string text = value;
    g_free(value);
    return text;
}

std::vector<std::string> stringListKey(GSettings* settings, const char* key)
{
    gchar** values = g_settings_get_strv(settings, key);
    std::vector<std::string> list;
    for (gchar** value = values; *value != nullptr; ++value)
        list.emplace_back(*value);
    g_strfreev(values);
    return list;
}

bool hasHost(const char* schemaId)
{
    const Settings settings = openSettings(schemaId);
    return settings && !stringKey(settings.get(), "host").empty();
}

QString settingName(const char* key)
{
    return QStringLiteral("%1 of %2").arg(QLatin1String(key), QLatin1String(kProxySchema));
}

}  // namespace

GnomeProxySettings::GnomeProxySettings(system::EnvironmentLookup environment) : environment_(std::move(environment))
{
}

ProxyState GnomeProxySettings::read()
{
    const Settings proxy = openSettings(kProxySchema);
    if (!proxy)
        return environmentProxyState(environment_);
    const std::string mode = stringKey(proxy.get(), "mode");
    if (mode == "none")
        return environmentProxyState(environment_);

    ProxyState state;
    state.syntax = ExceptionSyntax::Hosts;
    state.proxySetting = settingName("mode");
    state.exceptionSetting = settingName(kIgnoreHosts);
    state.exceptions = stringListKey(proxy.get(), kIgnoreHosts);
    // GLib's resolver sends web requests to the http proxy, or else to the
    // socks proxy; with neither, a manual mode fetches directly.
    if (mode == "manual" && (hasHost(kHttpSchema) || hasHost(kSocksSchema)))
        state.mode = ProxyMode::Manual;
    else if (mode == "auto" && !stringKey(proxy.get(), "autoconfig-url").empty())
        state.mode = ProxyMode::Automatic;
    return state;
}

std::optional<QString> GnomeProxySettings::addException(const std::string& exception)
{
    const Settings proxy = openSettings(kProxySchema);
    if (!proxy)
        return QStringLiteral("the schema %1 is not installed").arg(QLatin1String(kProxySchema));
    if (!g_settings_is_writable(proxy.get(), kIgnoreHosts))
        return QStringLiteral("the setting is locked");

    std::vector<std::string> entries = stringListKey(proxy.get(), kIgnoreHosts);
    entries.insert(entries.begin(), exception);
    std::vector<const gchar*> values;
    for (const std::string& entry : entries)
        values.push_back(entry.c_str());
    values.push_back(nullptr);
    if (!g_settings_set_strv(proxy.get(), kIgnoreHosts, values.data()))
        return QStringLiteral("the desktop's settings refused the change");
    // dconf writes in the background; a write it could not make is undone
    // by the time the queue is flushed.
    g_settings_sync();
    if (stringListKey(proxy.get(), kIgnoreHosts) != entries)
        return QStringLiteral("the desktop's settings service did not keep the change");
    return std::nullopt;
}

}  // namespace kavex::proxy
