/*
 * Opens a device's web page through the shell after checking whether the default browser's proxy
 * would take the request. defaultBrowserKind reads the browser's command from the registry.
 * CheckProxyBypass reads the proxy state, computes the exception for the address and tests the
 * state's list through the ExceptionList functions. It stores both the state and the exception in
 * members, which offerException, explainProxy and AddProxyException then read, so they only mean
 * something after a check that got that far. Whatever the check, the answer or a failed change,
 * the page is opened.
 */
#include "discovery/webpage/DeviceWebPage.h"

#include "discovery/webpage/ExceptionList.h"
#include "platform/proxy/ProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"

#include <string_view>

namespace kavex::discovery {
namespace {

// Read under ClassesRoot; its default value, the one with the empty name, holds the browser's
// command line.
constexpr std::string_view kBrowserCommandKey = "http\\shell\\open\\command";

const QString kProxyTrouble = QStringLiteral("You may not connect to the selected device because of proxy settings.\n");

}  // namespace

DeviceWebPage::DeviceWebPage(registry::Store& registry, proxy::ProxySettings& proxy, ui::Ui& ui, shell::Shell& shell)
    : registry_(registry), proxy_(proxy), ui_(ui), shell_(shell)
{
}

void DeviceWebPage::OpenDeviceWebPage(QWidget* owner, const QString& address)
{
    if (!CheckProxyBypass(defaultBrowserKind(), address)) {
        // The proxy state tells whether this program can change the list: if it can, a Yes/No
        // question; if not, only a note saying where the user can.
        if (checkedState_.canAddException)
            offerException(owner);
        else
            explainProxy(owner);
    }
    shell_.open(QStringLiteral("http://") + address);
}

void DeviceWebPage::offerException(QWidget* owner)
{
    const QString pattern = QString::fromStdString(ProxyException);
    const QString question = kProxyTrouble + QStringLiteral("To repair this problem, add \"") + pattern
                             + QStringLiteral("\" to the exception list which do not need to be accessed through "
                                              "the proxy server. Do you want to add now?");
    // Any answer but Yes, including No, leaves the settings untouched.
    if (ui_.messageBox(owner, question, QStringLiteral("Warning"), ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    // The user asked for the change: say when it did not happen rather than
    // let the next warning come as a surprise.
    if (const std::optional<QString> failure = AddProxyException()) {
        ui_.messageBox(owner,
                       QStringLiteral("Could not add \"%1\" to %2: %3.")
                           .arg(pattern, checkedState_.exceptionSetting, *failure),
                       QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
    }
}

void DeviceWebPage::explainProxy(QWidget* owner)
{
    const QString text = kProxyTrouble
                         + QStringLiteral("The proxy is set by %1, which this program cannot change. To repair this "
                                          "problem, add \"%2\" to %3 in the same place, then start the browser "
                                          "again.")
                               .arg(checkedState_.proxySetting, QString::fromStdString(ProxyException),
                                    checkedState_.exceptionSetting);
    ui_.messageBox(owner, text, QStringLiteral("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
}

BrowserKind DeviceWebPage::defaultBrowserKind() const
{
    std::string command;
    registry::Key key;
    if (registry_.openKey(registry::RootKey::ClassesRoot, kBrowserCommandKey, registry::Access::Read, key)
        == win32::ERROR_SUCCESS)
        key.queryString("", command);
    // Case-insensitive substring test, so a command ending in netscape.exe "%1" gives Netscape; an
    // empty command, from a missing key or value, gives System.
    return QString::fromStdString(command).toUpper().contains(QLatin1String("NETSCAPE.EXE")) ? BrowserKind::Netscape
                                                                                              : BrowserKind::System;
}

bool DeviceWebPage::CheckProxyBypass(BrowserKind kind, const QString& address)
{
    // Netscape returns before the proxy is read, so checkedState_ and ProxyException keep whatever
    // an earlier check left.
    if (kind == BrowserKind::Netscape)
        return true;
    checkedState_ = proxy_.read();
    if (checkedState_.mode == proxy::ProxyMode::None)
        return true;
    const std::string text = address.toStdString();
    // Computed before the list is consulted, so the exception is ready for offerException or
    // explainProxy when the list does not cover the address.
    ProxyException = exceptionFor(checkedState_.syntax, text);
    return exceptionListCovers(checkedState_, text);
}

std::optional<QString> DeviceWebPage::AddProxyException()
{
    return proxy_.addException(ProxyException);
}

}  // namespace kavex::discovery
