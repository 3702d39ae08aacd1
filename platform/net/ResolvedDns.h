#pragma once
// The DNS servers and search domains of one link in systemd-resolved, over
// D-Bus with short time-outs.

#include "platform/net/ResolverServers.h"

#include <QDBusConnection>
#include <QString>

#include <optional>

namespace kavex::net {

class ResolvedDns
{
public:
    explicit ResolvedDns(QDBusConnection bus);

    bool runs() const;
    // Nothing when resolved cannot tell.
    std::optional<ResolverServers> link(int linkIndex) const;
    // Nothing, or why it failed.
    std::optional<QString> setLink(int linkIndex, const ResolverServers& servers) const;

private:
    QDBusConnection bus_;
};

}  // namespace kavex::net
