#pragma once
// What GetAdaptersInfo tells about one network adapter: the fields the
// programs read, in the order Windows chains them.

#include "platform/win32/Win32Types.h"

#include <string>
#include <vector>

namespace kavex::net {

// One entry of an adapter's address list, both in dotted decimal.
struct IpAddressString
{
    std::string address;
    std::string mask;

    bool operator==(const IpAddressString&) const = default;
};

struct AdapterInfo
{
    std::string adapterName;  // the system's name of the interface ("eth0")
    std::string description;  // what the user calls it
    win32::DWORD index = 0;   // the interface index
    // Never empty: an adapter without an IPv4 address has one entry
    // "0.0.0.0" / "0.0.0.0", as Windows reports it.
    std::vector<IpAddressString> ipAddressList;

    bool operator==(const AdapterInfo&) const = default;
};

}  // namespace kavex::net
