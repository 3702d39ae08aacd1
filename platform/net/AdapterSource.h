#pragma once
// GetAdaptersInfo: the PC's network adapters with their IPv4 addresses. The
// programs ask anew each time; nothing is cached. Safe to call from any thread.

#include "platform/net/AdapterInfo.h"
#include "platform/win32/Win32Types.h"

#include <vector>

namespace kavex::net {

class AdapterSource
{
public:
    virtual ~AdapterSource() = default;

    // ERROR_SUCCESS with the adapters in chain order (possibly none), or a
    // Windows error number, which the callers show; adapters is then empty.
    virtual win32::LONG getAdaptersInfo(std::vector<AdapterInfo>& adapters) const = 0;
};

}  // namespace kavex::net
