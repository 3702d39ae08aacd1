/*
 * Keeps one key's values in a list, which holds creation order, and in a hash map from folded name
 * to list node, which gives case-blind lookup; at() uses a vector of pointers that a removal marks
 * stale and the next at() call rebuilds.
 */
#include "platform/registry/ValueList.h"

#include "platform/registry/NameFolding.h"

namespace kavex::registry {

const Value* ValueList::find(std::string_view name) const
{
    const auto found = m_byFoldedName.find(foldName(name));
    return found == m_byFoldedName.end() ? nullptr : &*found->second;
}

void ValueList::set(std::string_view name, ValueType type, std::vector<std::uint8_t> data)
{
    std::string folded = foldName(name);
    const auto found = m_byFoldedName.find(folded);
    if (found != m_byFoldedName.end()) {
        found->second->type = type;
        found->second->data = std::move(data);
        return;
    }
    m_values.push_back(Value{std::string(name), type, std::move(data)});
    // List iterators stay valid when other nodes are inserted or erased, so the map can keep them
    // for later find, set and remove calls.
    m_byFoldedName.emplace(std::move(folded), std::prev(m_values.end()));
    if (m_orderValid)
        m_order.push_back(&m_values.back());
}

bool ValueList::remove(std::string_view name)
{
    const auto found = m_byFoldedName.find(foldName(name));
    if (found == m_byFoldedName.end())
        return false;
    m_values.erase(found->second);
    m_byFoldedName.erase(found);
    // Erasing leaves a dangling pointer in m_order, so it is marked stale and at() rebuilds it
    // from the list on its next call.
    m_orderValid = false;
    return true;
}

const Value& ValueList::at(std::size_t index) const
{
    if (!m_orderValid) {
        m_order.clear();
        for (const Value& value : m_values)
            m_order.push_back(&value);
        m_orderValid = true;
    }
    return *m_order.at(index);
}

}  // namespace kavex::registry
