#pragma once
// An open registry key (Windows' HKEY), from Store::openKey or createKey.
// Closing is close() or destruction. The calls follow the Windows registry
// functions and return their error numbers; see Store.h for strings, names
// and read-only hives.

#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

class Hive;
class Store;

class Key
{
public:
    Key() = default;
    ~Key() = default;
    Key(Key&& other) noexcept;
    Key& operator=(Key&& other) noexcept;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    bool isOpen() const { return m_store != nullptr; }
    void close();

    // Every call on a closed key returns ERROR_INVALID_HANDLE; on a key that
    // was deleted meanwhile ERROR_KEY_DELETED. The empty name is the default
    // value (@ in the files).

    // --- Subkeys, relative to this key (RegOpenKeyEx, RegCreateKeyEx) ---
    win32::LONG openKey(std::string_view subKey, Access access, Key& out) const;
    win32::LONG createKey(std::string_view subKey, Key& out, bool* created = nullptr) const;

    // --- Reading (ERROR_FILE_NOT_FOUND when the value is missing) ---
    // RegQueryValueEx: the stored bytes; type and data may each be nullptr.
    win32::LONG queryValue(std::string_view name, ValueType* type, std::vector<std::uint8_t>* data) const;
    // The same into a caller's buffer with Windows' size rules: *size is the
    // buffer's size on entry and the data's size on return; a buffer too small
    // gives ERROR_MORE_DATA (nothing copied), a null buffer only the size.
    win32::LONG queryValue(std::string_view name, ValueType* type, std::uint8_t* buffer, win32::DWORD* size) const;

    // Typed reads. A value of another type gives ERROR_INVALID_DATA; type
    // (may be nullptr) receives the type found either way. out is changed only
    // on success. bufferSize, where given, is the byte size of the buffer the
    // caller would read into (terminating NULs included): larger data gives
    // ERROR_MORE_DATA, as a Windows call with a 260-byte buffer does.
    //
    // REG_SZ or REG_EXPAND_SZ (not expanded), up to the first NUL.
    win32::LONG queryString(std::string_view name, std::string& out, ValueType* type = nullptr) const;
    win32::LONG queryString(std::string_view name, std::size_t bufferSize, std::string& out,
                            ValueType* type = nullptr) const;
    // REG_DWORD of exactly four bytes.
    win32::LONG queryDword(std::string_view name, std::uint32_t& out, ValueType* type = nullptr) const;
    // REG_MULTI_SZ: the strings up to the first empty one (zero padding ends the list).
    win32::LONG queryMultiString(std::string_view name, std::vector<std::string>& out,
                                 ValueType* type = nullptr) const;
    win32::LONG queryMultiString(std::string_view name, std::size_t bufferSize, std::vector<std::string>& out,
                                 ValueType* type = nullptr) const;

    // --- Writing (ERROR_ACCESS_DENIED on a key opened for Read or a read-only hive) ---
    // RegSetValueEx: stores exactly these bytes under this type.
    win32::LONG setValue(std::string_view name, ValueType type, std::span<const std::uint8_t> data);
    // Strings get their terminating NUL appended.
    win32::LONG setString(std::string_view name, std::string_view value);
    win32::LONG setExpandString(std::string_view name, std::string_view value);
    win32::LONG setDword(std::string_view name, std::uint32_t value);
    // Each string NUL-terminated, then one more NUL (two NULs for no string).
    // ERROR_INVALID_PARAMETER for an empty string or one holding a NUL: it
    // would end the list early for every reader.
    win32::LONG setMultiString(std::string_view name, const std::vector<std::string>& values);
    win32::LONG setBinary(std::string_view name, std::span<const std::uint8_t> data);
    // RegDeleteValue: ERROR_FILE_NOT_FOUND when missing.
    win32::LONG deleteValue(std::string_view name);

    // --- Enumeration: ERROR_NO_MORE_ITEMS past the end ---
    win32::LONG enumKey(win32::DWORD index, std::string& name) const;
    win32::LONG enumValue(win32::DWORD index, std::string& name, ValueType* type = nullptr,
                          std::vector<std::uint8_t>* data = nullptr) const;

private:
    friend class Store;

    bool isRoot() const { return m_path.size() == m_rootDepth; }

    Store* m_store = nullptr;
    Hive* m_hive = nullptr;
    std::vector<std::string> m_path;  // from the hive's root
    std::size_t m_rootDepth = 0;      // ClassesRoot's keys start below Software\Classes
    Access m_access = Access::Read;
};

}  // namespace kavex::registry
