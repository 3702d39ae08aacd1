#pragma once

#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kavex::registry {

// One named value of a key. The name keeps the spelling it was created with;
// the empty name is the key's default value. String types hold UTF-8 bytes
// with their terminating NUL, exactly as they were set.
struct Value
{
    std::string name;
    ValueType type = ValueType::None;
    std::vector<std::uint8_t> data;
};

}  // namespace kavex::registry
