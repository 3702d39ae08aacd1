#pragma once
// What `discovery --help` prints.

#include <string>

namespace kavex::discovery {

std::string programHelp();

}  // namespace kavex::discovery
