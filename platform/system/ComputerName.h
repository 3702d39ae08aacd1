#pragma once
// GetComputerName: the NetBIOS name Windows gives, at most 15 characters.

#include <string>
#include <string_view>

namespace kavex::system {

inline constexpr std::size_t MAX_COMPUTERNAME_LENGTH = 15;

// The host name's first label, cut to 15 characters as Windows derives its
// computer name; the case is kept, so the user recognises the name.
std::string computerNameFromHostName(std::string_view hostName);

// From gethostname(); empty when the system does not tell.
std::string hostComputerName();

}  // namespace kavex::system
