#include "discovery/tcpip/NetworkScript.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace kavex::discovery {

std::string composeNetworkScript(const NetworkScriptInput& input)
{
    const std::string named = "set address name = \"" + input.name + "\"";
    std::string text = "pushd interface\nreset all\npopd\npushd interface ip\n";
    if (input.dhcp)
        text += named + " source = dhcp\n";
    else
        text += named + " source = static addr = " + input.address + " mask = " + input.mask + "\n";
    if (!input.gateway.empty())
        text += named + " gateway = " + input.gateway + " gwmetric = 1\n";
    return text;
}

bool writeNetworkScript(const std::filesystem::path& path, const std::string& text)
{
    std::string temporary = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == text.size() && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace kavex::discovery
