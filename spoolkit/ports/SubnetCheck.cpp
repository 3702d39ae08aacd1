/*
 * Works out from the local adapters' address entries whether a print server shares a subnet with
 * the PC, and sends the discovery query to each usable entry's broadcast address. Both calls fetch
 * the adapters through adapterList, which shows a box and yields nothing on failure. Both then
 * skip every entry that usable rejects.
 */
#include "spoolkit/ports/SubnetCheck.h"

#include "common/discovery_protocol/DottedAddress.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"

#include <QString>

#include <arpa/inet.h>

namespace kavex::spoolkit {
namespace {

// inet_addr's answer for text that is no address, and for 255.255.255.255.
constexpr in_addr_t kNoAddress = INADDR_NONE;

// An address entry the checks use: both texts are addresses, neither is
// 0.0.0.0 nor all ones.
bool usable(in_addr_t address, in_addr_t mask)
{
    return address != 0 && mask != 0 && address != kNoAddress && mask != kNoAddress;
}

}  // namespace

SubnetCheck::SubnetCheck(const net::AdapterSource& adapters, ui::Ui& ui,
                         protocol::DiscoveryClient<protocol::WizardVyroInfoRecord>& client)
    : m_adapters(adapters)
    , m_ui(ui)
    , m_client(client)
{
}

std::optional<std::vector<net::AdapterInfo>> SubnetCheck::adapterList()
{
    std::vector<net::AdapterInfo> adapters;
    const win32::LONG result = m_adapters.getAdaptersInfo(adapters);
    if (result != win32::ERROR_SUCCESS) {
        // The Windows call reports its errors at the sizing call, which comes first.
        m_ui.messageBox(nullptr, QStringLiteral("GetAdaptersInfo sizing failed with error %1\n").arg(result),
                        QString(), ui::MB_OK);
        return std::nullopt;
    }
    return adapters;
}

int SubnetCheck::sameSubnet(const std::string& serverAddress)
{
    const in_addr_t ulVyroAddr = ::inet_addr(serverAddress.c_str());
    if (ulVyroAddr == kNoAddress) {
        m_ui.messageBox(nullptr, QStringLiteral("inet_addr() error!"), QString(), ui::MB_OK);
        return 0;
    }
    const auto adapters = adapterList();
    if (!adapters)
        return 0;
    for (const net::AdapterInfo& adapter : *adapters) {
        for (const net::IpAddressString& entry : adapter.ipAddressList) {
            const in_addr_t address = ::inet_addr(entry.address.c_str());
            const in_addr_t mask = ::inet_addr(entry.mask.c_str());
            if (usable(address, mask) && (address & mask) == (ulVyroAddr & mask))
                return 1;
        }
    }
    return 0;
}

int SubnetCheck::bcastMsg()
{
    const auto adapters = adapterList();
    if (!adapters)
        return 0;
    for (const net::AdapterInfo& adapter : *adapters) {
        for (const net::IpAddressString& entry : adapter.ipAddressList) {
            // Entries on the same subnet each send their own query; no broadcast address is
            // remembered between entries.
            if (usable(::inet_addr(entry.address.c_str()), ::inet_addr(entry.mask.c_str())))
                m_client.SendQuery(protocol::BroadcastOf(entry.address, entry.mask));
        }
    }
    // Always 0, even when no query was sent.
    return 0;
}

}  // namespace kavex::spoolkit
