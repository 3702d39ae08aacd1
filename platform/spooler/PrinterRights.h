#pragma once
// A service that changes a CUPS queue for a user whose own request the
// server refused, once the user has shown the right to administer printers
// to it (cups-pk-helper, which asks through polkit). CupsSpooler asks it
// before it falls back to the server's password prompt.

#include "platform/win32/Win32Types.h"

#include <string_view>

namespace kavex::spooler {

class PrinterRights
{
public:
    virtual ~PrinterRights() = default;

    // Sets the queue's device URI and nothing else, so it keeps its driver:
    //   ERROR_SUCCESS          the queue prints to deviceUri now
    //   ERROR_ACCESS_DENIED    the right was not given (refused or cancelled)
    //   ERROR_NOT_SUPPORTED    the service is not at hand on this machine
    //   other errors           the service or the server failed the change
    virtual win32::LONG setDeviceUri(std::string_view queue, std::string_view deviceUri) = 0;
};

}  // namespace kavex::spooler
