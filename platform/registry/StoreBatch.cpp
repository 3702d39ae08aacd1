/*
 * Brackets a batch on one hive. The constructor begins the batch and records whether it began, and
 * either commit or the destructor ends it once: commit keeps the changes and the destructor drops
 * them.
 */
#include "platform/registry/StoreBatch.h"

#include "platform/registry/Store.h"

namespace kavex::registry {

StoreBatch::StoreBatch(Store& store, RootKey root)
    : m_store(store), m_root(root), m_beginResult(store.beginBatch(root)), m_open(m_beginResult == win32::ERROR_SUCCESS)
{
}

StoreBatch::~StoreBatch()
{
    if (m_open)
        m_store.endBatch(m_root, false);
}

win32::LONG StoreBatch::commit()
{
    // A batch that never began, or that was already committed, reports success and does nothing.
    if (!m_open)
        return win32::ERROR_SUCCESS;
    m_open = false;
    return m_store.endBatch(m_root, true);
}

}  // namespace kavex::registry
