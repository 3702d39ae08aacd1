#pragma once
// Gives the simulated devices their addresses on the LAN's interface.

#include <string>
#include <vector>

namespace kavex::simulator {

// The first interface that is up and not loopback, or empty.
std::string firstLanInterface();

// Adds each address as a /32 to interface; addresses it holds already are
// fine. Throws std::runtime_error naming the address that failed.
void addAddresses(const std::string& interface, const std::vector<std::string>& addresses);

}  // namespace kavex::simulator
