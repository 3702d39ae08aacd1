#pragma once
// The IPP requests the CUPS backend sends, each on a connection of its own,
// answered in the spooler's error numbers:
//
//   the server cannot be reached or does not answer  RPC_S_SERVER_UNAVAILABLE
//   "Forbidden", "Unauthorized" (no rights)          ERROR_ACCESS_DENIED
//   the user cancelled the password prompt           ERROR_CANCELLED
//   no such queue, or a name no queue can have       ERROR_INVALID_PRINTER_NAME
//   a device URI the server refuses                  ERROR_UNKNOWN_PORT
//   any other refusal                                ERROR_GEN_FAILURE
//
// Only a change given a PasswordPrompt asks for a password: any other request
// that needs one fails as access denied, and a program without a terminal
// never waits for an answer that cannot come. For that, libcups's password
// callback of the calling thread is replaced. Nothing here asks the server
// for devices, whose backends would search the network.

#include "platform/spooler/CupsQueue.h"
#include "platform/spooler/PasswordPrompt.h"
#include "platform/win32/Win32Types.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::spooler {

// Who a change is sent as when the user's own request was refused: an
// administrator whose password the prompt asks for when the server wants it.
struct AdministratorRequest
{
    PasswordPrompt* prompt = nullptr;
    std::string administrator;
};

class CupsClient
{
public:
    // server: a Unix socket path or "host[:port]"; "" is the server libcups is
    // configured with (CUPS_SERVER, client.conf, the local socket).
    explicit CupsClient(std::string server);

    // The printers of the server: local queues, no classes.
    win32::LONG queues(std::vector<CupsQueue>& out) const;
    win32::LONG queue(std::string_view name, CupsQueue& out) const;
    // CUPS-Add-Modify-Printer with the change's attributes only, as the user,
    // or as the administrator of the request.
    win32::LONG changeQueue(std::string_view name, const CupsQueueChange& change) const;
    win32::LONG changeQueue(std::string_view name, const CupsQueueChange& change,
                            const AdministratorRequest& administrator) const;
    // The server's default queue; "" when it has none.
    win32::LONG defaultQueue(std::string& name) const;
    win32::LONG setDefaultQueue(std::string_view name) const;
    // The user's default queue as the user's programs see it ($LPDEST,
    // $PRINTER, ~/.cups/lpoptions, then the server's), and the user's own
    // choice of it, written where lpoptions -d writes it. Root has none of
    // its own: for root these write the server-wide options file.
    win32::LONG userDefaultQueue(std::string& name) const;
    win32::LONG setUserDefaultQueue(std::string_view name) const;
    // Print-Job with the file, copies times on A4 paper.
    win32::LONG printFile(std::string_view queue, const std::filesystem::path& file, std::string_view title,
                          int copies) const;

private:
    std::string m_server;
};

}  // namespace kavex::spooler
