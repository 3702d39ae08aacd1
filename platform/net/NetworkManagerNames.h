#pragma once
// NetworkManager's D-Bus names and the values of its API that we use.

namespace kavex::net::networkmanager {

inline constexpr char kService[] = "org.freedesktop.NetworkManager";
inline constexpr char kPath[] = "/org/freedesktop/NetworkManager";
inline constexpr char kInterface[] = "org.freedesktop.NetworkManager";
inline constexpr char kDeviceInterface[] = "org.freedesktop.NetworkManager.Device";
inline constexpr char kActiveConnectionInterface[] = "org.freedesktop.NetworkManager.Connection.Active";
inline constexpr char kConnectionInterface[] = "org.freedesktop.NetworkManager.Settings.Connection";

// GetPermissions: may this user change connections that belong to the system?
inline constexpr char kModifySystemPermission[] = "org.freedesktop.NetworkManager.settings.modify.system";

// Device types listed: NM_DEVICE_TYPE_ETHERNET and NM_DEVICE_TYPE_WIFI.
inline constexpr unsigned kEthernet = 1;
inline constexpr unsigned kWifi = 2;

// Update2 flag NM_SETTINGS_UPDATE2_FLAG_TO_DISK: keep the change on disk.
inline constexpr unsigned kUpdateToDisk = 0x1;

}  // namespace kavex::net::networkmanager
