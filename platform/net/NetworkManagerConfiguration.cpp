/*
 * Runs the backend that talks to NetworkManager over D-Bus. adapters calls GetDevices, keeps the
 * managed Ethernet and Wi-Fi devices, and uses each device's object path as its id. settings,
 * apply and restart all go from that path to the device's active connection and on to its settings
 * object, through connectionOf. apply reads the full settings with GetSettings, replaces the ipv4
 * keys through withIpv4 and writes the result back with Update2; restart activates the same
 * connection on the device again. The helpers here convert between NetworkManager's a{sa{sv}} map
 * and Ipv4Settings, including the older numeric address form.
 */
#include "platform/net/NetworkManagerConfiguration.h"

#include "platform/net/DbusCalls.h"
#include "platform/net/NetworkManagerNames.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

#include <arpa/inet.h>
#include <unistd.h>

namespace kavex::net {

namespace {

using namespace networkmanager;

// a{sa{sv}}: a connection's settings, section by section.
using ConnectionSettings = QMap<QString, QVariantMap>;

QString text(const char* name)
{
    return QString::fromLatin1(name);
}

void registerTypes()
{
    // The static local makes the registration run only once, on the first construction. Qt can
    // marshal these nested container types, and qdbus_cast can read them, only after they are
    // registered.
    static const bool registered = [] {
        qDBusRegisterMetaType<ConnectionSettings>();
        qDBusRegisterMetaType<QList<QVariantMap>>();
        qDBusRegisterMetaType<QList<uint>>();
        qDBusRegisterMetaType<QList<QList<uint>>>();
        return true;
    }();
    (void)registered;
}

// A value of a settings section: complex ones arrive still marshalled.
template <class T>
T valueOf(const QVariant& value)
{
    // Nested containers such as aa{sv} or au arrive wrapped in a QDBusArgument and must be
    // demarshalled, while plain values convert directly. A missing key gives a default-constructed
    // T.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<T>(value.value<QDBusArgument>());
    return value.value<T>();
}

// NetworkManager keeps IPv4 addresses as numbers in network byte order.
std::string addressOfNumber(uint number)
{
    in_addr address{};
    address.s_addr = number;
    char printed[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, printed, sizeof printed);
    return printed;
}

uint numberOfAddress(const std::string& text)
{
    // The reverse of addressOfNumber. Text that inet_pton cannot parse leaves the zeroed address,
    // so the result is 0.
    in_addr address{};
    ::inet_pton(AF_INET, text.c_str(), &address);
    return address.s_addr;
}

Ipv4Settings ipv4Of(const ConnectionSettings& connection)
{
    const QVariantMap ipv4 = connection.value(QStringLiteral("ipv4"));
    Ipv4Settings settings;
    // Only "auto" counts as DHCP; every other method reads as not DHCP.
    settings.dhcp = ipv4.value(QStringLiteral("method")).toString() == u"auto";
    // address-data, a list of {address, prefix} maps, is used when present. The older numeric
    // addresses key is read only when address-data is missing.
    if (ipv4.contains(QStringLiteral("address-data"))) {
        for (const QVariantMap& entry : valueOf<QList<QVariantMap>>(ipv4.value(QStringLiteral("address-data"))))
            settings.addresses.push_back({entry.value(QStringLiteral("address")).toString().toStdString(),
                                          entry.value(QStringLiteral("prefix")).toInt()});
    } else {
        // The older form: address, prefix and gateway as numbers.
        for (const QList<uint>& entry : valueOf<QList<QList<uint>>>(ipv4.value(QStringLiteral("addresses")))) {
            // Entries too short to hold both an address and a prefix are skipped.
            if (entry.size() < 2)
                continue;
            settings.addresses.push_back({addressOfNumber(entry[0]), static_cast<int>(entry[1])});
            // Only the first nonzero gateway among the entries is kept.
            if (entry.size() > 2 && entry[2] != 0 && settings.gateway.empty())
                settings.gateway = addressOfNumber(entry[2]);
        }
    }
    // A non-empty gateway key overrides any gateway taken from the older address entries.
    if (const QString gateway = ipv4.value(QStringLiteral("gateway")).toString(); !gateway.isEmpty())
        settings.gateway = gateway.toStdString();
    // dns is an array of numbers in network byte order, converted the same way as the addresses.
    for (const uint server : valueOf<QList<uint>>(ipv4.value(QStringLiteral("dns"))))
        settings.dnsServers.push_back(addressOfNumber(server));
    for (const QString& domain : valueOf<QStringList>(ipv4.value(QStringLiteral("dns-search"))))
        settings.searchDomains.push_back(domain.toStdString());
    return settings;
}

// The connection with its IPv4 section made to say settings; every other
// section and key as it was.
ConnectionSettings withIpv4(ConnectionSettings connection, const Ipv4Settings& settings)
{
    // operator[] creates an empty ipv4 section when the connection has none.
    QVariantMap& ipv4 = connection[QStringLiteral("ipv4")];
    // Both address forms and both DNS forms are removed first, so no old key is left next to the
    // new values.
    for (const char* replaced : {"addresses", "address-data", "gateway", "dns", "dns-data", "dns-search"})
        ipv4.remove(text(replaced));
    ipv4.insert(QStringLiteral("method"), settings.dhcp ? QStringLiteral("auto") : QStringLiteral("manual"));
    // With DHCP on, the addresses and the gateway are left out. The DNS servers and search domains
    // are written in both cases.
    if (!settings.dhcp) {
        QList<QVariantMap> addresses;
        for (const Ipv4Address& address : settings.addresses)
            addresses.append({{QStringLiteral("address"), QString::fromStdString(address.address)},
                              {QStringLiteral("prefix"), static_cast<uint>(address.prefix)}});
        ipv4.insert(QStringLiteral("address-data"), QVariant::fromValue(addresses));
        if (!settings.gateway.empty())
            ipv4.insert(QStringLiteral("gateway"), QString::fromStdString(settings.gateway));
    }
    QList<uint> servers;
    for (const std::string& server : settings.dnsServers)
        servers.append(numberOfAddress(server));
    // An empty list is still written, so clearing the servers removes them instead of keeping the
    // old ones.
    ipv4.insert(QStringLiteral("dns"), QVariant::fromValue(servers));
    QStringList domains;
    for (const std::string& domain : settings.searchDomains)
        domains.append(QString::fromStdString(domain));
    ipv4.insert(QStringLiteral("dns-search"), domains);
    return connection;
}

QString pathOf(const QVariant& value)
{
    // A value that holds no object path gives "", which callers treat like "/".
    return value.value<QDBusObjectPath>().path();
}

QString notAnswering(const QDBusMessage& reply)
{
    // These two error names mark a call that got no answer in time; any other error is passed on
    // with its name and message.
    if (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply"
        || reply.errorName() == u"org.freedesktop.DBus.Error.Timeout")
        return QStringLiteral("NetworkManager does not answer.");
    return QStringLiteral("NetworkManager refused: %1").arg(errorText(reply));
}

}  // namespace

NetworkManagerConfiguration::NetworkManagerConfiguration(QDBusConnection bus, uid_t user)
    : bus_(std::move(bus)), user_(user)
{
    registerTypes();
}

bool NetworkManagerConfiguration::runsOn(const QDBusConnection& bus)
{
    return serviceRuns(bus, text(kService));
}

bool NetworkManagerConfiguration::mayChange()
{
    // Root skips the permission question.
    if (user_ == 0)
        return true;
    const QDBusMessage reply =
        callService(bus_, text(kService), text(kPath), text(kInterface), QStringLiteral("GetPermissions"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // The a{ss} reply maps each permission to an answer. A permission missing from the reply reads
    // as "", and so counts as no.
    const auto permissions = qdbus_cast<QMap<QString, QString>>(reply.arguments().front().value<QDBusArgument>());
    const QString answer = permissions.value(text(kModifySystemPermission));
    return answer == u"yes" || answer == u"auth";
}

QVariant NetworkManagerConfiguration::deviceProperty(const QString& device, const char* name) const
{
    return serviceProperty(bus_, text(kService), device, text(kDeviceInterface), text(name));
}

std::vector<NetworkAdapter> NetworkManagerConfiguration::adapters()
{
    const QDBusMessage reply =
        callService(bus_, text(kService), text(kPath), text(kInterface), QStringLiteral("GetDevices"));
    std::vector<NetworkAdapter> found;
    // A failed GetDevices gives an empty list, the same as a machine without devices.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    for (const QDBusObjectPath& device :
         qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().front().value<QDBusArgument>())) {
        // Each property is its own blocking call, so one device can cost up to five calls, each
        // waiting a second at worst.
        const uint type = deviceProperty(device.path(), "DeviceType").toUInt();
        // Devices of any other type, and devices NetworkManager does not manage, are left out.
        if ((type != kEthernet && type != kWifi) || !deviceProperty(device.path(), "Managed").toBool())
            continue;
        const QString interface = deviceProperty(device.path(), "Interface").toString();
        const QString active = pathOf(deviceProperty(device.path(), "ActiveConnection"));
        // "/" is the path for "no active connection". Then the description is the bare interface
        // name, such as "eth0"; with a connection it reads like "eth0 (Office)".
        const QString name = active.isEmpty() || active == u"/"
                                 ? QString()
                                 : serviceProperty(bus_, text(kService), active, text(kActiveConnectionInterface),
                                                   QStringLiteral("Id"))
                                       .toString();
        found.push_back({device.path().toStdString(), interface.toStdString(),
                         name.isEmpty() ? interface : QStringLiteral("%1 (%2)").arg(interface, name)});
    }
    return found;
}

QString NetworkManagerConfiguration::connectionOf(const NetworkAdapter& adapter) const
{
    // The first hop reads the device's ActiveConnection. The second reads that active connection's
    // Connection property, which is the path of the settings object.
    const QString active = pathOf(deviceProperty(QString::fromStdString(adapter.id), "ActiveConnection"));
    if (active.isEmpty() || active == u"/")
        return {};
    const QString connection = pathOf(
        serviceProperty(bus_, text(kService), active, text(kActiveConnectionInterface), QStringLiteral("Connection")));
    // "/" at either hop means there is no connection, and the result is "".
    return connection == u"/" ? QString() : connection;
}

std::optional<Ipv4Settings> NetworkManagerConfiguration::settings(const NetworkAdapter& adapter)
{
    const QString connection = connectionOf(adapter);
    // Without an active connection the settings cannot be read, which is reported as nothing.
    if (connection.isEmpty())
        return std::nullopt;
    const QDBusMessage reply = callService(bus_, text(kService), connection, text(kConnectionInterface),
                                           QStringLiteral("GetSettings"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return ipv4Of(qdbus_cast<ConnectionSettings>(reply.arguments().front().value<QDBusArgument>()));
}

ApplyOutcome NetworkManagerConfiguration::apply(const NetworkAdapter& adapter, const Ipv4Settings& settings,
                                                const Ipv4Settings&)
{
    ApplyOutcome outcome;
    const QString connection = connectionOf(adapter);
    if (connection.isEmpty()) {
        outcome.failure = QStringLiteral("%1 has no active connection in NetworkManager whose settings could be "
                                         "changed.")
                              .arg(QString::fromStdString(adapter.interfaceName));
        return outcome;
    }
    // The settings are read fresh instead of being rebuilt from before. That way every section
    // other than ipv4, and every ipv4 key that withIpv4 does not replace, goes back unchanged.
    const QDBusMessage current = callService(bus_, text(kService), connection, text(kConnectionInterface),
                                             QStringLiteral("GetSettings"));
    if (current.type() != QDBusMessage::ReplyMessage || current.arguments().isEmpty()) {
        outcome.failure = notAnswering(current);
        return outcome;
    }
    const ConnectionSettings changed =
        withIpv4(qdbus_cast<ConnectionSettings>(current.arguments().front().value<QDBusArgument>()), settings);
    const QDBusMessage reply =
        callService(bus_, text(kService), connection, text(kConnectionInterface), QStringLiteral("Update2"),
                    {QVariant::fromValue(changed), kUpdateToDisk, QVariant::fromValue(QVariantMap())});
    // Only the reply type is checked. The device keeps its old settings until restart() activates
    // the connection again.
    if (reply.type() != QDBusMessage::ReplyMessage)
        outcome.failure = QStringLiteral("The settings of %1 were not changed. %2")
                              .arg(QString::fromStdString(adapter.interfaceName), notAnswering(reply));
    return outcome;
}

std::optional<QString> NetworkManagerConfiguration::restart(const NetworkAdapter& adapter)
{
    const QString connection = connectionOf(adapter);
    if (connection.isEmpty())
        return QStringLiteral("%1 has no active connection to restart.")
            .arg(QString::fromStdString(adapter.interfaceName));
    // The third argument, "/", names no specific object for the activation.
    const QDBusMessage reply =
        callService(bus_, text(kService), text(kPath), text(kInterface), QStringLiteral("ActivateConnection"),
                    {QVariant::fromValue(QDBusObjectPath(connection)),
                     QVariant::fromValue(QDBusObjectPath(QString::fromStdString(adapter.id))),
                     QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
    // An error reply is reported with what notAnswering makes of it; a successful reply gives
    // nothing.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("%1 was not restarted with its new settings. %2")
            .arg(QString::fromStdString(adapter.interfaceName), notAnswering(reply));
    return std::nullopt;
}

}  // namespace kavex::net
