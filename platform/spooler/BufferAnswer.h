#pragma once
// How a backend answers a call under the two-call rule of Spooler.h, once it
// has the records in hand.

#include "platform/spooler/SpoolerTypes.h"

#include <vector>

namespace kavex::spooler {

// An enumeration: nothing to list succeeds even without a buffer.
template <class Record>
win32::LONG answerList(const std::vector<Record>& all, win32::DWORD bufferSize, win32::DWORD& needed,
                       std::vector<Record>* out)
{
    needed = bufferBytes(all);
    if (all.empty()) {
        if (out != nullptr)
            out->clear();
        return win32::ERROR_SUCCESS;
    }
    if (out == nullptr || bufferSize < needed)
        return win32::ERROR_INSUFFICIENT_BUFFER;
    *out = all;
    return win32::ERROR_SUCCESS;
}

// One record (GetPrinter): a call without a buffer never succeeds.
template <class Record>
win32::LONG answerRecord(const Record& record, win32::DWORD bufferSize, win32::DWORD& needed, Record* out)
{
    needed = bufferBytes(record);
    if (out == nullptr || bufferSize < needed)
        return win32::ERROR_INSUFFICIENT_BUFFER;
    *out = record;
    return win32::ERROR_SUCCESS;
}

inline PrinterInfo5 levelFive(const PrinterInfo2& printer, win32::DWORD notSelectedTimeout = 15000,
                              win32::DWORD retryTimeout = 45000)
{
    return {printer.pPrinterName, printer.pPortName, printer.Attributes, notSelectedTimeout, retryTimeout};
}

}  // namespace kavex::spooler
