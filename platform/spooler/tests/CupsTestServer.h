#pragma once
// A CUPS server of a test's own, in a folder of the test's: configuration,
// spool, cache, state and logs, listening on a Unix socket there and nowhere
// else, with browsing off and no backends that search the network (the
// backend folder holds stand-ins for "socket", "parallel" and "cups-pdf"
// only, so the server accepts those URIs and could never print or look for
// devices).
// Administration needs the rights of the group root, as the desktop's
// administrators have them; anyone else is refused with "Forbidden". A
// server may also take one administrator by password: then the server runs
// in a mount namespace of its own whose PAM configuration checks that one
// name and password and nothing else, so no account of the machine is
// involved.
//
// Start it in a network namespace of the test's own (enterPrivateNetwork),
// so that nothing the server does reaches a network. Destroying it stops the
// server.

#include <sys/types.h>

#include <filesystem>
#include <optional>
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

// An account of the machine that the server accepts as an administrator
// when the password is given; its own uid must not be the test's, so that
// the server does not take the test's peer credentials for it.
struct PasswordAdministrator
{
    std::string user;
    std::string password;
};

class CupsTestServer
{
public:
    // Throws CupsUnavailable when cupsd is not installed or does not start.
    explicit CupsTestServer(const std::filesystem::path& folder,
                            const std::optional<PasswordAdministrator>& administrator = std::nullopt);
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    std::string socketPath() const { return (m_folder / "cups.sock").string(); }
    std::filesystem::path serverRoot() const { return m_folder / "conf"; }

    // A CUPS tool (lpadmin, cupsdisable, cupsreject, ...) against this
    // server only; its exit code. Its output goes to the log folder.
    int run(const std::string& tool, const std::vector<std::string>& arguments) const;
    int lpadmin(const std::vector<std::string>& arguments) const { return run("lpadmin", arguments); }

private:
    void writeConfiguration() const;
    void writePasswordCheck(const PasswordAdministrator& administrator) const;
    std::string errorLog() const;

    std::filesystem::path m_folder;
    std::optional<PasswordAdministrator> m_administrator;
    pid_t m_pid = -1;
};

}  // namespace kavex::spooler::testing
