/*
 * Reads and extends GNOME's proxy settings through function pointers from a GioLibrary loaded on
 * first use. Settings wraps one GSettings object per schema and owns its reference. read() opens
 * the proxy schema, and its http and socks children through hasHost, to choose the mode, and it
 * falls back to the environment's proxy. addException puts the new host first in ignore-hosts,
 * writes the list, flushes the backend and reads the list back to confirm the change.
 */
#include "platform/proxy/GnomeProxySettings.h"

#include "platform/proxy/EnvironmentProxy.h"
#include "platform/proxy/GioLibrary.h"

#include <memory>

namespace kavex::proxy {
namespace {

constexpr const char* kProxySchema = "org.gnome.system.proxy";
constexpr const char* kHttpSchema = "org.gnome.system.proxy.http";
constexpr const char* kSocksSchema = "org.gnome.system.proxy.socks";
constexpr const char* kIgnoreHosts = "ignore-hosts";

// One schema's settings; empty when the schema is not installed (where
// g_settings_new() would abort the program) or libgio is missing.
class Settings {
public:
    Settings(const GioLibrary& gio, const char* schemaId) : gio_(gio)
    {
        // Each early return leaves settings_ null, which operator bool reports and every caller
        // checks before reading keys.
        if (!gio.loaded())
            return;
        GSettingsSchemaSource* source = gio.settings_schema_source_get_default();
        if (source == nullptr)
            return;
        GSettingsSchema* schema = gio.settings_schema_source_lookup(source, schemaId, TRUE);
        if (schema == nullptr)
            return;
        settings_ = gio.settings_new_full(schema, nullptr, nullptr);
        // The schema reference from the lookup is released here; only settings_ is kept.
        gio.settings_schema_unref(schema);
    }
    ~Settings()
    {
        // gio_ must outlive this object; it refers to the GioLibrary owned by GnomeProxySettings.
        if (settings_ != nullptr)
            gio_.object_unref(settings_);
    }
    // Not copyable: two copies would each unref the same GSettings.
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    explicit operator bool() const { return settings_ != nullptr; }
    GSettings* get() const { return settings_; }

    std::string stringKey(const char* key) const
    {
        // Requires a non-null settings_. The returned string is newly allocated, so it is copied
        // into text before g_free.
        gchar* value = gio_.settings_get_string(settings_, key);
        std::string text = value;
        gio_.free(value);
        return text;
    }

    std::vector<std::string> stringListKey(const char* key) const
    {
        gchar** values = gio_.settings_get_strv(settings_, key);
        std::vector<std::string> list;
        // The array ends with a null pointer; each string is copied before g_strfreev frees the
        // array and its strings.
        for (gchar** value = values; *value != nullptr; ++value)
            list.emplace_back(*value);
        gio_.strfreev(values);
        return list;
    }

private:
    const GioLibrary& gio_;
    GSettings* settings_ = nullptr;
};

bool hasHost(const GioLibrary& gio, const char* schemaId)
{
    const Settings settings(gio, schemaId);
    // False when the child schema is missing or its host key is empty.
    return settings && !settings.stringKey("host").empty();
}

QString settingName(const char* key)
{
    return QStringLiteral("%1 of %2").arg(QLatin1String(key), QLatin1String(kProxySchema));
}

}  // namespace

GnomeProxySettings::GnomeProxySettings(system::EnvironmentLookup environment) : environment_(std::move(environment))
{
}

GnomeProxySettings::~GnomeProxySettings() = default;

const GioLibrary& GnomeProxySettings::gio()
{
    // libgio is loaded by the first read() or addException(), then kept for the object's lifetime.
    if (!gio_)
        gio_ = std::make_unique<GioLibrary>();
    return *gio_;
}

ProxyState GnomeProxySettings::read()
{
    const Settings proxy(gio(), kProxySchema);
    if (!proxy)
        return environmentProxyState(environment_);
    const std::string mode = proxy.stringKey("mode");
    if (mode == "none")
        return environmentProxyState(environment_);

    ProxyState state;
    state.syntax = ExceptionSyntax::Hosts;
    state.proxySetting = settingName("mode");
    state.exceptionSetting = settingName(kIgnoreHosts);
    // The exception list is filled for every mode but none; the mode stays ProxyState's default
    // when manual has no host, when auto has no address, or when the mode is unknown.
    state.exceptions = proxy.stringListKey(kIgnoreHosts);
    // GLib's resolver sends web requests to the http proxy, or else to the
    // socks proxy; with neither, a manual mode fetches directly.
    if (mode == "manual" && (hasHost(gio(), kHttpSchema) || hasHost(gio(), kSocksSchema)))
        state.mode = ProxyMode::Manual;
    else if (mode == "auto" && !proxy.stringKey("autoconfig-url").empty())
        state.mode = ProxyMode::Automatic;
    return state;
}

std::optional<QString> GnomeProxySettings::addException(const std::string& exception)
{
    const GioLibrary& library = gio();
    const Settings proxy(library, kProxySchema);
    if (!proxy)
        return QStringLiteral("the schema %1 is not installed").arg(QLatin1String(kProxySchema));
    // A key the backend reports as not writable is refused before anything is written.
    if (!library.settings_is_writable(proxy.get(), kIgnoreHosts))
        return QStringLiteral("the setting is locked");

    std::vector<std::string> entries = proxy.stringListKey(kIgnoreHosts);
    // The new exception goes first: ["localhost"] with "example.org" becomes ["example.org",
    // "localhost"].
    entries.insert(entries.begin(), exception);
    std::vector<const gchar*> values;
    for (const std::string& entry : entries)
        values.push_back(entry.c_str());
    values.push_back(nullptr);
    if (!library.settings_set_strv(proxy.get(), kIgnoreHosts, values.data()))
        return QStringLiteral("the desktop's settings refused the change");
    // dconf writes in the background; a write it could not make is undone
    // by the time the queue is flushed.
    library.settings_sync();
    // Rereading after the sync shows whether the backend kept the list; any difference, including
    // a write that was undone, is reported.
    if (proxy.stringListKey(kIgnoreHosts) != entries)
        return QStringLiteral("the desktop's settings service did not keep the change");
    return std::nullopt;
}

}  // namespace kavex::proxy
