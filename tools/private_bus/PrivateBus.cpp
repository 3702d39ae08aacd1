/*
 * Runs a private dbus-daemon from a generated config that listens on a socket in the folder and
 * allows every user everything. Construction waits for the daemon to print its address and then
 * opens a named Qt D-Bus connection to it. startMock spawns dbusmock processes with
 * DBUS_SYSTEM_BUS_ADDRESS pointing at that socket and waits for their bus name. The destructor
 * disconnects, then stops each mock and finally the daemon.
 */
#include "tools/private_bus/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <fstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavex::testing {
namespace {

namespace fs = std::filesystem;

// How long startMock waits for a mock's bus name to appear: 20 seconds.
constexpr int kStartMilliseconds = 20000;

// Runs argv with the variables added to the environment, its output into
// log; the child's pid. outputPipe, when >= 0, becomes the child's fd 3.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
            const fs::path& log, int outputPipe = -1)
{
    // Built before fork: the pointers refer to the caller's strings, which the child holds in its
    // copy of memory.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // putenv keeps the pointer rather than a copy, which is enough because the child execs
        // straight away.
        for (const std::string& variable : variables)
            ::putenv(const_cast<char*>(variable.c_str()));
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int input = ::open("/dev/null", O_RDONLY);
        // Exit code 127, the same as a failed execv, is the only sign of failure the parent can
        // see through waitpid.
        if (output < 0 || input < 0)
            ::_exit(127);
        ::dup2(input, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        // Becomes fd 3 because the daemon is started with --print-address=3.
        if (outputPipe >= 0)
            ::dup2(outputPipe, 3);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // -1 when fork fails; stop ignores such pids.
    return pid;
}

// Blocks until the child exits, so no zombie is left behind.
void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

PrivateBus::PrivateBus(fs::path folder)
    : m_folder(std::move(folder))
{
    fs::create_directories(m_folder);
    const fs::path socket = m_folder / "system_bus_socket";
    std::ofstream(m_folder / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>system</type>\n"
           "  <listen>unix:path=" << socket.string() << "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow user=\"*\"/>\n"
           "    <allow own=\"*\"/>\n"
           "    <allow send_destination=\"*\"/>\n"
           "    <allow receive_sender=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";

    // The daemon writes its address once it listens: the wait is for that line.
    int channel[2];
    if (::pipe(channel) != 0)
        throw PrivateBusUnavailable("no pipe for dbus-daemon");
    m_daemon = spawn({KAVEX_DBUS_DAEMON, "--config-file=" + (m_folder / "bus.conf").string(), "--nofork",
                      "--nopidfile", "--print-address=3"},
                     {}, m_folder / "dbus-daemon.log", channel[1]);
    ::close(channel[1]);
    std::string line;
    char c = 0;
    // Reads one byte at a time up to the newline. EOF comes once the daemon exits, because the
    // parent already closed its own write end.
    while (::read(channel[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(channel[0]);
    // An empty line means the daemon closed fd 3 without writing, for example because execv
    // failed.
    if (line.empty())
        throw PrivateBusUnavailable("dbus-daemon did not start; see " + (m_folder / "dbus-daemon.log").string());
    // Built from the socket path rather than from the printed line.
    m_address = "unix:path=" + socket.string();
    // Using this in the name keeps the Qt connections of two buses that exist at once apart.
    m_connectionName = QStringLiteral("kavex-private-bus-%1").arg(reinterpret_cast<quintptr>(this));
    if (!QDBusConnection::connectToBus(QString::fromStdString(m_address), m_connectionName).isConnected())
        throw PrivateBusUnavailable("cannot connect to the private bus at " + m_address);
}

PrivateBus::~PrivateBus()
{
    // Disconnects while the daemon is still running, before any process is stopped.
    QDBusConnection::disconnectFromBus(m_connectionName);
    for (const pid_t mock : m_mocks)
        stop(mock);
    stop(m_daemon);
}

QDBusConnection PrivateBus::connection() const
{
    return QDBusConnection(m_connectionName);
}

void PrivateBus::startMock(const fs::path& templateFile, const QString& busName, const std::string& parameters,
                           const fs::path& log)
{
    QDBusConnection bus = connection();
    // The watcher and the timer are set up before the spawn. The loop quits on whichever fires
    // first: the registration or the 20 second timer.
    QDBusServiceWatcher watcher(busName, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QTimer::singleShot(kStartMilliseconds, &loop, &QEventLoop::quit);

    m_mocks.push_back(spawn({KAVEX_DBUSMOCK_PYTHON, "-m", "dbusmock", "--system", "--template", templateFile.string(),
                             "--parameters", parameters, "--logfile", log.string()},
                            {"DBUS_SYSTEM_BUS_ADDRESS=" + m_address}, m_folder / "dbusmock.out"));
    // Skips the loop when the name registered before the check.
    if (!bus.interface()->isServiceRegistered(busName))
        loop.exec();
    // Checked again because the loop also ends on timeout.
    if (!bus.interface()->isServiceRegistered(busName))
        throw PrivateBusUnavailable("the mock of " + busName.toStdString() + " did not come up; see " +
                                    (m_folder / "dbusmock.out").string());
}

}  // namespace kavex::testing
