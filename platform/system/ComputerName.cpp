/*
 * Turns the host name from gethostname into a Windows-style computer name: the part before the
 * first full stop, cut to MAX_COMPUTERNAME_LENGTH characters.
 */
#include "platform/system/ComputerName.h"

#include <climits>

#include <unistd.h>

namespace kavex::system {

std::string computerNameFromHostName(std::string_view hostName)
{
    hostName = hostName.substr(0, hostName.find('.'));
    return std::string(hostName.substr(0, MAX_COMPUTERNAME_LENGTH));
}

std::string hostComputerName()
{
    char hostName[HOST_NAME_MAX + 1] = {};
    // One byte is held back from gethostname, so the zeroed buffer keeps a terminator even when
    // the name fills the space given.
    if (::gethostname(hostName, sizeof hostName - 1) != 0)
        return {};
    return computerNameFromHostName(hostName);
}

}  // namespace kavex::system
