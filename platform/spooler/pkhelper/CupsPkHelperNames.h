#pragma once
// The names cups-pk-helper's mechanism has on the system bus, and how long
// a call may wait for it: polkit asks the user for a password first.

namespace kavex::spooler::pkhelper {

inline constexpr char kService[] = "org.opensuse.CupsPkHelper.Mechanism";
inline constexpr char kPath[] = "/";
inline constexpr char kInterface[] = "org.opensuse.CupsPkHelper.Mechanism";

// PrinterSetDevice(s printer, s device_uri) -> s error, "" when done.
inline constexpr char kPrinterSetDevice[] = "PrinterSetDevice";

// The error of a call that polkit did not authorise.
inline constexpr char kNotPrivileged[] = "org.opensuse.CupsPkHelper.Mechanism.NotPrivileged";

// The bus's errors for a mechanism that is not there for us: neither running
// nor activatable, without the method, or closed to us by the bus's policy.
inline constexpr const char* kNotThereErrors[] = {
    "org.freedesktop.DBus.Error.ServiceUnknown",
    "org.freedesktop.DBus.Error.NameHasNoOwner",
    "org.freedesktop.DBus.Error.UnknownMethod",
    "org.freedesktop.DBus.Error.AccessDenied",
};
// The prefix of the bus's other errors: no answer in time, a lost connection.
inline constexpr char kBusErrorPrefix[] = "org.freedesktop.DBus.Error.";

// Long enough for a user to read polkit's dialog and type a password.
inline constexpr int kCallTimeoutMilliseconds = 120000;

}  // namespace kavex::spooler::pkhelper
