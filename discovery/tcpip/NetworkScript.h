#pragma once
// "networksetting.txt": the network shell commands that set an adapter's
// address, written next to the registry change for an administrator to run.

#include <filesystem>
#include <optional>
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

// Where the script goes: a folder of the user's own in the temporary folder
// (kavex-UID), so that a file of the same name that another user left in a
// shared temporary folder cannot block it.
std::filesystem::path networkScriptPath(const std::filesystem::path& temporaryFolder);

// Writes the script to networkScriptPath, creating the user's folder (mode
// 0700) when missing. The folder must be a real folder of this user that
// others cannot write; the file is replaced by a new one renamed into place,
// so a link planted under its name is replaced rather than followed. Returns
// why it could not be written, or nothing.
std::optional<std::string> writeNetworkScript(const std::filesystem::path& temporaryFolder, const std::string& text);

}  // namespace kavex::discovery
