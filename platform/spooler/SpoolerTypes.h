#pragma once
// The spooler's records and numbers as the programs use them: the fields of
// PRINTER_INFO_2, PRINTER_INFO_5, MONITOR_INFO_1/2 and PORT_INFO_2 that the
// callers read or write, with the flags and error numbers they compare.

#include "platform/win32/Win32Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::spooler {

// The monitor of the ports that print to a device's raw TCP port.
inline constexpr std::string_view kStandardTcpIpPortMonitorName = "Standard TCP/IP Port";

inline constexpr win32::DWORD PRINTER_ENUM_LOCAL = 0x2;

inline constexpr win32::DWORD PRINTER_ACCESS_ADMINISTER = 0x4;
inline constexpr win32::DWORD PRINTER_ACCESS_USE = 0x8;

inline constexpr win32::DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x4;

// PrinterInfo2::Status: the printer holds its jobs, or takes no new ones.
inline constexpr win32::DWORD PRINTER_STATUS_PAUSED = 0x1;
inline constexpr win32::DWORD PRINTER_STATUS_NOT_AVAILABLE = 0x1000;

inline constexpr win32::LONG ERROR_NOT_SUPPORTED = 50;
inline constexpr win32::LONG ERROR_CANTWRITE = 1013;
inline constexpr win32::LONG ERROR_CANCELLED = 1223;
inline constexpr win32::LONG ERROR_UNKNOWN_PORT = 1796;
inline constexpr win32::LONG ERROR_INVALID_PRINTER_NAME = 1801;
inline constexpr win32::LONG ERROR_INVALID_ENVIRONMENT = 1805;
inline constexpr win32::LONG ERROR_INVALID_LEVEL = 124;
inline constexpr win32::LONG ERROR_UNKNOWN_PRINT_MONITOR = 3000;
inline constexpr win32::LONG ERROR_PRINT_MONITOR_ALREADY_INSTALLED = 3006;
inline constexpr win32::LONG ERROR_PRINT_MONITOR_IN_USE = 3008;
// The print server does not answer (Windows: the spooler service is not running).
inline constexpr win32::LONG RPC_S_SERVER_UNAVAILABLE = 1722;

struct PrinterInfo2
{
    std::string pPrinterName;
    std::string pShareName;
    std::string pPortName;
    std::string pDriverName;
    std::string pComment;
    std::string pLocation;
    // nullopt is Windows' NULL pointer: a write then leaves the printer's
    // security settings as they are.
    std::optional<std::vector<std::uint8_t>> pSecurityDescriptor;
    win32::DWORD Attributes = 0;
    win32::DWORD Priority = 1;
    win32::DWORD Status = 0;

    bool operator==(const PrinterInfo2&) const = default;
};

struct PrinterInfo5
{
    std::string pPrinterName;
    std::string pPortName;
    win32::DWORD Attributes = 0;
    win32::DWORD DeviceNotSelectedTimeout = 15000;
    win32::DWORD TransmissionRetryTimeout = 45000;

    bool operator==(const PrinterInfo5&) const = default;
};

// How the user and the wizard know a printer beside its name
// (Spooler::describePrinters).
struct PrinterDescription
{
    std::string shownName;   // what a list of printers shows
    std::string modelName;   // the text its make and model are read from
    bool isVirtual = false;  // writes files (a PDF writer) instead of printing

    bool operator==(const PrinterDescription&) const = default;
};

// PRINTER_DEFAULTS without data type and device mode, which no caller sets.
struct PrinterDefaults
{
    win32::DWORD DesiredAccess = PRINTER_ACCESS_USE;
};

struct MonitorInfo1
{
    std::string pName;
    bool operator==(const MonitorInfo1&) const = default;
};

struct MonitorInfo2
{
    std::string pName;
    std::string pEnvironment;
    std::string pDLLName;
};

struct PortInfo2
{
    std::string pPortName;
    std::string pMonitorName;
    std::string pDescription;
    bool operator==(const PortInfo2&) const = default;
};

// What a record occupies in a caller's buffer: the fixed part of the 32-bit
// Windows structure and its strings (with their NULs) behind it. The sizing
// calls report the sum over the records they would return.
win32::DWORD bufferBytes(const PrinterInfo2& record);
win32::DWORD bufferBytes(const PrinterInfo5& record);
win32::DWORD bufferBytes(const MonitorInfo1& record);
win32::DWORD bufferBytes(const PortInfo2& record);

template <class Record>
win32::DWORD bufferBytes(const std::vector<Record>& records)
{
    win32::DWORD total = 0;
    for (const Record& record : records)
        total += bufferBytes(record);
    return total;
}

}  // namespace kavex::spooler
