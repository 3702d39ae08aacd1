#pragma once
// What `Spoolkit --help` prints.

#include <string>

namespace kavex::spoolkit {

std::string programHelp();

}  // namespace kavex::spoolkit
