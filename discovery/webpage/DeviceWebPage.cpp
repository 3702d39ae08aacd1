#include "discovery/webpage/DeviceWebPage.h"

#include "discovery/webpage/WildMatch.h"
#include "platform/registry/Store.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kavex::discovery {
namespace {

constexpr std::string_view kInternetSettingsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr std::string_view kBrowserCommandKey = "http\\shell\\open\\command";

// The current user's proxy settings. A value that is missing or of another
// type than its own reads as 0 or empty.
struct ProxySettings {
    std::uint32_t enable = 0;
    std::string server;
    std::string exceptions;
};

ProxySettings readProxySettings(registry::Store& registry)
{
    ProxySettings settings;
    registry::Key key;
    if (registry.openKey(registry::RootKey::CurrentUser, kInternetSettingsKey, registry::Access::Read, key)
        != win32::ERROR_SUCCESS)
        return settings;
    key.queryDword("ProxyEnable", settings.enable);
    key.queryString("ProxyServer", settings.server);
    key.queryString("ProxyOverride", settings.exceptions);
    return settings;
}

// A server list of "protocol=server" assignments without one for http
// leaves web traffic alone; the protocol is compared with its case.
bool proxiesWebTraffic(const std::string& server)
{
    return server.find('=') == std::string::npos || server.find("http=") != std::string::npos;
}

// The first three dot-separated pieces of address, each followed by a dot,
// then "*".
std::string exceptionPatternFor(std::string_view address)
{
    std::string pattern;
    std::size_t start = 0;
    for (int piece = 0; piece < 3; ++piece) {
        const std::size_t dot = std::min(address.find('.', start), address.size());
        pattern.append(address.substr(start, dot - start)).append(".");
        start = std::min(dot + 1, address.size());
    }
    return pattern + "*";
}

// Entries are separated by ";", blanks or line breaks; empty entries match
// only an empty address.
bool exceptionListMatches(std::string exceptions, std::string_view address)
{
    std::ranges::replace_if(exceptions, [](char c) { return c == ' ' || c == '\r' || c == '\n'; }, ';');
    const std::string_view list = exceptions;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (WildMatch(list.substr(start, end - start), address))
            return true;
        if (end == list.size())
            return false;
        start = end + 1;
    }
}

}  // namespace

DeviceWebPage::DeviceWebPage(registry::Store& registry, ui::Ui& ui, shell::Shell& shell)
    : registry_(registry), ui_(ui), shell_(shell)
{
}

void DeviceWebPage::OpenDeviceWebPage(QWidget* owner, const QString& address)
{
    if (!CheckProxyBypass(defaultBrowserKind(), address)) {
        const QString pattern = QString::fromStdString(ProxyException);
        const QString warning =
            QStringLiteral("You may not connect to the selected device because of proxy settings.\n")
            + QStringLiteral("To repair this problem, add \"") + pattern
            + QStringLiteral("\" to the exception list which do not need to be accessed through the proxy "
                             "server. Do you want to add now?");
        if (ui_.messageBox(owner, warning, QStringLiteral("Warning"), ui::MB_YESNO | ui::MB_ICONWARNING)
            == ui::IDYES) {
            const win32::LONG result = AddProxyException();
            // The user asked for the change: say when it did not happen
            // rather than let the next warning come as a surprise.
            if (result != win32::ERROR_SUCCESS) {
                ui_.messageBox(owner,
                               QStringLiteral("Could not add \"%1\" to the exception list (registry error %2).")
                                   .arg(pattern, QString::number(result)),
                               QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
            }
        }
    }
    shell_.open(QStringLiteral("http://") + address);
}

BrowserKind DeviceWebPage::defaultBrowserKind() const
{
    std::string command;
    registry::Key key;
    if (registry_.openKey(registry::RootKey::ClassesRoot, kBrowserCommandKey, registry::Access::Read, key)
        == win32::ERROR_SUCCESS)
        key.queryString("", command);
    return QString::fromStdString(command).toUpper().contains(QLatin1String("NETSCAPE.EXE")) ? BrowserKind::Netscape
                                                                                              : BrowserKind::System;
}

bool DeviceWebPage::CheckProxyBypass(BrowserKind kind, const QString& address)
{
    if (kind == BrowserKind::Netscape)
        return true;
    const ProxySettings settings = readProxySettings(registry_);
    if (settings.enable == 0 || settings.server.empty() || !proxiesWebTraffic(settings.server))
        return true;
    const std::string text = address.toStdString();
    ProxyException = exceptionPatternFor(text);
    return exceptionListMatches(settings.exceptions, text);
}

win32::LONG DeviceWebPage::AddProxyException()
{
    registry::Key key;
    const win32::LONG opened = registry_.createKey(registry::RootKey::CurrentUser, kInternetSettingsKey, key);
    if (opened != win32::ERROR_SUCCESS)
        return opened;
    // A list stored under another type is no list the check could read.
    std::string exceptions;
    key.queryString("ProxyOverride", exceptions);
    return key.setString("ProxyOverride", ProxyException + ";" + exceptions);
}

}  // namespace kavex::discovery
