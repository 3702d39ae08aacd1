/*
 * Key is a handle into a Store that holds a hive pointer, a key path, a root depth and the access
 * it was opened with. It holds no data of its own. Opening and creating copy this key's location,
 * append the sub-key path and let the store resolve it into the out key. Reads hand a lambda to
 * Store::readKey, and writes hand one to Store::changeKey that reports whether it changed the
 * node. The typed setters build the byte layouts that the typed queries decode, all through
 * setValue and the vector form of queryValue.
 */
#include "platform/registry/Key.h"

#include "platform/registry/KeyNode.h"
#include "platform/registry/KeyPath.h"
#include "platform/registry/Store.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kavex::registry {

namespace {

bool isTextType(ValueType type)
{
    return type == ValueType::String || type == ValueType::ExpandString;
}

std::vector<std::uint8_t> withTerminator(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

}  // namespace

// Taking the store and hive pointers leaves other with none, so it behaves as closed.
Key::Key(Key&& other) noexcept
    : m_store(std::exchange(other.m_store, nullptr))
    , m_hive(std::exchange(other.m_hive, nullptr))
    , m_path(std::move(other.m_path))
    , m_rootDepth(other.m_rootDepth)
    , m_access(other.m_access)
{
}

Key& Key::operator=(Key&& other) noexcept
{
    if (this != &other) {
        m_store = std::exchange(other.m_store, nullptr);
        m_hive = std::exchange(other.m_hive, nullptr);
        m_path = std::move(other.m_path);
        m_rootDepth = other.m_rootDepth;
        m_access = other.m_access;
    }
    return *this;
}

// Only the store, hive and path are cleared; the root depth and access are left as they were.
void Key::close()
{
    m_store = nullptr;
    m_hive = nullptr;
    m_path.clear();
}

// On every failure out is closed before returning, so a caller never keeps a key from an earlier
// call. Opening checks no access, because the store decides what out may do.
win32::LONG Key::openKey(std::string_view subKey, Access access, Key& out) const
{
    if (!isOpen()) {
        out.close();
        return win32::ERROR_INVALID_HANDLE;
    }
    Store::KeyLocation location{m_hive, m_path, m_rootDepth};
    if (const win32::LONG result = appendKeyPath(subKey, location.path)) {
        out.close();
        return result;
    }
    return m_store->open(std::move(location), access, out);
}

win32::LONG Key::createKey(std::string_view subKey, Key& out, bool* created) const
{
    if (!isOpen()) {
        out.close();
        return win32::ERROR_INVALID_HANDLE;
    }
    // Creating a sub-key counts as a write, so it is allowed only through a key opened with
    // Access::Write.
    if (m_access != Access::Write) {
        out.close();
        return win32::ERROR_ACCESS_DENIED;
    }
    Store::KeyLocation location{m_hive, m_path, m_rootDepth};
    if (const win32::LONG result = appendKeyPath(subKey, location.path)) {
        out.close();
        return result;
    }
    return m_store->create(std::move(location), out, created);
}

win32::LONG Key::queryValue(std::string_view name, ValueType* type, std::vector<std::uint8_t>* data) const
{
    if (!isOpen())
        return win32::ERROR_INVALID_HANDLE;
    return m_store->readKey(*this, [&](const KeyNode& node) {
        const Value* value = node.values().find(name);
        if (!value)
            return win32::ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        if (data)
            *data = value->data;
        return win32::ERROR_SUCCESS;
    });
}

// *size is the capacity on entry and the value's length on return, even when ERROR_MORE_DATA is
// returned. For example, a 10-byte value with a capacity of 4 sets *size to 10 and leaves buffer
// untouched. A null buffer only asks for the size.
win32::LONG Key::queryValue(std::string_view name, ValueType* type, std::uint8_t* buffer, win32::DWORD* size) const
{
    if (buffer && !size)
        return win32::ERROR_INVALID_PARAMETER;
    std::vector<std::uint8_t> data;
    if (const win32::LONG result = queryValue(name, type, &data))
        return result;
    if (!size)
        return win32::ERROR_SUCCESS;
    const win32::DWORD capacity = *size;
    *size = static_cast<win32::DWORD>(data.size());
    if (!buffer)
        return win32::ERROR_SUCCESS;
    if (capacity < data.size())
        return win32::ERROR_MORE_DATA;
    std::copy(data.begin(), data.end(), buffer);
    return win32::ERROR_SUCCESS;
}

win32::LONG Key::queryString(std::string_view name, std::string& out, ValueType* type) const
{
    // SIZE_MAX lets any stored length through the bufferSize check.
    return queryString(name, SIZE_MAX, out, type);
}

win32::LONG Key::queryString(std::string_view name, std::size_t bufferSize, std::string& out, ValueType* type) const
{
    ValueType found = ValueType::None;
    std::vector<std::uint8_t> data;
    const win32::LONG result = queryValue(name, &found, &data);
    if (result != win32::ERROR_SUCCESS)
        return result;
    if (type)
        *type = found;
    if (!isTextType(found))
        return win32::ERROR_INVALID_DATA;
    // The limit is compared with the stored bytes, terminator included. "abc" is stored as 4
    // bytes, so a bufferSize of 3 gives ERROR_MORE_DATA.
    if (data.size() > bufferSize)
        return win32::ERROR_MORE_DATA;
    // The text ends at the first NUL; data with no NUL is taken whole.
    out.assign(data.begin(), std::find(data.begin(), data.end(), 0));
    return win32::ERROR_SUCCESS;
}

win32::LONG Key::queryDword(std::string_view name, std::uint32_t& out, ValueType* type) const
{
    ValueType found = ValueType::None;
    std::vector<std::uint8_t> data;
    const win32::LONG result = queryValue(name, &found, &data);
    if (result != win32::ERROR_SUCCESS)
        return result;
    if (type)
        *type = found;
    if (found != ValueType::Dword || data.size() != 4)
        return win32::ERROR_INVALID_DATA;
    // The bytes are decoded little-endian, as setDword stores them. The top byte is widened to
    // 32-bit unsigned before the shift by 24, while the lower three fit in int after promotion.
    out = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    return win32::ERROR_SUCCESS;
}

win32::LONG Key::queryMultiString(std::string_view name, std::vector<std::string>& out, ValueType* type) const
{
    return queryMultiString(name, SIZE_MAX, out, type);
}

win32::LONG Key::queryMultiString(std::string_view name, std::size_t bufferSize, std::vector<std::string>& out,
                                  ValueType* type) const
{
    ValueType found = ValueType::None;
    std::vector<std::uint8_t> data;
    const win32::LONG result = queryValue(name, &found, &data);
    if (result != win32::ERROR_SUCCESS)
        return result;
    if (type)
        *type = found;
    if (found != ValueType::MultiString)
        return win32::ERROR_INVALID_DATA;
    if (data.size() > bufferSize)
        return win32::ERROR_MORE_DATA;
    std::vector<std::string> strings;
    // The data is split at NULs, stopping at the first empty string or at the end. "a\0bc\0\0"
    // gives {"a", "bc"}, and a last string without a NUL is still taken.
    for (auto start = data.begin(); start != data.end();) {
        const auto end = std::find(start, data.end(), 0);
        if (end == start)
            break;
        strings.emplace_back(start, end);
        start = end == data.end() ? end : end + 1;
    }
    out = std::move(strings);
    return win32::ERROR_SUCCESS;
}

win32::LONG Key::setValue(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    if (!isOpen())
        return win32::ERROR_INVALID_HANDLE;
    if (!isStorableName(name))
        return win32::ERROR_INVALID_PARAMETER;
    // changed is always set, so the store saves the key even when the value was already the same.
    return m_store->changeKey(*this, [&](KeyNode& node, bool& changed) {
        node.values().set(name, type, std::vector<std::uint8_t>(data.begin(), data.end()));
        changed = true;
        return win32::ERROR_SUCCESS;
    });
}

win32::LONG Key::setString(std::string_view name, std::string_view value)
{
    return setValue(name, ValueType::String, withTerminator(value));
}

win32::LONG Key::setExpandString(std::string_view name, std::string_view value)
{
    return setValue(name, ValueType::ExpandString, withTerminator(value));
}

win32::LONG Key::setDword(std::string_view name, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return setValue(name, ValueType::Dword, bytes);
}

win32::LONG Key::setMultiString(std::string_view name, const std::vector<std::string>& values)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string& value : values) {
        // An empty string or one with a NUL inside would end the list early when it is read back,
        // so both are rejected before anything is stored.
        if (value.empty() || value.find('\0') != std::string::npos)
            return win32::ERROR_INVALID_PARAMETER;
        bytes.insert(bytes.end(), value.begin(), value.end());
        bytes.push_back(0);
    }
    // {"a","b"} becomes "a\0b\0\0", and an empty list becomes two NULs, which queryMultiString
    // reads back as no strings.
    if (values.empty())
        bytes.push_back(0);
    bytes.push_back(0);
    return setValue(name, ValueType::MultiString, bytes);
}

