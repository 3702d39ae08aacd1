#pragma once

#include <filesystem>
#include <string>

namespace kavex::registry {

// A hive file that cannot be used: it does not parse (line is where, 1-based)
// or cannot be read at all (line 0). The store keeps such a hive read-only and
// never writes over its file.
struct HiveProblem
{
    std::filesystem::path file;
    int line = 0;
    std::string reason;
};

}  // namespace kavex::registry
