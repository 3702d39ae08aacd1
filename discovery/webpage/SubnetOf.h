#pragma once

#include <string>
#include <string_view>

namespace kavex::discovery {

// The subnet of address within mask as dotted text: octet k is a_k AND m_k,
// with the pieces read as BroadcastOf reads them.
// "192.168.1.23" with "255.255.255.0" gives "192.168.1.0".
std::string SubnetOf(std::string_view address, std::string_view mask);

}  // namespace kavex::discovery
