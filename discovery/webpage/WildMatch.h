#pragma once

#include <string_view>

namespace kavex::discovery {

// True when pattern covers the whole of text. "*" stands for any run of
// characters, including none; every other character must equal the text's
// character at that place, case included. An empty pattern matches only an
// empty text. Runs of stars cost no more than one star.
bool WildMatch(std::string_view pattern, std::string_view text);

}  // namespace kavex::discovery
