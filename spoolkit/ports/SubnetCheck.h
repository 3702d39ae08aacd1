#pragma once
// The wizard's view of the PC's subnets: whether a print server is on one of
// them, and the query sent to each of their broadcast addresses. The adapters
// are asked anew on every call.

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/VyroInfoRecord.h"
#include "platform/net/AdapterSource.h"

#include <optional>
#include <string>
#include <vector>

namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class SubnetCheck
{
public:
    SubnetCheck(const net::AdapterSource& adapters, ui::Ui& ui,
                protocol::DiscoveryClient<protocol::WizardVyroInfoRecord>& client);

    // 1 when serverAddress is on the subnet of a usable local address, 0
    // otherwise and after every error, whose message is shown.
    int sameSubnet(const std::string& serverAddress);

    // Sends the query to the broadcast address of every usable local address,
    // once per address even where two share a subnet. Returns 0.
    int bcastMsg();

private:
    // The adapters, or nothing after the error message was shown.
    std::optional<std::vector<net::AdapterInfo>> adapterList();

    const net::AdapterSource& m_adapters;
    ui::Ui& m_ui;
    protocol::DiscoveryClient<protocol::WizardVyroInfoRecord>& m_client;
};

}  // namespace kavex::spoolkit
