#pragma once
// The process environment as the system layer reads it. Passed in, so a test
// decides what the locale and the temporary folder are.

#include <cstdlib>
#include <functional>

namespace kavex::system {

// The value of a variable, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

inline EnvironmentLookup processEnvironment()
{
    return [](const char* name) -> const char* { return std::getenv(name); };
}

}  // namespace kavex::system
