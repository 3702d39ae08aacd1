#pragma once
// A CUPS server of a test's own, in a folder of the test's: configuration,
// spool, cache, state and logs, listening on a Unix socket there and nowhere
// else, with browsing off and no backends that search the network (the
// backend folder holds stand-ins for "socket" and "parallel" only, so the
// server accepts those URIs and could never print or look for devices).
// Administration needs the rights of the group root, as the desktop's
// administrators have them; anyone else is refused with "Forbidden".
//
// Start it in a network namespace of the test's own (enterPrivateNetwork),
// so that nothing the server does reaches a network. Destroying it stops the
// server.

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavex::spooler::testing {

class CupsUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Moves the process into a new network namespace with no interfaces up.
// Throws CupsUnavailable when it cannot (not root).
void enterPrivateNetwork();

class CupsTestServer
{
public:
    // Throws CupsUnavailable when cupsd is not installed or does not start.
    explicit CupsTestServer(const std::filesystem::path& folder);
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    std::string socketPath() const { return (m_folder / "cups.sock").string(); }
    std::filesystem::path serverRoot() const { return m_folder / "conf"; }

    // lpadmin against this server only; its exit code. Its output goes to
    // the log folder.
    int lpadmin(const std::vector<std::string>& arguments) const;

private:
    void writeConfiguration() const;
    std::string errorLog() const;

    std::filesystem::path m_folder;
    pid_t m_pid = -1;
};

}  // namespace kavex::spooler::testing
