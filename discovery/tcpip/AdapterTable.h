#pragma once
// The adapters the dialog lists, one slot per line of its adapter box.

#include <QString>

#include <string>
#include <vector>

namespace kavex::discovery {

struct AdapterSlot
{
    // NT line: the adapter's NetCfgInstanceId, its key under the TCP/IP
    // interfaces. 9x line: the four-digit instance of its TCP/IP transport.
    std::string InstanceKey;
    // NT line: the adapter's subkey under the network adapter class.
    std::string ClassKey;
    QString description;
};

using AdapterTable = std::vector<AdapterSlot>;

inline constexpr std::size_t kMaxAdapters = 100;

}  // namespace kavex::discovery
