/*
 * Collects subkey names by calling enumKey with increasing indexes until it stops succeeding. It
 * works on a given key, or on one opened for reading just for this call.
 */
#include "platform/registry/SubkeyNames.h"

#include "platform/registry/Store.h"

namespace kavex::registry {

std::vector<std::string> subkeyNames(const Key& key)
{
    std::vector<std::string> names;
    std::string name;
    while (key.enumKey(static_cast<win32::DWORD>(names.size()), name) == win32::ERROR_SUCCESS)
        names.push_back(name);
    return names;
}

std::vector<std::string> subkeyNames(Store& store, RootKey root, std::string_view path)
{
    Key key;
    // Any failure to open, such as a missing key, yields an empty list rather than an error.
    if (store.openKey(root, path, Access::Read, key) != win32::ERROR_SUCCESS)
        return {};
    return subkeyNames(key);
}

}  // namespace kavex::registry
