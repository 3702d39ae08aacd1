/*
 * Runs a private cupsd for a test and drives CUPS client tools against it. The constructor writes
 * the folders and configuration under the given folder. With an administrator it also writes a PAM
 * folder whose check script compares one name and a password file. It then forks cupsd in the
 * foreground and polls until its socket appears, throwing with cupsd's own output when cupsd exits
 * first or 20 seconds pass. run forks a tool with "-h socket" put first and returns its exit code;
 * the destructor sends SIGTERM and reaps the server.
 */
#include "platform/spooler/tests/CupsTestServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavex::spooler::testing {
namespace {

namespace fs = std::filesystem;

// Where Debian installs the server and its tools, then the PATH.
fs::path findProgram(const std::string& name)
{
    // The system folders come before every PATH entry, so a cupsd there wins over one of the same
    // name earlier in PATH; an empty result means nothing executable was found.
    std::vector<fs::path> folders{"/usr/sbin", "/usr/bin", "/sbin"};
    if (const char* path = std::getenv("PATH")) {
        std::stringstream entries(path);
        for (std::string entry; std::getline(entries, entry, ':');)
            folders.emplace_back(entry);
    }
    // access with X_OK tests the caller's right to execute, so a file that is present but not
    // executable is passed over.
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Starts program with its output appended to log; the child's pid. With a
// pamFolder, the program sees that folder as /etc/pam.d, and nothing else
// does.
pid_t start(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& log,
            const fs::path& pamFolder = {})
{
    // execv needs the program as argv[0] and a null entry at the end; the pointers stay valid
    // because program and arguments outlive the fork and exec.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The mount namespace is made in the child only; remounting / as private keeps the bind
        // mount out of the test's own namespace, and exit code 126 tells a failed namespace setup
        // apart from 127, a failed open or exec.
        if (!pamFolder.empty() &&
            (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             ::mount(pamFolder.c_str(), "/etc/pam.d", nullptr, MS_BIND, nullptr) != 0))
            ::_exit(126);
        // Appending lets repeated runs of one tool collect in one log; stdin from /dev/null keeps
        // a tool from waiting on input.
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int input = ::open("/dev/null", O_RDONLY);
        if (output >= 0 && input >= 0) {
            ::dup2(input, STDIN_FILENO);
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            ::execv(program.c_str(), argv.data());
        }
        ::_exit(127);
    }
    return pid;
}

int exitCode(int status)
{
    // Shell convention: a normal exit gives its code, a signal gives 128 plus its number, so
    // SIGTERM (15) yields 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void writeFile(const fs::path& file, const std::string& content, fs::perms permissions)
{
    std::ofstream(file, std::ios::binary) << content;
    // The mode is set after writing, so a file that already exists also takes it, e.g. 0755, which
    // lets cupsd run the backends.
    fs::permissions(file, permissions);
}

}  // namespace

void enterPrivateNetwork()
{
    // Only later children inherit the new namespace, so this must be called before the server is
    // constructed; Unix sockets still work inside it.
    if (::unshare(CLONE_NEWNET) != 0)
        throw CupsUnavailable(std::string("cannot create a network namespace for the CUPS server (") +
                              std::strerror(errno) + "): run as root");
}

CupsTestServer::CupsTestServer(const fs::path& folder, const std::optional<PasswordAdministrator>& administrator)
    : m_folder(folder)
    , m_administrator(administrator)
{
    const fs::path cupsd = findProgram("cupsd");
    if (cupsd.empty() || findProgram("lpadmin").empty())
        throw CupsUnavailable("cupsd or lpadmin not found: install the Debian packages cups-daemon and cups-client");
    // The configuration must exist before cupsd starts, because -c and -s name files in serverRoot
    // and cupsd.conf sets the Listen socket.
    writeConfiguration();
    if (m_administrator)
        writePasswordCheck(*m_administrator);

    // -f keeps cupsd in the foreground, so m_pid stays the server process that waitpid and kill
    // address.
    m_pid = start(cupsd,
                  {"-f", "-c", (serverRoot() / "cupsd.conf").string(), "-s", (serverRoot() / "cups-files.conf").string()},
                  m_folder / "log" / "cupsd.out", m_administrator ? m_folder / "pam.d" : fs::path());
    // Ready once it listens; a server that ends first says why in its log.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::is_socket(socketPath())) {
        int status = 0;
        // WNOHANG returns at once; a match means cupsd already exited and is reaped here, so m_pid
        // no longer names a child.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw CupsUnavailable("cupsd ended with code " + std::to_string(exitCode(status)) + ":\n" + errorLog());
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw CupsUnavailable("cupsd did not listen on " + socketPath() + ":\n" + errorLog());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

CupsTestServer::~CupsTestServer()
{
    // Blocking in waitpid reaps the server, so it has stopped when the destructor returns and
    // leaves no zombie.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

void CupsTestServer::writeConfiguration() const
{
    // Every folder that cups-files.conf names must exist before cupsd reads it; bin/backend is
    // where cupsd looks for backends under ServerBin.
    for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "bin/backend"})
        fs::create_directories(m_folder / sub);
    // Stand-ins, so that the server accepts these URIs; they never print
    // anything.
    for (const char* backend : {"socket", "parallel", "cups-pdf"})
        writeFile(m_folder / "bin" / "backend" / backend, "#!/bin/sh\nexit 1\n", fs::perms(0755));

    // All server state lives under m_folder; SystemGroup root makes group root the @SYSTEM that
    // the policy below requires.
    const std::string folder = m_folder.string();
    writeFile(serverRoot() / "cups-files.conf",
              "ServerRoot " + folder + "/conf\n"
              "RequestRoot " + folder + "/spool\n"
              "TempDir " + folder + "/spool/tmp\n"
              "CacheDir " + folder + "/cache\n"
              "StateDir " + folder + "/state\n"
              "ServerBin " + folder + "/bin\n"
              "ErrorLog " + folder + "/log/error_log\n"
              "AccessLog " + folder + "/log/access_log\n"
              "PageLog " + folder + "/log/page_log\n"
              "FileDevice Yes\n"
              "SystemGroup root\n",
              fs::perms(0644));
    writeFile(serverRoot() / "cupsd.conf",
              "LogLevel warn\n"
              "Listen " + socketPath() + "\n"
              "Browsing No\n"
              "BrowseLocalProtocols none\n"
              "DefaultShared No\n"
              "WebInterface No\n"
              "DefaultAuthType Basic\n"
              "<Location />\n"
              "  Order allow,deny\n"
              "</Location>\n"
              "<Policy default>\n"
              "  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class "
              "CUPS-Set-Default CUPS-Get-Devices>\n"
              "    AuthType Default\n"
              "    Require user @SYSTEM" + (m_administrator ? " " + m_administrator->user : std::string()) + "\n"
              "    Order deny,allow\n"
              "  </Limit>\n"
              "  <Limit All>\n"
              "    Order deny,allow\n"
              "  </Limit>\n"
              "</Policy>\n",
              fs::perms(0644));
}

void CupsTestServer::writePasswordCheck(const PasswordAdministrator& administrator) const
{
    // pam_exec hands the password to the check on its input, without a line
    // end, and the name in PAM_USER; the password is compared as a file's
    // content, never as code.
    fs::create_directories(m_folder / "pam.d");
    // The file gets a line end and mode 0600; the script adds back the line end that pam_exec
    // leaves off, so cmp sees equal content.
    writeFile(m_folder / "pam.d" / "administrator", administrator.password + "\n", fs::perms(0600));
    // The script refuses any other PAM_USER with exit 1; otherwise its exit status is cmp's, 0
    // only when the password matches.
    writeFile(m_folder / "pam.d" / "check",
              "#!/bin/sh\n"
              "IFS= read -r password\n"
              "[ \"$PAM_USER\" = '" + administrator.user + "' ] || exit 1\n"
              "printf '%s\\n' \"$password\" | cmp -s - \"" + (m_folder / "pam.d" / "administrator").string() + "\"\n",
              fs::perms(0755));
    // Only auth runs the check; account and session always pass, so no account of the machine is
    // consulted.
    writeFile(m_folder / "pam.d" / "cups",
              "auth required pam_exec.so type=auth expose_authtok quiet " + (m_folder / "pam.d" / "check").string() +
                  "\n"
                  "auth optional pam_permit.so\n"
                  "account required pam_permit.so\n"
                  "session required pam_permit.so\n",
              fs::perms(0644));
}

int CupsTestServer::run(const std::string& tool, const std::vector<std::string>& arguments) const
{
    // "-h" and the socket come first, so the tool talks to this server and not to one named
    // elsewhere.
    std::vector<std::string> all{"-h", socketPath()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const pid_t pid = start(findProgram(tool), all, m_folder / "log" / (tool + ".out"));
    int status = 0;
    // -1 marks a failed fork or wait, apart from every exitCode result, which is 0 or more.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return exitCode(status);
}

std::string CupsTestServer::errorLog() const
{
    std::string log;
    // cupsd.out holds what cupsd printed before its error log existed; a missing file adds
    // nothing, since its stream yields an empty range.
    for (const char* name : {"log/cupsd.out", "log/error_log"}) {
        std::ifstream input(m_folder / name, std::ios::binary);
        log.append(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    }
    return log;
}

}  // namespace kavex::spooler::testing
