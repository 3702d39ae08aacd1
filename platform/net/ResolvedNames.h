/*
 * The bus name, manager object path and two interfaces that ResolvedDns uses to reach
 * systemd-resolved.
 */
#pragma once
// systemd-resolved's D-Bus names.

namespace kavex::net::resolved {

inline constexpr char kService[] = "org.freedesktop.resolve1";
inline constexpr char kManagerPath[] = "/org/freedesktop/resolve1";
inline constexpr char kManagerInterface[] = "org.freedesktop.resolve1.Manager";
inline constexpr char kLinkInterface[] = "org.freedesktop.resolve1.Link";

}  // namespace kavex::net::resolved
