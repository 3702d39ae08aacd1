/*
 * Implements the store over two Hive objects, one per file, with ClassesRoot mapped into
 * LocalMachine under Software\Classes. Public calls first turn a root and a subkey into a
 * KeyLocation holding the hive, the component path and the root depth. They then take m_mutex and
 * act on the hive: open and create fill in a Key's fields, remove deletes a node, and readKey and
 * changeKey run a Key's callbacks on its node. Reads refresh the hive first, and changes go
 * through Hive::modify with callbacks that report whether anything changed.
 */
#include "platform/registry/Store.h"

#include "platform/registry/Hive.h"
#include "platform/registry/KeyPath.h"

namespace kavex::registry {

// m_folder is declared before the hive pointers, so it is initialised first and can be handed to
// both Hive constructors.
Store::Store(std::filesystem::path machineFolder)
    : m_folder(std::move(machineFolder))
    , m_localMachine(std::make_unique<Hive>(m_folder, RootKey::LocalMachine))
    , m_currentUser(std::make_unique<Hive>(m_folder, RootKey::CurrentUser))
{
}

// Defined here, where Hive is complete, so the unique_ptr<Hive> members can be destroyed.
Store::~Store() = default;

Hive& Store::hiveOf(RootKey root)
{
    // Every root other than CurrentUser, ClassesRoot included, maps to the LocalMachine hive.
    return root == RootKey::CurrentUser ? *m_currentUser : *m_localMachine;
}

win32::LONG Store::beginBatch(RootKey root)
{
    const std::lock_guard lock(m_mutex);
    return hiveOf(root).beginBatch();
}

win32::LONG Store::endBatch(RootKey root, bool keep)
{
    const std::lock_guard lock(m_mutex);
    return hiveOf(root).endBatch(keep);
}

// Takes no lock; it only picks a hive and splits subKey. For ClassesRoot the path starts with
// Software and Classes and rootDepth is 2, so Foo becomes Software, Classes, Foo; for the other
// roots rootDepth is 0. An error from appendKeyPath is returned as it is.
win32::LONG Store::locate(RootKey root, std::string_view subKey, KeyLocation& location)
{
    location.hive = &hiveOf(root);
    location.path.clear();
    if (root == RootKey::ClassesRoot)
        location.path = {"Software", "Classes"};
    location.rootDepth = location.path.size();
    return appendKeyPath(subKey, location.path);
}

win32::LONG Store::openKey(RootKey root, std::string_view subKey, Access access, Key& out)
{
    KeyLocation location;
    // Any nonzero LONG is a failure. out is closed so that a failed call never leaves an earlier
    // key in it.
    if (const win32::LONG result = locate(root, subKey, location)) {
        out.close();
        return result;
    }
    return open(std::move(location), access, out);
}

win32::LONG Store::createKey(RootKey root, std::string_view subKey, Key& out, bool* created)
{
    KeyLocation location;
    if (const win32::LONG result = locate(root, subKey, location)) {
        out.close();
        return result;
    }
    return create(std::move(location), out, created);
}

win32::LONG Store::open(KeyLocation location, Access access, Key& out)
{
    // out is emptied first, so it holds nothing after any failure below.
    out.close();
    const std::lock_guard lock(m_mutex);
    Hive& hive = *location.hive;
    // Refreshing first makes keys that another process created or removed visible before the
    // existence check.
    hive.refresh();
    // A root always exists, even ClassesRoot before Software\Classes is written.
    if (location.path.size() > location.rootDepth && !hive.root().find(location.path))
        return win32::ERROR_FILE_NOT_FOUND;
    // Existence is checked before access, so a missing key gives ERROR_FILE_NOT_FOUND even when
    // Write is asked of a read-only hive.
    if (access == Access::Write && !hive.writable())
        return win32::ERROR_ACCESS_DENIED;
    out.m_store = this;
    out.m_hive = &hive;
    out.m_path = std::move(location.path);
    out.m_rootDepth = location.rootDepth;
    out.m_access = access;
    return win32::ERROR_SUCCESS;
}

win32::LONG Store::create(KeyLocation location, Key& out, bool* created)
{
    out.close();
    const std::lock_guard lock(m_mutex);
    bool createdKey = false;
    const win32::LONG result = location.hive->modify([&](KeyNode& root, bool& changed) {
        // createPath reports through changed whether any component was added. The same flag tells
        // modify whether to save and is handed back through created.
        root.createPath(location.path, &changed);
        createdKey = changed;
        return win32::ERROR_SUCCESS;
    });
    if (result != win32::ERROR_SUCCESS)
        return result;
    if (created)
        *created = createdKey;
    out.m_store = this;
    out.m_hive = location.hive;
    out.m_path = std::move(location.path);
    out.m_rootDepth = location.rootDepth;
    out.m_access = Access::Write;
    return win32::ERROR_SUCCESS;
}

win32::LONG Store::deleteKey(RootKey root, std::string_view subKey)
{
    return remove(root, subKey, false);
}

win32::LONG Store::deleteTree(RootKey root, std::string_view subKey)
{
    return remove(root, subKey, true);
}

win32::LONG Store::remove(RootKey root, std::string_view subKey, bool withSubkeys)
{
    KeyLocation location;
    if (const win32::LONG result = locate(root, subKey, location))
        return result;
    // A path with nothing past the root components names a root: "" for any root, or
    // Software\Classes itself for ClassesRoot. A root cannot be deleted.
    if (location.path.size() == location.rootDepth)
        return win32::ERROR_ACCESS_DENIED;
    // The last component is split off, so the key is looked up and removed through its parent.
    const std::string name = location.path.back();
    location.path.pop_back();
    const std::lock_guard lock(m_mutex);
    return location.hive->modify([&](KeyNode& hiveRoot, bool& changed) {
        KeyNode* parent = hiveRoot.find(location.path);
        const KeyNode* key = parent ? parent->findChild(name) : nullptr;
        if (!key)
            return win32::ERROR_FILE_NOT_FOUND;
        // Without withSubkeys, a key that has children is refused. changed is set only when a key
        // is actually removed.
        if (!withSubkeys && key->childCount() > 0)
            return win32::ERROR_ACCESS_DENIED;
        parent->removeChild(name);
        changed = true;
        return win32::ERROR_SUCCESS;
    });
}

std::vector<HiveProblem> Store::problems()
{
    const std::lock_guard lock(m_mutex);
    std::vector<HiveProblem> found;
    for (Hive* hive : {m_localMachine.get(), m_currentUser.get()}) {
        // Refreshing makes the report reflect the files as they are now, not as last read.
        hive->refresh();
        if (hive->problem())
            found.push_back(*hive->problem());
    }
    return found;
}

std::vector<Exposure> Store::exposures()
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::filesystem::path> hiveFiles;
    std::vector<std::filesystem::path> lockFiles;
    for (const Hive* hive : {m_localMachine.get(), m_currentUser.get()}) {
        hiveFiles.push_back(hive->file());
        lockFiles.push_back(hive->lockFile());
    }
    // Gathers both hives' data files and lock files and leaves the permission checks to
    // findExposures, with the current user as owner.
    return findExposures(m_folder, hiveFiles, lockFiles, Owner::current());
}

