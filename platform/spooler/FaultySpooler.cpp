/*
 * Wraps another Spooler and, for each call point, first counts the call and then either returns a
 * queued error or forwards to the inner spooler. failNext fills m_failures, injected consumes one
 * error per call, and pass joins the two for each forwarding method. Methods with a buffer pick
 * the sizing point when their buffer pointer is null. defaultPrinter and describePrinters forward
 * directly, with no count and no way to fail them.
 */
#include "platform/spooler/FaultySpooler.h"

namespace kavex::spooler {
namespace {

SpoolerCall sizingOr(bool sizing, SpoolerCall sizingCall, SpoolerCall call)
{
    // The first call of the two-call rule passes no buffer, so a null buffer selects the sizing
    // point.
    return sizing ? sizingCall : call;
}

}  // namespace

FaultySpooler::FaultySpooler(Spooler& inner)
    : m_inner(inner)
{
}

void FaultySpooler::failNext(SpoolerCall call, win32::LONG error, int times)
{
    // operator[] creates the queue on first use.
    auto& queue = m_failures[call];
    // New errors go in front and injected takes from the back, so failures queued earlier fire
    // first. After failNext(X, A) and then failNext(X, B, 2), the queue is [B, B, A], and the next
    // three calls fail with A, B, B.
    queue.insert(queue.begin(), static_cast<std::size_t>(times), error);
}

int FaultySpooler::calls(SpoolerCall call) const
{
    // find rather than operator[] keeps this const and gives 0 for a call never made.
    const auto found = m_calls.find(call);
    return found == m_calls.end() ? 0 : found->second;
}

bool FaultySpooler::injected(SpoolerCall call, win32::LONG& error)
{
    // Counted before the queue is checked, so failed calls count too.
    ++m_calls[call];
    auto& queue = m_failures[call];
    if (queue.empty())
        return false;
    error = queue.back();
    queue.pop_back();
    return true;
}

template <class Call>
win32::LONG FaultySpooler::pass(SpoolerCall call, Call&& forward)
{
    win32::LONG error = win32::ERROR_SUCCESS;
    // error is read only when a failure was injected. A failure of ERROR_SUCCESS returns success
    // without the inner call, leaving needed and the records as the caller set them.
    return injected(call, error) ? error : forward();
}

win32::LONG FaultySpooler::enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                        std::vector<PrinterInfo2>* records)
{
    return pass(sizingOr(records == nullptr, SpoolerCall::EnumPrintersSizing, SpoolerCall::EnumPrinters),
                [&] { return m_inner.enumPrinters(flags, bufferSize, needed, records); });
}

win32::LONG FaultySpooler::enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                        std::vector<PrinterInfo5>* records)
{
    return pass(sizingOr(records == nullptr, SpoolerCall::EnumPrintersSizing, SpoolerCall::EnumPrinters),
                [&] { return m_inner.enumPrinters(flags, bufferSize, needed, records); });
}

win32::LONG FaultySpooler::openPrinter(std::string_view name, const PrinterDefaults* defaults, PrinterHandle& handle)
{
    // Zeroed so an injected failure never leaves a stale handle.
    handle = 0;
    return pass(SpoolerCall::OpenPrinter, [&] { return m_inner.openPrinter(name, defaults, handle); });
}

win32::LONG FaultySpooler::getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                      PrinterInfo2* record)
{
    return pass(sizingOr(record == nullptr, SpoolerCall::GetPrinterSizing, SpoolerCall::GetPrinter),
                [&] { return m_inner.getPrinter(handle, bufferSize, needed, record); });
}

win32::LONG FaultySpooler::getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                      PrinterInfo5* record)
{
    return pass(sizingOr(record == nullptr, SpoolerCall::GetPrinterSizing, SpoolerCall::GetPrinter),
                [&] { return m_inner.getPrinter(handle, bufferSize, needed, record); });
}

win32::LONG FaultySpooler::setPrinter(PrinterHandle handle, const PrinterInfo2& record)
{
    return pass(SpoolerCall::SetPrinter, [&] { return m_inner.setPrinter(handle, record); });
}

win32::LONG FaultySpooler::setPrinter(PrinterHandle handle, const PrinterInfo5& record)
{
    return pass(SpoolerCall::SetPrinter, [&] { return m_inner.setPrinter(handle, record); });
}

win32::LONG FaultySpooler::closePrinter(PrinterHandle handle)
{
    // A failed close must still release the inner handle, or it would leak.
    win32::LONG error = win32::ERROR_SUCCESS;
    // The failure is taken before the inner close, so the call is counted and the queue consumed
    // whatever the inner close returns.
    const bool fail = injected(SpoolerCall::ClosePrinter, error);
    const win32::LONG closed = m_inner.closePrinter(handle);
    return fail ? error : closed;
}

win32::LONG FaultySpooler::enumMonitors(win32::DWORD bufferSize, win32::DWORD& needed,
                                        std::vector<MonitorInfo1>* records)
{
    return pass(sizingOr(records == nullptr, SpoolerCall::EnumMonitorsSizing, SpoolerCall::EnumMonitors),
                [&] { return m_inner.enumMonitors(bufferSize, needed, records); });
}

win32::LONG FaultySpooler::addMonitor(const MonitorInfo2& monitor)
{
    return pass(SpoolerCall::AddMonitor, [&] { return m_inner.addMonitor(monitor); });
}

win32::LONG FaultySpooler::deleteMonitor(std::string_view environment, std::string_view name)
{
    return pass(SpoolerCall::DeleteMonitor, [&] { return m_inner.deleteMonitor(environment, name); });
}

win32::LONG FaultySpooler::enumPorts(win32::DWORD bufferSize, win32::DWORD& needed, std::vector<PortInfo2>* records)
{
    return pass(sizingOr(records == nullptr, SpoolerCall::EnumPortsSizing, SpoolerCall::EnumPorts),
                [&] { return m_inner.enumPorts(bufferSize, needed, records); });
}

win32::LONG FaultySpooler::addPort(std::string_view monitorName, AddPortPrompt& prompt)
{
    return pass(SpoolerCall::AddPort, [&] { return m_inner.addPort(monitorName, prompt); });
}

win32::LONG FaultySpooler::setDefaultPrinter(std::string_view name)
{
    return pass(SpoolerCall::SetDefaultPrinter, [&] { return m_inner.setDefaultPrinter(name); });
}

std::string FaultySpooler::defaultPrinter()
{
    return m_inner.defaultPrinter();
}

std::vector<PrinterDescription> FaultySpooler::describePrinters(const std::vector<PrinterInfo2>& printers)
{
    return m_inner.describePrinters(printers);
}

win32::LONG FaultySpooler::printDocument(std::string_view printer, const std::filesystem::path& pdf,
                                         std::string_view title, int copies)
{
    return pass(SpoolerCall::PrintDocument, [&] { return m_inner.printDocument(printer, pdf, title, copies); });
}

}  // namespace kavex::spooler
