#include "platform/spooler/PreviousDeviceUris.h"

namespace kavex::spooler {

PreviousDeviceUris::PreviousDeviceUris(registry::Store& store, std::string key)
    : m_store(store)
    , m_key(std::move(key))
{
}

win32::LONG PreviousDeviceUris::keep(std::string_view queue, std::string_view uri)
{
    if (m_key.empty())
        return win32::ERROR_SUCCESS;
    registry::Key key;
    if (const win32::LONG created = m_store.createKey(registry::RootKey::LocalMachine, m_key, key);
        created != win32::ERROR_SUCCESS)
        return created;
    // Whatever is kept stays, also a value a user stored in another type.
    const win32::LONG kept = key.queryValue(queue, nullptr, nullptr);
    if (kept != win32::ERROR_FILE_NOT_FOUND)
        return kept;
    return key.setString(queue, uri);
}

}  // namespace kavex::spooler
