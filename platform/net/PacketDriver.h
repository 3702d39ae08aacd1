#pragma once
// The packet driver's presence test (W32N_OpenAdapterA, then
// W32N_CloseAdapter): can this adapter be opened, that is, is it installed
// and running? The emulated machine says so in its registry, so tests and
// users decide which adapters are there:
//
//   the value AdapterPresent (REG_DWORD, not 0) under the adapter's key in
//   the network adapter class. Missing, 0 or of another type: the adapter
//   cannot be opened.
//
// The adapter's key, from the device name the caller forms:
//   "\Device\{GUID}" (NT line): the subkey of
//       SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}
//       whose NetCfgInstanceId is that GUID (compared without regard to case);
//   "0002" (9x line, the four-digit instance): the key
//       System\CurrentControlSet\Services\Class\Net\0002.

#include <string_view>

namespace kavex::registry {
class Store;
}

namespace kavex::net {

class PacketDriver
{
public:
    // The store must outlive this object.
    explicit PacketDriver(registry::Store& registry);

    bool canOpenAdapter(std::string_view deviceName) const;

private:
    registry::Store& m_registry;
};

}  // namespace kavex::net
