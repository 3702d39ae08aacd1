#pragma once

#include "platform/registry/Value.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavex::registry {

// The values of one key in the order they were created, found by name
// without regard to case. Lookups, additions and removals take constant time
// and enumeration by index is constant after the first call, so neither a
// large imported file nor an enumeration loop turns quadratic.
class ValueList
{
public:
    const Value* find(std::string_view name) const;

    // Replaces the data of an existing value (keeping its spelling and place)
    // or appends a new one.
    void set(std::string_view name, ValueType type, std::vector<std::uint8_t> data);

    bool remove(std::string_view name);

    std::size_t size() const { return m_values.size(); }
    const Value& at(std::size_t index) const;

    auto begin() const { return m_values.cbegin(); }
    auto end() const { return m_values.cend(); }

private:
    std::list<Value> m_values;
    std::unordered_map<std::string, std::list<Value>::iterator> m_byFoldedName;
    mutable std::vector<const Value*> m_order;
    mutable bool m_orderValid = true;
};

}  // namespace kavex::registry
