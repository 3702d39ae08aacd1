#pragma once
// Small helpers for calls to system services with the short time-out.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

namespace kavex::net {

// Whether a service owns its name on the bus now (no activation).
bool serviceRuns(const QDBusConnection& bus, const QString& service);

// A method call, waiting bus::kCallTimeoutMs at most; the reply or the error.
QDBusMessage callService(const QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& method, const QVariantList& arguments = {});

// A property through org.freedesktop.DBus.Properties.Get; invalid on failure.
QVariant serviceProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& name);

// "the error's name: its message" for a failed call.
QString errorText(const QDBusMessage& reply);

}  // namespace kavex::net
