#pragma once
// The message bus's own D-Bus names.

namespace kavex::net::bus {

inline constexpr char kService[] = "org.freedesktop.DBus";
inline constexpr char kPath[] = "/org/freedesktop/DBus";
inline constexpr char kInterface[] = "org.freedesktop.DBus";
inline constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";

// Every call to a system service waits this long at most, so that a service
// that does not answer cannot freeze a window.
inline constexpr int kCallTimeoutMs = 1000;

}  // namespace kavex::net::bus
