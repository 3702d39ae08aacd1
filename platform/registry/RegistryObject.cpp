/*
 * Implements the toolkit-style registry object, which holds one current Key and its path from the
 * root; every read and write goes to that key. openPath resolves a path either relative to the
 * current key or from m_root, and opens it through that Key or through the Store. changeKey
 * replaces the current key only when the open succeeds. Reads and writes turn Windows error codes
 * into RegistryError carrying the toolkit's message texts.
 */
#include "platform/registry/RegistryObject.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/Store.h"
#include "platform/registry/SubkeyNames.h"

namespace kavex::registry {

namespace {

std::string quotedName(std::string_view name)
{
    return "'" + std::string(name) + "'";
}

}  // namespace

RegistryObject::RegistryObject(Store& store)
    : m_store(store)
{
}

void RegistryObject::rootKey(RootKey root)
{
    // Closing here keeps the current key and its path from belonging to a root other than m_root.
    m_root = root;
    closeKey();
}

void RegistryObject::closeKey()
{
    m_current.close();
    m_currentPath.clear();
}

win32::LONG RegistryObject::openPath(std::string_view path, OpenMode mode, Key& out, std::string& fullPath)
{
    // A leading backslash forces resolution from the root even while a key is open. Only one
    // backslash is stripped.
    const bool absolute = path.starts_with('\\');
    if (absolute)
        path.remove_prefix(1);
    const bool relative = !absolute && m_current.isOpen();
    // fullPath becomes currentPath. For a relative open it is the current path and path joined by
    // a backslash; for example, Software\App and Sub give Software\App\Sub. An empty path adds no
    // separator.
    fullPath = relative ? m_currentPath : std::string();
    if (!fullPath.empty() && !path.empty())
        fullPath += '\\';
    fullPath += path;
    // Create ignores this value and goes through createKey, which gives write access.
    const Access access = mode == OpenMode::Read ? Access::Read : Access::Write;
    if (relative)
        return mode == OpenMode::Create ? m_current.createKey(path, out) : m_current.openKey(path, access, out);
    return mode == OpenMode::Create ? m_store.createKey(m_root, path, out) : m_store.openKey(m_root, path, access, out);
}

bool RegistryObject::changeKey(std::string_view path, OpenMode mode)
{
    // Opening into a local Key first leaves the current key and its path untouched when the open
    // fails.
    Key opened;
    std::string fullPath;
    if (openPath(path, mode, opened, fullPath) != win32::ERROR_SUCCESS)
        return false;
    m_current = std::move(opened);
    m_currentPath = std::move(fullPath);
    return true;
}

bool RegistryObject::openKey(std::string_view path, bool canCreate)
{
    return changeKey(path, canCreate ? OpenMode::Create : OpenMode::Write);
}

bool RegistryObject::openKeyReadOnly(std::string_view path)
{
    return changeKey(path, OpenMode::Read);
}

bool RegistryObject::keyExists(std::string_view path)
{
    Key opened;
    std::string fullPath;
    // The temporary key only proves the path opens for reading, and it closes on return.
    return openPath(path, OpenMode::Read, opened, fullPath) == win32::ERROR_SUCCESS;
}

bool RegistryObject::valueExists(std::string_view name)
{
    return m_current.queryValue(name, nullptr, nullptr) == win32::ERROR_SUCCESS;
}

std::vector<std::string> RegistryObject::getKeyNames()
{
    return subkeyNames(m_current);
}

std::vector<std::string> RegistryObject::getValueNames()
{
    std::vector<std::string> names;
    std::string name;
    // Values are enumerated by an index equal to the count found so far. The first code other than
    // ERROR_SUCCESS ends the list.
    while (m_current.enumValue(static_cast<win32::DWORD>(names.size()), name) == win32::ERROR_SUCCESS)
        names.push_back(name);
    return names;
}

std::string RegistryObject::readString(std::string_view name)
{
    ValueType type = ValueType::None;
    std::vector<std::uint8_t> data;
    // A missing value, or one with no data bytes, reads as an empty string without any type check.
    // Only data that is present but cannot be read as a string throws.
    if (m_current.queryValue(name, &type, &data) != win32::ERROR_SUCCESS || data.empty())
        return {};
    std::string text;
    // Any failure of queryString after the value was found is reported with ERROR_INVALID_DATA.
    if (m_current.queryString(name, text) != win32::ERROR_SUCCESS)
        throw RegistryError("Invalid data type for " + quotedName(name), win32::ERROR_INVALID_DATA);
    return text;
}

std::int32_t RegistryObject::readInteger(std::string_view name)
{
    std::uint32_t number = 0;
    const win32::LONG result = m_current.queryDword(name, number);
    // ERROR_INVALID_DATA from queryDword is the wrong-type case and gets its own message. Every
    // other failure counts as a failed get.
    if (result == win32::ERROR_INVALID_DATA)
        throw RegistryError("Invalid data type for " + quotedName(name), result);
    if (result != win32::ERROR_SUCCESS)
        throw RegistryError("Failed to get data for " + quotedName(name), result);
    // The DWORD is reinterpreted as signed, so 0xFFFFFFFF reads as -1. writeInteger casts back the
    // same way.
    return static_cast<std::int32_t>(number);
}

void RegistryObject::checkWrite(std::string_view name, win32::LONG result)
{
    if (result != win32::ERROR_SUCCESS)
        throw RegistryError("Failed to set data for " + quotedName(name), result);
}

void RegistryObject::writeString(std::string_view name, std::string_view value)
{
    checkWrite(name, m_current.setString(name, value));
}

void RegistryObject::writeExpandString(std::string_view name, std::string_view value)
{
    checkWrite(name, m_current.setExpandString(name, value));
}

void RegistryObject::writeInteger(std::string_view name, std::int32_t value)
{
    checkWrite(name, m_current.setDword(name, static_cast<std::uint32_t>(value)));
}

bool RegistryObject::deleteValue(std::string_view name)
{
    // Unlike the writes, a failed delete returns false instead of throwing.
    return m_current.deleteValue(name) == win32::ERROR_SUCCESS;
}

}  // namespace kavex::registry
