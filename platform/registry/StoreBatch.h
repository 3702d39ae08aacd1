#pragma once
// Several changes to one hive that reach its file together, in one write, so
// that a crash in between leaves the whole old hive rather than a mix:
//
//   StoreBatch batch(store, RootKey::LocalMachine);
//   ... changes through keys or a RegistryObject of that store ...
//   if (const auto error = batch.commit()) ... nothing was written ...
//
// Meanwhile the hive's writers' lock is held, so writers of other processes
// wait, and the store's own readers see the changes. Destroyed without
// commit(), the batch drops its changes. Changes made through the store from
// other threads meanwhile join the batch. When the batch cannot begin (a
// read-only hive, say), changes are written one by one as without it, and
// fail as they would.

#include "platform/registry/RegistryTypes.h"

namespace kavex::registry {

class Store;

class StoreBatch
{
public:
    // The store must outlive the batch.
    StoreBatch(Store& store, RootKey root);
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

    // Whether the batch began; the error of its beginning otherwise.
    win32::LONG beginResult() const { return m_beginResult; }

    // Writes the changes: ERROR_SUCCESS, or the error of the write (nothing
    // was written then). Ends the batch.
    win32::LONG commit();

private:
    Store& m_store;
    RootKey m_root;
    win32::LONG m_beginResult;
    bool m_open;
};

}  // namespace kavex::registry
