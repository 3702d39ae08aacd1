#pragma once
// Fills the dialog's fields from the registry for one adapter, in the layout
// of the running Windows family. Keys or values that cannot be read leave
// their fields as they are (the caller clears what must start empty) and
// are not reported.

#include "discovery/tcpip/AdapterTable.h"
#include "discovery/tcpip/TcpipFields.h"

namespace kavex::registry {
class Store;
}

namespace kavex::discovery {

class AdapterSettingsReader
{
public:
    explicit AdapterSettingsReader(registry::Store& registry);

    // Address, mask, gateway, DHCP switch; on the NT line also the two DNS
    // servers and the suffix search list.
    void ReadAdapterSettings(const AdapterSlot& adapter, bool ntStyle, TcpipFields& fields) const;

    // 9x line: the PC's DNS switch, host, domain, server and suffix list,
    // which belong to no single adapter.
    void readDns9x(TcpipFields& fields) const;

private:
    void readNt(const AdapterSlot& adapter, TcpipFields& fields) const;
    void read9x(const AdapterSlot& adapter, TcpipFields& fields) const;

    registry::Store& registry_;
};

}  // namespace kavex::discovery