win32::LONG Key::setBinary(std::string_view name, std::span<const std::uint8_t> data)
{
    return setValue(name, ValueType::Binary, data);
}

win32::LONG Key::deleteValue(std::string_view name)
{
    if (!isOpen())
        return win32::ERROR_INVALID_HANDLE;
    return m_store->changeKey(*this, [&](KeyNode& node, bool& changed) {
        // changed is set only when a value was removed, so deleting a missing name saves nothing
        // and returns ERROR_FILE_NOT_FOUND.
        changed = node.values().remove(name);
        return changed ? win32::ERROR_SUCCESS : win32::ERROR_FILE_NOT_FOUND;
    });
}

win32::LONG Key::enumKey(win32::DWORD index, std::string& name) const
{
    if (!isOpen())
        return win32::ERROR_INVALID_HANDLE;
    return m_store->readKey(*this, [&](const KeyNode& node) {
        // An index past the last child returns ERROR_NO_MORE_ITEMS, which ends an enumeration loop
        // that counts up from 0.
        if (index >= node.childCount())
            return win32::ERROR_NO_MORE_ITEMS;
        name = node.childAt(index).name();
        return win32::ERROR_SUCCESS;
    });
}

win32::LONG Key::enumValue(win32::DWORD index, std::string& name, ValueType* type, std::vector<std::uint8_t>* data) const
{
    if (!isOpen())
        return win32::ERROR_INVALID_HANDLE;
    return m_store->readKey(*this, [&](const KeyNode& node) {
        // Values are taken by position in the node's value list, so indexes stay stable only while
        // the key is not changed.
        if (index >= node.values().size())
            return win32::ERROR_NO_MORE_ITEMS;
        const Value& value = node.values().at(index);
        name = value.name;
        if (type)
            *type = value.type;
        if (data)
            *data = value.data;
        return win32::ERROR_SUCCESS;
    });
}

}  // namespace kavex::registry
