#pragma once
// The IPP requests the CUPS backend sends, each on a connection of its own,
// answered in the spooler's error numbers:
//
//   the server cannot be reached or does not answer  RPC_S_SERVER_UNAVAILABLE
//   "Forbidden", "Unauthorized" (no rights)          ERROR_ACCESS_DENIED
//   no such queue, or a name no queue can have       ERROR_INVALID_PRINTER_NAME
//   a device URI the server refuses                  ERROR_UNKNOWN_PORT
//   any other refusal                                ERROR_GEN_FAILURE
//
// No request asks for a password: one that needs it fails as access denied,
// and a program without a terminal never waits for an answer that cannot
// come. For that, libcups's password callback of the calling thread is
// replaced. Nothing here asks the server for devices, whose backends would
// search the network.

#include "platform/spooler/CupsQueue.h"
#include "platform/win32/Win32Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavex::spooler {

class CupsClient
{
public:
    // server: a Unix socket path or "host[:port]"; "" is the server libcups is
    // configured with (CUPS_SERVER, client.conf, the local socket).
    explicit CupsClient(std::string server);

    // True when the server answers a request within about a second.
    bool answers() const;

    // The printers of the server: local queues, no classes.
    win32::LONG queues(std::vector<CupsQueue>& out) const;
    win32::LONG queue(std::string_view name, CupsQueue& out) const;
    // CUPS-Add-Modify-Printer with the change's attributes only.
    win32::LONG changeQueue(std::string_view name, const CupsQueueChange& change) const;
    // "" when the server has no default queue.
    win32::LONG defaultQueue(std::string& name) const;
    win32::LONG setDefaultQueue(std::string_view name) const;

private:
    std::string m_server;
};

}  // namespace kavex::spooler
