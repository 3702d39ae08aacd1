#pragma once
// Programs built on KIO (KDE's browser among them) read kioslaverc once and
// keep what they read until told, on the session bus, that it changed; KDE's
// own proxy settings page tells them the same way.

#include <QDBusConnection>

namespace kavex::proxy {

void announceKioConfigurationChange(const QDBusConnection& sessionBus);

}  // namespace kavex::proxy
