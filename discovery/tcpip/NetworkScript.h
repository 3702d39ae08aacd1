#pragma once
// "networksetting.txt": the network shell commands that set an adapter's
// address, written next to the registry change for an administrator to run.

#include <filesystem>
#include <string>

namespace kavex::discovery {

inline constexpr char kNetworkScriptName[] = "networksetting.txt";

struct NetworkScriptInput
{
    std::string name;  // the interface name in the commands
    bool dhcp = false;
    std::string address;
    std::string mask;
    std::string gateway;  // "" for no gateway line
};

std::string composeNetworkScript(const NetworkScriptInput& input);

// Replaces the file with a new one renamed into place: the temporary folder
// may be writable by others, and a link planted under the name is then
// replaced rather than followed. False when it could not be written.
bool writeNetworkScript(const std::filesystem::path& path, const std::string& text);

}  // namespace kavex::discovery
