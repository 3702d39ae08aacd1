/*
 * Connects the TCP/IP dialog to a net::NetworkConfiguration on the real PC. adapters() lists the
 * configuration's adapters and remembers each one by id in adapters_, so that later calls can turn
 * the dialog's AdapterSlot back into the full adapter. readAdapter turns settings into fields with
 * showIpv4Settings. apply reads the current settings, lays the fields over them with
 * ipv4SettingsOf, and passes both to the configuration only when they differ. restartAdapter then
 * asks the configuration to restart that adapter.
 */
#include "discovery/tcpip/RealNetworkSettings.h"

#include "discovery/tcpip/AddressText.h"

#include <QStringList>

#include <arpa/inet.h>

#include <bit>

namespace kavex::discovery {

namespace {

QString maskOfPrefix(int prefix)
{
    // Builds a mask of prefix leading ones, clamped to 0..32. For example, prefix 24 shifts all
    // ones left by 8, giving 255.255.255.0. A prefix of 0 or less is handled separately because
    // shifting by 32 is undefined.
    const std::uint32_t mask = prefix <= 0 ? 0 : ~std::uint32_t{0} << (32 - std::min(prefix, 32));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mask >> 24)
        .arg((mask >> 16) & 0xFF)
        .arg((mask >> 8) & 0xFF)
        .arg(mask & 0xFF);
}

// The prefix length of a mask of leading ones; nothing for any other mask.
std::optional<int> prefixOfMask(const QString& mask)
{
    in_addr parsed{};
    if (::inet_pton(AF_INET, mask.toLatin1().constData(), &parsed) != 1)
        return std::nullopt;
    const std::uint32_t bits = ntohl(parsed.s_addr);
    const int ones = std::countl_one(bits);
    if (ones < 32 && (bits << ones) != 0)
        return std::nullopt;
    return ones;
}

void showAddress(const std::string& address, int firstField, TcpipFields& fields)
{
    // An empty address clears the four fields instead of being split.
    fields.setOctets(firstField, address.empty() ? Octets{} : SplitOctets(NormalizeAddress(QString::fromStdString(address))));
}

}  // namespace

void showIpv4Settings(const net::Ipv4Settings& settings, TcpipFields& fields)
{
    fields.dhcp = settings.dhcp;
    // Under DHCP, or with no address, the address and mask fields keep what they already held.
    if (!settings.dhcp && !settings.addresses.empty()) {
        showAddress(settings.addresses.front().address, kIpAddressField, fields);
        fields.setOctets(kSubnetMaskField, SplitOctets(maskOfPrefix(settings.addresses.front().prefix)));
    }
    showAddress(settings.gateway, kGatewayField, fields);
    // A missing server gives "", which clears its fields.
    const auto server = [&](std::size_t i) { return i < settings.dnsServers.size() ? settings.dnsServers[i] : ""; };
    showAddress(server(0), kPreferredDnsField, fields);
    showAddress(server(1), kAlternateDnsField, fields);
    QStringList domains;
    for (const std::string& domain : settings.searchDomains)
        domains << QString::fromStdString(domain);
    fields.searchList = domains.join(u',');
}

std::optional<net::Ipv4Settings> ipv4SettingsOf(const TcpipFields& fields, const net::Ipv4Settings& before)
{
    net::Ipv4Settings settings = before;
    settings.dhcp = fields.dhcp;
    if (!fields.dhcp) {
        const std::optional<int> prefix = prefixOfMask(fields.address(kSubnetMaskField));
        if (!prefix)
            return std::nullopt;
        const net::Ipv4Address first{fields.address(kIpAddressField).toStdString(), *prefix};
        // An adapter coming off DHCP gets the new address alone. Otherwise only the first address
        // is replaced and the rest stay.
        if (before.dhcp || settings.addresses.empty())
            settings.addresses = {first};
        else
            settings.addresses.front() = first;
    } else {
        settings.addresses.clear();
    }
    settings.gateway = fields.address(kGatewayField).toStdString();
    // The dialog shows two servers; a third one the system had stays behind them.
    std::vector<std::string> servers;
    // Only filled server fields count, so an empty preferred server lets the alternate one move
    // into first place.
    for (const int first : {kPreferredDnsField, kAlternateDnsField})
        if (fields.isFilled(first))
            servers.push_back(fields.address(first).toStdString());
    for (std::size_t i = 2; i < before.dnsServers.size(); ++i)
        servers.push_back(before.dnsServers[i]);
    settings.dnsServers = servers;
    settings.searchDomains.clear();
    for (const QString& domain : fields.searchList.split(u',', Qt::SkipEmptyParts))
        settings.searchDomains.push_back(domain.trimmed().toStdString());
    return settings;
}

RealNetworkSettings::RealNetworkSettings(net::NetworkConfiguration& configuration) : configuration_(configuration) {}

bool RealNetworkSettings::mayChange()
{
    return configuration_.mayChange();
}

AdapterTable RealNetworkSettings::adapters()
{
    AdapterTable table;
    adapters_.clear();
    for (const net::NetworkAdapter& adapter : configuration_.adapters()) {
        if (table.size() == kMaxAdapters)
            break;
        // The map is rebuilt on each listing, so adapterOf knows only the adapters from the latest
        // call.
        adapters_[adapter.id] = adapter;
        table.push_back({adapter.id, adapter.interfaceName, adapter.description});
    }
    return table;
}

net::NetworkAdapter RealNetworkSettings::adapterOf(const AdapterSlot& slot) const
{
    const auto found = adapters_.find(slot.InstanceKey);
    // An unknown slot still gives an adapter, rebuilt from the slot's three values in the order
    // adapters() stored them.
    return found != adapters_.end() ? found->second
                                    : net::NetworkAdapter{slot.InstanceKey, slot.ClassKey, slot.description};
}

void RealNetworkSettings::readAdapter(const AdapterSlot& adapter, TcpipFields& fields)
{
    if (const auto settings = configuration_.settings(adapterOf(adapter)))
        showIpv4Settings(*settings, fields);
}

ApplyResult RealNetworkSettings::apply(const TcpipFields& fields, const AdapterSlot& slot)
{
    ApplyResult result;
    const net::NetworkAdapter adapter = adapterOf(slot);
    const std::optional<net::Ipv4Settings> before = configuration_.settings(adapter);
    if (!before) {
        result.failure = QStringLiteral("The settings of %1 cannot be read, so they were not changed.")
                             .arg(QString::fromStdString(adapter.interfaceName));
        return result;
    }
    const std::optional<net::Ipv4Settings> wanted = ipv4SettingsOf(fields, *before);
    if (!wanted) {
        result.failure = QStringLiteral("The subnet mask %1 cannot be used here: its ones must all come first "
                                        "(such as 255.255.255.0).")
                             .arg(fields.address(kSubnetMaskField));
        return result;
    }
    // Unchanged settings return an empty result: SettingsChanged stays false, so no restart
    // follows.
    if (*wanted == *before)
        return result;
    const net::ApplyOutcome outcome = configuration_.apply(adapter, *wanted, *before);
    if (outcome.failure) {
        result.failure = outcome.failure;
        return result;
    }
    // Whatever the backend could not apply is passed on as warnings, while the change still counts
    // as made.
    result.warnings = outcome.notApplied;
    result.SettingsChanged = true;
    return result;
}

RestartResult RealNetworkSettings::restartAdapter(const AdapterSlot& slot, const ApplyResult&)
{
    if (const auto failure = configuration_.restart(adapterOf(slot)))
        return {false, failure};
    return {true, std::nullopt};
}

}  // namespace kavex::discovery
