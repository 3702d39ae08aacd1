/*
 * Computes how many bytes each spooler record takes in a caller's buffer, so the sizing calls can
 * report the total. Each record counts a fixed part plus every string with its closing NUL. A
 * PORT_INFO_2 named "LPT1:" (5) under "Local Port" (10) with an empty description takes 20 + 6 +
 * 11 + 1 = 38 bytes.
 */
#include "platform/spooler/SpoolerTypes.h"

namespace kavex::spooler {
namespace {

win32::DWORD stringBytes(const std::string& text)
{
    // One byte per char plus the NUL, so "" still takes 1 byte.
    return static_cast<win32::DWORD>(text.size() + 1);
}

}  // namespace

win32::DWORD bufferBytes(const PrinterInfo2& record)
{
    // The descriptor's bytes are counted only when one is present; nullopt adds 0.
    const win32::DWORD securityBytes =
        record.pSecurityDescriptor ? static_cast<win32::DWORD>(record.pSecurityDescriptor->size()) : 0;
    return 84 + stringBytes(record.pPrinterName) + stringBytes(record.pShareName) + stringBytes(record.pPortName) +
           stringBytes(record.pDriverName) + stringBytes(record.pComment) + stringBytes(record.pLocation) +
           securityBytes;
}

win32::DWORD bufferBytes(const PrinterInfo5& record)
{
    return 20 + stringBytes(record.pPrinterName) + stringBytes(record.pPortName);
}

win32::DWORD bufferBytes(const MonitorInfo1& record)
{
    return 4 + stringBytes(record.pName);
}

win32::DWORD bufferBytes(const PortInfo2& record)
{
    return 20 + stringBytes(record.pPortName) + stringBytes(record.pMonitorName) + stringBytes(record.pDescription);
}

}  // namespace kavex::spooler
