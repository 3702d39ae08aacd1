#pragma once

#include "platform/registry/ValueList.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

// One key of a hive tree: its name as created, its values and its subkeys.
// Subkeys are kept sorted without regard to case, the order in which Windows
// enumerates them; enumeration by index is constant after the first call.
class KeyNode
{
public:
    explicit KeyNode(std::string name = {});
    ~KeyNode();
    KeyNode(const KeyNode&) = delete;
    KeyNode& operator=(const KeyNode&) = delete;

    const std::string& name() const { return m_name; }

    KeyNode* findChild(std::string_view name);
    // The existing subkey of that name, or a new one; created tells which.
    KeyNode& child(std::string_view name, bool* created = nullptr);
    bool removeChild(std::string_view name);

    std::size_t childCount() const { return m_children.size(); }
    const KeyNode& childAt(std::size_t index) const;

    // The key at the end of path below this one, or nullptr.
    const KeyNode* find(const std::vector<std::string>& path) const;
    KeyNode* find(const std::vector<std::string>& path);
    // Creates the missing keys along path; created tells whether any was.
    KeyNode& createPath(const std::vector<std::string>& path, bool* created = nullptr);

    ValueList& values() { return m_values; }
    const ValueList& values() const { return m_values; }

private:
    std::string m_name;
    ValueList m_values;
    std::map<std::string, std::unique_ptr<KeyNode>> m_children;  // by folded name
    mutable std::vector<const KeyNode*> m_childOrder;
    mutable bool m_childOrderValid = true;
};

}  // namespace kavex::registry
