#pragma once
// A backend made when it is first used: finding out which one runs means
// connecting to the system bus and asking it, which start-up need not wait
// for, since most runs never open the TCP/IP dialog.

#include "platform/net/NetworkConfiguration.h"

#include <functional>
#include <memory>
#include <utility>

namespace kavex::net {

class NetworkConfigurationOnFirstUse final : public NetworkConfiguration
{
public:
    using Maker = std::function<std::unique_ptr<NetworkConfiguration>()>;

    explicit NetworkConfigurationOnFirstUse(Maker make) : make_(std::move(make)) {}

    bool mayChange() override { return made().mayChange(); }
    std::vector<NetworkAdapter> adapters() override { return made().adapters(); }
    std::optional<Ipv4Settings> settings(const NetworkAdapter& adapter) override { return made().settings(adapter); }
    ApplyOutcome apply(const NetworkAdapter& adapter, const Ipv4Settings& settings,
                       const Ipv4Settings& before) override
    {
        return made().apply(adapter, settings, before);
    }
    std::optional<QString> restart(const NetworkAdapter& adapter) override { return made().restart(adapter); }

private:
    NetworkConfiguration& made()
    {
        if (!configuration_)
            configuration_ = make_();
        return *configuration_;
    }

    Maker make_;
    std::unique_ptr<NetworkConfiguration> configuration_;
};

}  // namespace kavex::net