win32::LONG Store::readKey(const Key& key, const std::function<win32::LONG(const KeyNode&)>& reader)
{
    const std::lock_guard lock(m_mutex);
    key.m_hive->refresh();
    if (const KeyNode* node = key.m_hive->root().find(key.m_path))
        return reader(*node);
    // A root whose node is not in the tree, such as ClassesRoot before Software\Classes exists,
    // reads as an empty key. Any other missing node gives ERROR_KEY_DELETED, since the key was
    // found when it was opened.
    if (key.isRoot()) {
        static const KeyNode emptyRoot;
        return reader(emptyRoot);
    }
    return win32::ERROR_KEY_DELETED;
}

win32::LONG Store::changeKey(const Key& key, const std::function<win32::LONG(KeyNode&, bool& changed)>& change)
{
    // Access is checked before locking, so a key opened for Read can never change anything.
    if (key.m_access != Access::Write)
        return win32::ERROR_ACCESS_DENIED;
    const std::lock_guard lock(m_mutex);
    return key.m_hive->modify([&](KeyNode& root, bool& changed) {
        // A root's node is created on demand, which may itself set changed; the first write to
        // ClassesRoot therefore creates Software\Classes. Any other key's node must still exist.
        KeyNode* node = key.isRoot() ? &root.createPath(key.m_path, &changed) : root.find(key.m_path);
        if (!node)
            return win32::ERROR_KEY_DELETED;
        return change(*node, changed);
    });
}

}  // namespace kavex::registry
