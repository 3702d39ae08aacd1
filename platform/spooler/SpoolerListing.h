#pragma once
// The two-call rule of Spooler.h done once: a sizing call, then a call with
// the size it asked for. Callers show their own messages for each outcome.

#include "platform/spooler/Spooler.h"

#include <vector>

namespace kavex::spooler {

enum class TwoCallOutcome {
    Done,
    NothingToReturn,  // the sizing call succeeded: no records
    SizingFailed,     // the sizing call failed with other than ERROR_INSUFFICIENT_BUFFER
    CallFailed,       // the call with the buffer failed
};

template <class Result>
struct TwoCallResult
{
    TwoCallOutcome outcome = TwoCallOutcome::NothingToReturn;
    win32::LONG error = win32::ERROR_SUCCESS;
    Result value{};
};

// call(bufferSize, needed, Result* out) as the Spooler methods take them.
template <class Result, class Call>
TwoCallResult<Result> callTwice(Call call)
{
    TwoCallResult<Result> result;
    win32::DWORD needed = 0;
    result.error = call(0, needed, static_cast<Result*>(nullptr));
    if (result.error == win32::ERROR_SUCCESS) {
        result.outcome = TwoCallOutcome::NothingToReturn;
        return result;
    }
    if (result.error != win32::ERROR_INSUFFICIENT_BUFFER) {
        result.outcome = TwoCallOutcome::SizingFailed;
        return result;
    }
    result.error = call(needed, needed, &result.value);
    result.outcome = result.error == win32::ERROR_SUCCESS ? TwoCallOutcome::Done : TwoCallOutcome::CallFailed;
    if (result.outcome != TwoCallOutcome::Done)
        result.value = Result{};
    return result;
}

// EnumPrinters(PRINTER_ENUM_LOCAL, NULL, 2, ...).
inline TwoCallResult<std::vector<PrinterInfo2>> listLocalPrinters(Spooler& spooler)
{
    return callTwice<std::vector<PrinterInfo2>>([&](win32::DWORD size, win32::DWORD& needed, auto* out) {
        return spooler.enumPrinters(PRINTER_ENUM_LOCAL, size, needed, out);
    });
}

inline TwoCallResult<std::vector<MonitorInfo1>> listMonitors(Spooler& spooler)
{
    return callTwice<std::vector<MonitorInfo1>>(
        [&](win32::DWORD size, win32::DWORD& needed, auto* out) { return spooler.enumMonitors(size, needed, out); });
}

inline TwoCallResult<std::vector<PortInfo2>> listPorts(Spooler& spooler)
{
    return callTwice<std::vector<PortInfo2>>(
        [&](win32::DWORD size, win32::DWORD& needed, auto* out) { return spooler.enumPorts(size, needed, out); });
}

// GetPrinter at level 2 or 5 (Record PrinterInfo2 or PrinterInfo5).
template <class Record>
TwoCallResult<Record> readPrinter(Spooler& spooler, PrinterHandle handle)
{
    return callTwice<Record>([&](win32::DWORD size, win32::DWORD& needed, Record* out) {
        return spooler.getPrinter(handle, size, needed, out);
    });
}

}  // namespace kavex::spooler
