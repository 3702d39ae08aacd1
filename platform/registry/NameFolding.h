#pragma once
// Key and value names compare without regard to case: two names are the same
// when their folded forms are equal.

#include <string>
#include <string_view>

namespace kavex::registry {

// Upper case by Unicode's simple (one to one) mapping, as Windows compares
// names. The mapping comes from glibc's C.UTF-8 locale, used through its own
// locale object so that the program's locale settings never change it. Bytes
// that are not UTF-8 stay as they are.
std::string foldName(std::string_view name);

}  // namespace kavex::registry
