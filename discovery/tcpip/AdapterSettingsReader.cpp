/*
 * Fills TcpipFields for one adapter from the registry. The NT layout uses the adapter's TCP/IP
 * interface key and the global Tcpip parameters key; the 9x layout uses the adapter's NetTrans
 * instance key. readDns9x reads the 9x machine-wide DNS settings from the MSTCP key. Every address
 * goes through octetsForStored, so an empty value gives four empty fields and any other text is
 * normalized. The helpers swallow read failures, turning them into empty text, empty lists or
 * false.
 */
#include "discovery/tcpip/AdapterSettingsReader.h"

#include "discovery/tcpip/AddressText.h"
#include "discovery/tcpip/TcpipKeys.h"
#include "platform/registry/Store.h"

#include <string>
#include <vector>

namespace kavex::discovery {

namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;

QString readText(const Key& key, std::string_view name)
{
    std::string value;
    key.queryString(name, value);
    return QString::fromStdString(value);
}

QString readBoundedText(const Key& key, std::string_view name)
{
    std::string value;
    // Reads at most kValueBufferSize, unlike readText.
    key.queryString(name, kValueBufferSize, value);
    return QString::fromStdString(value);
}

std::vector<std::string> readList(const Key& key, std::string_view name)
{
    std::vector<std::string> strings;
    // A failed read gives an empty list, never a partial one.
    if (key.queryMultiString(name, kValueBufferSize, strings) != win32::ERROR_SUCCESS)
        strings.clear();
    return strings;
}

// The first entry of a list whose entries pair up by position with a second
// list; the pairs end at the second list's end, so without partners there is
// no first entry.
QString firstPaired(const std::vector<std::string>& entries, const std::vector<std::string>& partners)
{
    if (partners.empty() || entries.empty())
        return {};
    return QString::fromStdString(entries.front());
}

bool firstByteSet(const Key& key, std::string_view name)
{
    std::vector<std::uint8_t> data;
    // A value larger than kValueBufferSize, or one with no data, counts as unset.
    if (key.queryValue(name, nullptr, &data) != win32::ERROR_SUCCESS || data.size() > kValueBufferSize)
        return false;
    return !data.empty() && data.front() != 0;
}

}  // namespace

AdapterSettingsReader::AdapterSettingsReader(registry::Store& registry) : registry_(registry) {}

void AdapterSettingsReader::ReadAdapterSettings(const AdapterSlot& adapter, bool ntStyle, TcpipFields& fields) const
{
    if (ntStyle)
        readNt(adapter, fields);
    else
        read9x(adapter, fields);
}

void AdapterSettingsReader::readNt(const AdapterSlot& adapter, TcpipFields& fields) const
{
    Key interfaceKey;
    // If the interface key fails to open, the address, gateway and DNS fields keep their old
    // values, but the search list below is still read.
    if (registry_.openKey(RootKey::LocalMachine, std::string(kTcpipInterfacesKey) + '\\' + adapter.InstanceKey,
                          Access::Write, interfaceKey)
        == win32::ERROR_SUCCESS) {
        // DHCP is on when the first byte of EnableDHCP is non-zero. When it is on, the address and
        // mask fields are left untouched.
        fields.dhcp = firstByteSet(interfaceKey, "EnableDHCP");
        if (!fields.dhcp) {
            const std::vector<std::string> masks = readList(interfaceKey, "SubnetMask");
            const std::vector<std::string> addresses = readList(interfaceKey, "IPAddress");
            fields.setOctets(kIpAddressField, octetsForStored(firstPaired(addresses, masks)));
            // The mask is paired with its own list, so it only needs to be non-empty.
            fields.setOctets(kSubnetMaskField, octetsForStored(firstPaired(masks, masks)));
        }
        const std::vector<std::string> metrics = readList(interfaceKey, "DefaultGatewayMetric");
        // The gateway is shown only when the metric list has at least one entry.
        fields.setOctets(kGatewayField, octetsForStored(firstPaired(readList(interfaceKey, "DefaultGateway"), metrics)));

        // NameServer is split at commas. value(1) is "" when there is only one entry, so a single
        // server leaves the alternate field empty.
        const QStringList servers = commaEntries(readBoundedText(interfaceKey, "NameServer"));
        fields.setOctets(kPreferredDnsField, octetsForStored(servers.value(0)));
        fields.setOctets(kAlternateDnsField, octetsForStored(servers.value(1)));
    }
    Key parameters;
    if (registry_.openKey(RootKey::LocalMachine, kTcpipParametersKey, Access::Write, parameters)
        == win32::ERROR_SUCCESS)
        fields.searchList = readBoundedText(parameters, "SearchList");
}

void AdapterSettingsReader::read9x(const AdapterSlot& adapter, TcpipFields& fields) const
{
    Key transport;
    if (registry_.openKey(RootKey::LocalMachine, std::string(kNetTransKey) + '\\' + adapter.InstanceKey,
                          Access::Read, transport)
        != win32::ERROR_SUCCESS)
        return;
    const QString address = readText(transport, "IPAddress");
    const QString mask = readText(transport, "IPMask");
    fields.dhcp = address == u"0.0.0.0" && mask == u"0.0.0.0";
    if (!fields.dhcp) {
        fields.setOctets(kIpAddressField, octetsForStored(address));
        fields.setOctets(kSubnetMaskField, octetsForStored(mask));
    }
    // Only the first gateway of the comma list is shown.
    fields.setOctets(kGatewayField, octetsForStored(commaEntries(readText(transport, "DefaultGateway")).value(0)));
}

void AdapterSettingsReader::readDns9x(TcpipFields& fields) const
{
    Key mstcp;
    if (registry_.openKey(RootKey::LocalMachine, kMstcpKey, Access::Read, mstcp) != win32::ERROR_SUCCESS)
        return;
    // Only the text "0" turns DNS off, and then host, domain, server and search list keep their
    // values. A missing or empty EnableDNS counts as on.
    if (readText(mstcp, "EnableDNS") == u"0") {
        fields.dns = false;
        return;
    }
    fields.dns = true;
    fields.host = readText(mstcp, "HostName");
    fields.domain = readText(mstcp, "Domain");
    // Only the first name server is shown.
    fields.setOctets(kDnsServerField, octetsForStored(commaEntries(readText(mstcp, "NameServer")).value(0)));
    fields.searchList = readText(mstcp, "SearchList");
}

}  // namespace kavex::discovery
