#pragma once
// Which of the PC's adapters carry TCP/IP and are present, read from the
// registry in the layout of the running Windows family.

#include "discovery/tcpip/AdapterTable.h"

#include <string>
#include <string_view>

namespace kavex::registry {
class Store;
}
namespace kavex::net {
class PacketDriver;
}

namespace kavex::discovery {

class AdapterList
{
public:
    // Both must outlive this object.
    AdapterList(registry::Store& registry, const net::PacketDriver& packetDriver);

    // At most kMaxAdapters slots, in the order the registry gives the keys.
    AdapterTable BuildAdapterList(bool ntStyle) const;

    // The path of the key below `root` (searched depth first, itself
    // included) holding a value named exactly `valueName`; the last match
    // wins. "" when none does.
    std::string FindBindingKey(std::string_view root, std::string_view valueName) const;

private:
    AdapterTable buildNt() const;
    AdapterTable build9x() const;
    bool AdapterCanOpen(std::string_view deviceName) const;
    void searchBinding(const std::string& path, std::string_view valueName, int depth, std::string& found) const;

    registry::Store& registry_;
    const net::PacketDriver& packetDriver_;
};

}  // namespace kavex::discovery
