#pragma once
// The names of a key's subkeys at once, for code that walks a part of the
// registry rather than stepping through Key::enumKey itself.

#include "platform/registry/Key.h"
#include "platform/registry/RegistryTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

class Store;

// In enumeration order; none on a closed key.
std::vector<std::string> subkeyNames(const Key& key);
// None when root\path cannot be opened for reading.
std::vector<std::string> subkeyNames(Store& store, RootKey root, std::string_view path);

}  // namespace kavex::registry
