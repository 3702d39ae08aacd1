#pragma once
// The print server's address, kept as the "Server Address" value of the port
// monitor's key. Both calls open the key with creation allowed, so even a
// read creates it; a failing registry write is not reported.

#include "spoolkit/ports/PortsContext.h"

#include <string>

namespace kavex::spoolkit {

class ServerAddress
{
public:
    explicit ServerAddress(PortsContext context);

    // "" when the value (or the key, where it cannot be created) is missing.
    std::string read();

    // Stores newAddress as typed. A stored address of 8 characters or more
    // that differs is only replaced after the user agrees.
    void SaveServerAddress(const std::string& newAddress);

private:
    PortsContext m_context;
};

}  // namespace kavex::spoolkit
