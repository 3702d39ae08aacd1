/*
 * Writes one adapter's TCP/IP settings into the registry store, either in the NT interface key or
 * in the 9x transport and MSTCP keys. apply opens a StoreBatch, runs applyNt or apply9x, and
 * commits only when the branch neither reported a failure nor threw a RegistryError. Otherwise the
 * batch is dropped and SettingsChanged is cleared. Each branch compares old values with new ones
 * to set SettingsChanged, and records in firstWritten the value name that a failed commit is
 * reported under.
 */
#include "discovery/tcpip/SettingsApplier.h"

#include "discovery/tcpip/MultiString.h"
#include "discovery/tcpip/NetworkScript.h"
#include "discovery/tcpip/TcpipKeys.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryObject.h"
#include "platform/registry/Store.h"
#include "platform/registry/StoreBatch.h"

#include <QStringList>

#include <vector>

namespace kavex::discovery {

namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;
using registry::ValueType;

constexpr char kUnassigned[] = "0.0.0.0";

// The first string of a multi-string value; absent or longer than the
// buffer the original calls read into, it is "".
std::string oldFirstString(const Key& key, std::string_view name)
{
    std::vector<std::uint8_t> data;
    if (key.queryValue(name, nullptr, &data) != win32::ERROR_SUCCESS || data.size() > kValueBufferSize)
        return {};
    return firstString(data);
}

// Raw writes fail silently, as the calls they stand for went unchecked.
void writeMultiString(Key& key, std::string_view name, const std::vector<std::uint8_t>& bytes)
{
    key.setValue(name, ValueType::MultiString, bytes);
}

std::vector<std::uint8_t> paddedUnassigned()
{
    std::vector<std::uint8_t> bytes(kValueBufferSize, 0);
    // Copies the text without its terminating zero. The rest of the buffer stays zero, which ends
    // both the string and the list.
    std::copy(std::begin(kUnassigned), std::end(kUnassigned) - 1, bytes.begin());
    return bytes;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString failedToSet(const std::string& name)
{
    return QStringLiteral("Failed to set data for '%1'").arg(QString::fromStdString(name));
}

}  // namespace

SettingsApplier::SettingsApplier(registry::Store& registry, std::filesystem::path temporaryFolder)
    : registry_(registry), temporaryFolder_(std::move(temporaryFolder))
{
}

ApplyResult SettingsApplier::apply(const TcpipFields& fields, const AdapterSlot& adapter, bool ntStyle) const
{
    ApplyResult result;
    // Writing value by value, a crash half-way would leave old and new settings mixed.
    registry::StoreBatch batch(registry_, RootKey::LocalMachine);
    std::string firstWritten;
    try {
        if (ntStyle) {
            result.service = serviceOf(adapter);
            applyNt(fields, adapter, result, firstWritten);
        } else {
            apply9x(fields, adapter, result, firstWritten);
        }
    } catch (const registry::RegistryError& error) {
        // A thrown error stops the branch where it stood; the partial run in the batch is then
        // never committed.
        result.failure = QString::fromStdString(error.what());
    }
    // Dropping the batch drops the run's changes.
    if (result.failure || batch.commit() != win32::ERROR_SUCCESS) {
        if (!result.failure)
            result.failure = failedToSet(firstWritten);
        result.SettingsChanged = false;
    }
    return result;
}

std::string SettingsApplier::serviceOf(const AdapterSlot& adapter) const
{
    Key ndi;
    std::string service;
    // The service name is read from the Ndi subkey of the adapter's network class key. When that
    // key cannot be opened, the service stays empty.
    if (registry_.openKey(RootKey::LocalMachine, std::string(kNetworkClassKey) + '\\' + adapter.ClassKey + "\\Ndi",
                          Access::Read, ndi)
        == win32::ERROR_SUCCESS)
        ndi.queryString("Service", service);
    return service;
}

void SettingsApplier::applyNt(const TcpipFields& fields, const AdapterSlot& adapter, ApplyResult& result,
                              std::string& firstWritten) const
{
    const std::string interfacePath = std::string(kTcpipInterfacesKey) + '\\' + adapter.InstanceKey;
    registry::RegistryObject object(registry_);
    object.rootKey(RootKey::LocalMachine);
    // The RegistryObject does the typed writes. The raw Key, opened on the same path, reads and
    // writes the multi-string values byte for byte.
    object.openKey("\\" + interfacePath, true);
    Key raw;
    registry_.openKey(RootKey::LocalMachine, interfacePath, Access::Write, raw);

    // The script is written before any value, whole: it needs only the fields.
    NetworkScriptInput script{adapter.ClassKey, fields.dhcp, utf8(fields.address(kIpAddressField)),
                              utf8(fields.address(kSubnetMaskField)), utf8(fields.address(kGatewayField))};
    // A script that cannot be written only adds a warning; the registry run goes on.
    if (const auto problem = writeNetworkScript(temporaryFolder_, composeNetworkScript(script)))
        result.warnings << QStringLiteral("The network script could not be written: %1")
                               .arg(QString::fromStdString(*problem));

    const std::string oldAddress = oldFirstString(raw, "IPAddress");
    const std::string oldMask = oldFirstString(raw, "SubnetMask");
    const std::string oldGateway = oldFirstString(raw, "DefaultGateway");
    const std::string oldMetric = oldFirstString(raw, "DefaultGatewayMetric");

    // firstWritten is set here before any write and not changed later, so a failed commit on the
    // NT line is always reported as 'EnableDHCP'.
    firstWritten = "EnableDHCP";
    if (fields.dhcp) {
        object.writeInteger("EnableDHCP", 1);
        // Under DHCP the address counts as changed only if the stored address or mask was not
        // already 0.0.0.0. The padded buffers are written either way.
        if (oldAddress != kUnassigned || oldMask != kUnassigned)
            result.SettingsChanged = true;
        writeMultiString(raw, "IPAddress", paddedUnassigned());
        writeMultiString(raw, "SubnetMask", paddedUnassigned());
    } else {
        object.writeInteger("EnableDHCP", 0);
        const std::vector<std::uint8_t> address = ListToMultiString(script.address);
        const std::vector<std::uint8_t> mask = ListToMultiString(script.mask);
        if (firstString(address) != oldAddress || firstString(mask) != oldMask)
            result.SettingsChanged = true;
        writeMultiString(raw, "IPAddress", address);
        writeMultiString(raw, "SubnetMask", mask);
    }

    const std::vector<std::uint8_t> gateway = ListToMultiString(script.gateway);
    if (firstString(gateway) != oldGateway)
        result.SettingsChanged = true;
    writeMultiString(raw, "DefaultGateway", gateway);
    // The gateway metric is always 1, so any stored metric other than "1" counts as a change.
    const std::vector<std::uint8_t> metric = ListToMultiString("1");
    if (firstString(metric) != oldMetric)
        result.SettingsChanged = true;
    writeMultiString(raw, "DefaultGatewayMetric", metric);
    object.writeInteger("InterfaceMetric", 1);

    QStringList servers;
    // Only filled server fields are joined, so NameServer holds two servers separated by a comma,
    // one server, or "".
    for (const int first : {kPreferredDnsField, kAlternateDnsField})
        if (fields.isFilled(first))
            servers << fields.address(first);
    object.writeString("NameServer", utf8(servers.join(u',')));

    // The interface key is closed before the object moves to the parameters key, which lies
    // outside it.
    raw.close();
    object.closeKey();
    object.openKey("\\" + std::string(kTcpipParametersKey), true);
    object.writeString("SearchList", utf8(fields.searchList));
}

void SettingsApplier::apply9x(const TcpipFields& fields, const AdapterSlot& adapter, ApplyResult& result,
                              std::string& firstWritten) const
{
    registry::RegistryObject object(registry_);
    // Every 9x write goes through this lambda, so firstWritten names the first value actually
    // changed; a run that changes nothing leaves it empty.
    const auto write = [&](std::string_view name, std::string_view value) {
        if (firstWritten.empty())
            firstWritten = name;
        object.writeString(name, value);
    };
    object.rootKey(RootKey::LocalMachine);
    object.openKey("\\" + std::string(kNetTransKey) + '\\' + adapter.InstanceKey, true);
    const std::string oldAddress = object.readString("IPAddress");
    const std::string oldMask = object.readString("IPMask");
    const std::string oldGateway = object.readString("DefaultGateway");

    const std::string address = fields.dhcp ? kUnassigned : utf8(fields.address(kIpAddressField));
    const std::string mask = fields.dhcp ? kUnassigned : utf8(fields.address(kSubnetMaskField));
    // Address and mask are written together whenever either differs, so the two stay in step.
    if (oldAddress != address || oldMask != mask) {
        write("IPAddress", address);
        write("IPMask", mask);
        result.SettingsChanged = true;
    }
    const std::string gateway = utf8(fields.address(kGatewayField));
    if (oldGateway != gateway) {
        write("DefaultGateway", gateway);
        result.SettingsChanged = true;
    }

    // A failed open leaves the transport key current: nothing of DNS may go there.
    if (!object.openKey("\\" + std::string(kMstcpKey), true)) {
        // This failure makes apply drop the batch, so the address writes above are discarded as
        // well.
        result.failure = failedToSet("EnableDNS");
        return;
    }
    const std::string oldEnable = object.readString("EnableDNS");
    const std::pair<const char*, std::string> dnsValues[] = {
        {"HostName", utf8(fields.host)},
        {"Domain", utf8(fields.domain)},
        {"NameServer", utf8(fields.address(kDnsServerField))},
        {"SearchList", utf8(fields.searchList)},
    };
    if (fields.dns) {
        // Only a stored "0" counts as switching on, and then every DNS value is written. Otherwise
        // a value is written only when it differs from the stored one.
        const bool switchingOn = oldEnable == "0";
        if (switchingOn)
            write("EnableDNS", "1");
        for (const auto& [name, value] : dnsValues)
            if (switchingOn || object.readString(name) != value)
                write(name, value);
    } else if (oldEnable == "1") {
        // Switching off also deletes the four DNS values. With any stored EnableDNS other than
        // "1", nothing is touched.
        write("EnableDNS", "0");
        for (const auto& [name, value] : dnsValues)
            object.deleteValue(name);
    }
}

}  // namespace kavex::discovery
