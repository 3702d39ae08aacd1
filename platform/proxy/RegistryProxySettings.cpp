/*
 * Reads and edits the emulated machine's Internet options through registry::Store. read() turns
 * ProxyEnable, ProxyServer and ProxyOverride into a ProxyState with wildcard exceptions.
 * addException() puts an entry in front of ProxyOverride, keeps the value's string type, and
 * refuses a value stored as anything but text.
 */
#include "platform/proxy/RegistryProxySettings.h"

#include "platform/registry/Store.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kavex::proxy {
namespace {

constexpr std::string_view kInternetSettingsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

QString settingName(const char* value)
{
    // Gives, for example, "ProxyEnable under
    // HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings", the place a
    // user looks.
    return QStringLiteral("%1 under HKEY_CURRENT_USER\\%2")
        .arg(QLatin1String(value), QLatin1String(kInternetSettingsKey.data(), kInternetSettingsKey.size()));
}

// A server list of "protocol=server" assignments without one for http
// leaves web traffic alone.
bool proxiesWebTraffic(const std::string& server)
{
    // "proxy:8080" has no "=" and so serves every protocol; "ftp=a:21;http=b:80" contains "http=";
    // "https=c:443" alone does not, since "s" follows "http".
    return server.find('=') == std::string::npos || server.find("http=") != std::string::npos;
}

std::vector<std::string> splitExceptions(std::string list)
{
    // Blanks and line breaks become separators, so "a b;c" gives "a", "b", "c"; adjacent
    // separators leave empty entries, as "a; b" gives "a", "", "b".
    std::ranges::replace_if(list, [](char c) { return c == ' ' || c == '\r' || c == '\n'; }, ';');
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        // Past the last separator find returns npos, which min turns into the string's end so the
        // last piece is taken and the loop ends. An empty list yields one empty entry.
        const std::size_t end = std::min(list.find(';', start), list.size());
        entries.push_back(list.substr(start, end - start));
        if (end == list.size())
            return entries;
        start = end + 1;
    }
}

QString typeName(registry::ValueType type)
{
    switch (type) {
    case registry::ValueType::Dword:
        return QStringLiteral("REG_DWORD");
    case registry::ValueType::Binary:
        return QStringLiteral("REG_BINARY");
    case registry::ValueType::MultiString:
        return QStringLiteral("REG_MULTI_SZ");
    default:
        // Any other type is shown by its number, such as "type 11".
        return QStringLiteral("type %1").arg(static_cast<std::uint32_t>(type));
    }
}

}  // namespace

RegistryProxySettings::RegistryProxySettings(registry::Store& registry) : registry_(registry) {}

ProxyState RegistryProxySettings::read()
{
    ProxyState state;
    state.syntax = ExceptionSyntax::Wildcards;
    state.proxySetting = settingName("ProxyEnable");
    state.exceptionSetting = settingName("ProxyOverride");

    // These defaults stand when the key cannot be opened: the state then reads as None with a
    // single empty exception.
    std::uint32_t enable = 0;
    std::string server;
    std::string exceptions;
    registry::Key key;
    if (registry_.openKey(registry::RootKey::CurrentUser, kInternetSettingsKey, registry::Access::Read, key)
        == win32::ERROR_SUCCESS) {
        key.queryDword("ProxyEnable", enable);
        key.queryString("ProxyServer", server);
        key.queryString("ProxyOverride", exceptions);
    }
    // All three conditions are needed: ProxyEnable 1 with an empty server stays None. The
    // exceptions are filled in every mode.
    if (enable != 0 && !server.empty() && proxiesWebTraffic(server))
        state.mode = ProxyMode::Manual;
    state.exceptions = splitExceptions(std::move(exceptions));
    return state;
}

std::optional<QString> RegistryProxySettings::addException(const std::string& exception)
{
    registry::Key key;
    // Any failure to open the key is reported with its registry code.
    if (const win32::LONG opened = registry_.createKey(registry::RootKey::CurrentUser, kInternetSettingsKey, key);
        opened != win32::ERROR_SUCCESS)
        return QStringLiteral("registry error %1").arg(opened);

    std::string exceptions;
    // Starts as String so that a missing value is written as plain text.
    registry::ValueType type = registry::ValueType::String;
    const win32::LONG found = key.queryString("ProxyOverride", exceptions, &type);
    if (found == win32::ERROR_INVALID_DATA) {
        // Whatever a user or another program keeps there is theirs: writing
        // text over it would lose it.
        return QStringLiteral("the value is stored as %1, not as text, and was left as it is").arg(typeName(type));
    }
    // A missing value is accepted with exceptions left empty, so adding "10.*" stores "10.*;",
    // which read() splits into "10.*" and "".
    if (found != win32::ERROR_SUCCESS && found != win32::ERROR_FILE_NOT_FOUND)
        return QStringLiteral("registry error %1").arg(found);

    // Adding "192.168.*" to "<local>;*.lan" gives "192.168.*;<local>;*.lan".
    const std::string updated = exception + ";" + exceptions;
    // A REG_EXPAND_SZ value is written back as REG_EXPAND_SZ, so any environment references in it
    // keep expanding.
    const win32::LONG written = type == registry::ValueType::ExpandString
                                    ? key.setExpandString("ProxyOverride", updated)
                                    : key.setString("ProxyOverride", updated);
    if (written != win32::ERROR_SUCCESS)
        return QStringLiteral("registry error %1").arg(written);
    return std::nullopt;
}

}  // namespace kavex::proxy
