#pragma once
// The GUI toolkit's registry object over a Store: one current key at a time,
// opened by a path that starts with a backslash (from the root) or not
// (below the current key when one is open, else from the root).
//
// As the toolkit does:
//   - openKey opens for full access and creates the key when canCreate;
//     openKeyReadOnly opens for reading; both return false on failure and
//     leave the previous key open;
//   - readString gives "" for a missing value (or with no key open) and
//     throws RegistryError "Invalid data type for 'Name'" for a value that is
//     not REG_SZ or REG_EXPAND_SZ;
//   - readInteger throws "Failed to get data for 'Name'" for a missing value
//     and "Invalid data type for 'Name'" for one that is not a four-byte
//     REG_DWORD;
//   - every write that fails (no key open, key opened read-only, read-only
//     hive, disk error) throws "Failed to set data for 'Name'".

#include "platform/registry/Key.h"
#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

class Store;

class RegistryObject
{
public:
    // The root starts as CurrentUser.
    explicit RegistryObject(Store& store);

    RootKey rootKey() const { return m_root; }
    // Closes the current key.
    void rootKey(RootKey root);

    bool openKey(std::string_view path, bool canCreate);
    bool openKeyReadOnly(std::string_view path);
    void closeKey();
    // The current key's path from the root, "" when none is open.
    const std::string& currentPath() const { return m_currentPath; }

    // Does not change the current key.
    bool keyExists(std::string_view path);
    bool valueExists(std::string_view name);
    std::vector<std::string> getKeyNames();
    std::vector<std::string> getValueNames();

    std::string readString(std::string_view name);
    std::int32_t readInteger(std::string_view name);
    void writeString(std::string_view name, std::string_view value);
    void writeExpandString(std::string_view name, std::string_view value);
    void writeInteger(std::string_view name, std::int32_t value);
    bool deleteValue(std::string_view name);

private:
    enum class OpenMode { Read, Write, Create };
    win32::LONG openPath(std::string_view path, OpenMode mode, Key& out, std::string& fullPath);
    bool changeKey(std::string_view path, OpenMode mode);
    void checkWrite(std::string_view name, win32::LONG result);

    Store& m_store;
    RootKey m_root = RootKey::CurrentUser;
    Key m_current;
    std::string m_currentPath;
};

}  // namespace kavex::registry
