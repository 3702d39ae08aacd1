/*
 * Sends blocking D-Bus method calls and reads their replies. callService builds the call and waits
 * at most bus::kCallTimeoutMs. serviceRuns and serviceProperty are wrappers over callService: one
 * asks the bus daemon's NameHasOwner, the other calls Properties.Get, and each reduces the reply
 * to a bool or a variant. errorText turns the error of a failed reply into one line for the user.
 */
#include "platform/net/DbusCalls.h"

#include "platform/net/DbusNames.h"

#include <QDBusVariant>

namespace kavex::net {

bool serviceRuns(const QDBusConnection& bus, const QString& service)
{
    // Without a connection there is nobody to ask, so the answer is no and no call is made.
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply = callService(bus, QString::fromLatin1(bus::kService), QString::fromLatin1(bus::kPath),
                                           QString::fromLatin1(bus::kInterface), QStringLiteral("NameHasOwner"),
                                           {service});
    // An error reply, an empty reply and a false first argument all count as not running.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
           && reply.arguments().front().toBool();
}

QDBusMessage callService(const QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, bus::kCallTimeoutMs);
}

QVariant serviceProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& name)
{
    const QDBusMessage reply = callService(bus, service, path, QString::fromLatin1(bus::kPropertiesInterface),
                                           QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Get answers with the value wrapped in a variant (type v), so the QDBusVariant is unwrapped
    // to return the property itself.
    return reply.arguments().front().value<QDBusVariant>().variant();
}

QString errorText(const QDBusMessage& reply)
{
    // For a reply with only a name, such as "org.freedesktop.DBus.Error.NoReply", the name alone
    // is returned; otherwise it is "name: message".
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

}  // namespace kavex::net
