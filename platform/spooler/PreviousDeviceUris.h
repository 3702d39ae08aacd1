#pragma once
// Where each CUPS queue printed before the spooler first moved it, so that a
// user can put it back (the README says how): one string value per queue,
// named after it, under a key of the caller's in HKEY_LOCAL_MACHINE.

#include "platform/registry/Store.h"
#include "platform/win32/Win32Types.h"

#include <string>
#include <string_view>

namespace kavex::spooler {

class PreviousDeviceUris
{
public:
    // key: "" keeps nothing.
    PreviousDeviceUris(registry::Store& store, std::string key);

    // Keeps uri for the queue unless a URI is kept for it already: the first
    // one is where it printed before the suite touched it.
    win32::LONG keep(std::string_view queue, std::string_view uri);

private:
    registry::Store& m_store;
    std::string m_key;
};

}  // namespace kavex::spooler
