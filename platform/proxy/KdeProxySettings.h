#pragma once
// KDE's proxy settings: the [Proxy Settings] group of kioslaverc (ProxyType,
// httpProxy, socksProxy, Proxy Config Script, NoProxyFor, ReversedException),
// which KDE's proxy settings page writes and browsers on KDE read. As in
// KConfig, the user's file overrides the system's (an administrator's
// defaults), except where a system file locks an entry ([$i]).

#include "platform/proxy/ProxySettings.h"
#include "platform/system/Environment.h"

#include <QStringList>

#include <functional>

namespace kavex::proxy {

class KdeProxySettings : public ProxySettings {
public:
    // announceChange runs after each change of the file, for the programs
    // that read it to read it again (KioConfigurationChange.h).
    // systemFiles: the system's kioslaverc files, the least important first.
    KdeProxySettings(QString kioslavercPath, QStringList systemFiles, system::EnvironmentLookup environment,
                     std::function<void()> announceChange);

    // ProxyType 1 with an http or socks proxy is Manual, 2 with a script
    // address Automatic; 3 (the script found on the network) names no script
    // and counts as no proxy. 0 (or no file) and 4 leave the proxy to the
    // environment (EnvironmentProxy.h). A reversed list names the only hosts
    // that use the proxy, so the device is not among them: no proxy.
    ProxyState read() override;

    // Written to the user's file, in front of the list in effect. Refused
    // when KDE's lockdown marks a file, the group or NoProxyFor immutable
    // ([$i]). The file is replaced atomically.
    std::optional<QString> addException(const std::string& exception) override;

private:
    QString path_;
    QStringList systemFiles_;
    system::EnvironmentLookup environment_;
    std::function<void()> announceChange_;
};

}  // namespace kavex::proxy
