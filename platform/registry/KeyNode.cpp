/*
 * Holds a hive tree as nested nodes, each owning its subkeys in a map keyed by the folded name, so
 * lookups ignore case while each node keeps the name it was made with. find and createPath walk a
 * path one name at a time through findChild and child. Access by index uses a list of child
 * pointers rebuilt from the map's order when an insertion or removal has marked it stale.
 */
#include "platform/registry/KeyNode.h"

#include "platform/registry/NameFolding.h"

namespace kavex::registry {

KeyNode::KeyNode(std::string name)
    : m_name(std::move(name))
{
}

KeyNode::~KeyNode() = default;

KeyNode* KeyNode::findChild(std::string_view name)
{
    const auto found = m_children.find(foldName(name));
    return found == m_children.end() ? nullptr : found->second.get();
}

KeyNode& KeyNode::child(std::string_view name, bool* created)
{
    // try_emplace adds an empty pointer only when no child has this folded name, so asking for
    // "KAVEX" after "Kavex" returns the first node, which keeps its spelling.
    auto [position, inserted] = m_children.try_emplace(foldName(name));
    if (inserted) {
        position->second = std::make_unique<KeyNode>(std::string(name));
        m_childOrderValid = false;
    }
    if (created)
        *created = inserted;
    return *position->second;
}

bool KeyNode::removeChild(std::string_view name)
{
    // Erasing the owning pointer destroys the whole subtree below that child.
    if (m_children.erase(foldName(name)) == 0)
        return false;
    m_childOrderValid = false;
    return true;
}

const KeyNode& KeyNode::childAt(std::size_t index) const
{
    if (!m_childOrderValid) {
        m_childOrder.clear();
        for (const auto& [folded, node] : m_children)
            m_childOrder.push_back(node.get());
        m_childOrderValid = true;
    }
    // at() throws std::out_of_range for an index not below childCount().
    return *m_childOrder.at(index);
}

KeyNode* KeyNode::find(const std::vector<std::string>& path)
{
    KeyNode* node = this;
    for (const std::string& name : path) {
        node = node->findChild(name);
        if (!node)
            return nullptr;
    }
    return node;
}

const KeyNode* KeyNode::find(const std::vector<std::string>& path) const
{
    return const_cast<KeyNode*>(this)->find(path);
}

KeyNode& KeyNode::createPath(const std::vector<std::string>& path, bool* created)
{
    bool createdAny = false;
    KeyNode* node = this;
    for (const std::string& name : path) {
        bool createdHere = false;
        node = &node->child(name, &createdHere);
        createdAny = createdAny || createdHere;
    }
    if (created)
        *created = createdAny;
    return *node;
}

}  // namespace kavex::registry
