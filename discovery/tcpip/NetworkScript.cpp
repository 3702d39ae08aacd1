/*
 * Builds the network shell script that sets one adapter's address, and writes it into a per-user
 * folder under the temporary folder. composeNetworkScript makes the text from the fields alone.
 * writeNetworkScript first checks the folder through prepareUserFolder, then writes a fresh
 * mkstemp file and renames it onto the script's name, so the script appears whole or not at all.
 * Every failure comes back as readable text rather than being thrown.
 */
#include "discovery/tcpip/NetworkScript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kavex::discovery {

namespace {

std::string errorText(int error)
{
    return std::strerror(error);
}

// The user's folder, made when missing; why it cannot be used otherwise.
std::optional<std::string> prepareUserFolder(const std::filesystem::path& folder)
{
    // EEXIST is accepted because the folder may remain from an earlier run; the checks below
    // decide whether it can be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return folder.string() + ": " + errorText(errno);
    struct stat status{};
    // lstat, not stat, so a symbolic link standing in the folder's place is seen as a link and
    // fails the folder test.
    if (::lstat(folder.c_str(), &status) != 0)
        return folder.string() + ": " + errorText(errno);
    if (!S_ISDIR(status.st_mode))
        return folder.string() + " is not a folder";
    if (status.st_uid != ::geteuid())
        return folder.string() + " belongs to another user";
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return folder.string() + " may be changed by other users";
    return std::nullopt;
}

}  // namespace

std::string composeNetworkScript(const NetworkScriptInput& input)
{
    const std::string named = "set address name = \"" + input.name + "\"";
    // Every script first resets the interface settings, then enters the ip context for the address
    // lines.
    std::string text = "pushd interface\nreset all\npopd\npushd interface ip\n";
    if (input.dhcp)
        text += named + " source = dhcp\n";
    else
        text += named + " source = static addr = " + input.address + " mask = " + input.mask + "\n";
    if (!input.gateway.empty())
        text += named + " gateway = " + input.gateway + " gwmetric = 1\n";
    return text;
}

std::filesystem::path networkScriptPath(const std::filesystem::path& temporaryFolder)
{
    return temporaryFolder / ("kavex-" + std::to_string(::geteuid())) / kNetworkScriptName;
}

std::optional<std::string> writeNetworkScript(const std::filesystem::path& temporaryFolder, const std::string& text)
{
    const std::filesystem::path path = networkScriptPath(temporaryFolder);
    if (auto problem = prepareUserFolder(path.parent_path()))
        return problem;
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp replaces the six X's in place and creates the file exclusively, so temporary then
    // holds the real name of the new file.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return path.string() + ": " + errorText(errno);
    std::size_t written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as EIO.
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    // Renaming only after the data is flushed and the file closed means the script's name never
    // shows a partly written file.
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return path.string() + ": " + errorText(error);
    }
    return std::nullopt;
}

}  // namespace kavex::discovery
