/*
 * Builds and runs the network lab by calling the lab script: its up and down commands create and
 * remove the namespaces, and its exec-pc, exec-lan and exec-lan2 commands run a program inside
 * one. NetLab owns the lab's name and temporary folder from construction to destruction.
 * LabProcess owns one spawned child, reaps it once and caches its exit code. ScopedNamespace moves
 * the calling thread into another network namespace for its lifetime, which startInPc and the UDP
 * counters rely on. Children get the test's own environment with KAVEX_NETLAB=1 and the caller's
 * entries layered over it.
 */
#include "tools/netlab/NetLab.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

// posix_spawn takes the environment explicitly; runScript passes this one unchanged and
// labEnvironment copies from it.
extern char** environ;

namespace kavex::netlab {
namespace {

// exitCode stays -1 when the script could not be started; output then holds the reason instead of
// the script's text.
struct ScriptResult {
    int exitCode = -1;
    std::string output;
};

// The pointers alias the strings' buffers, so texts must outlive the result and must not be
// resized while it is used; the trailing null ends the list, as exec-style argv and envp require.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int exitCodeOf(int status)
{
    // Folds the wait status into one shell-style code: a child killed by SIGKILL (9) gives 128 + 9
    // = 137, while a normal exit with 3 gives 3.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Runs the lab script and collects what it printed.
ScriptResult runScript(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), NetLab::script());
    int output[2];
    // O_CLOEXEC keeps both pipe ends out of the child, except as the stdout and stderr that the
    // dup2 actions create.
    if (::pipe2(output, O_CLOEXEC) != 0)
        return {-1, std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    std::vector<char*> argv = pointersTo(arguments);
    pid_t pid = -1;
    const int spawnError = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ScriptResult result;
    if (spawnError != 0) {
        ::close(output[0]);
        return {-1, "cannot start " + arguments[0] + ": " + std::strerror(spawnError)};
    }
    char buffer[512];
    // Reads until the script and everything it started have closed the pipe, then reaps the
    // script; stdout and stderr arrive interleaved in one string.
    for (ssize_t length; (length = ::read(output[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(length));
    ::close(output[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = exitCodeOf(status);
    return result;
}

std::string uniqueName()
{
    // Combines the pid, a per-process counter and 16 random bits: pid 4242 on its first call gives
    // kx4242-1- followed by four hex digits. The counter keeps two labs in one process apart even
    // when the random bits repeat.
    static std::atomic<int> counter = 0;
    std::random_device random;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%04x", random() & 0xFFFF);
    return "kx" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + suffix;
}

std::string makeLabDirectory()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; mkdtemp replaces the six X's in place and creates the
    // folder with owner-only permissions.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kavex-netlab-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw NetLabUnavailable("cannot create a folder for the lab: " + std::string(std::strerror(errno)));
    return pattern;
}

}  // namespace

ScopedNamespace::ScopedNamespace(const std::string& namespaceName)
{
    const std::string path = "/run/netns/" + namespaceName;
    const int target = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    previous_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    // Both descriptors must be open before setns is tried; errno is saved at once because the
    // close calls below may change it.
    const bool entered = target >= 0 && previous_ >= 0 && ::setns(target, CLONE_NEWNET) == 0;
    const int error = errno;
    if (target >= 0)
        ::close(target);
    if (!entered) {
        if (previous_ >= 0)
            ::close(previous_);
        throw NetLabUnavailable("cannot enter network namespace " + namespaceName + ": " + std::strerror(error));
    }
}

// Returns the thread to the namespace recorded in previous_ by the constructor.
ScopedNamespace::~ScopedNamespace()
{
    ::setns(previous_, CLONE_NEWNET);
    ::close(previous_);
}

LabProcess::LabProcess(pid_t pid) : pid_(pid) {}

LabProcess::~LabProcess()
{
    if (pid_ > 0)
        stop();
}

// The moved-from object gets pid -1, so its destructor does not stop the process this object now
// owns.
LabProcess::LabProcess(LabProcess&& other) noexcept : pid_(other.pid_), exitCode_(other.exitCode_)
{
    other.pid_ = -1;
}

LabProcess& LabProcess::operator=(LabProcess&& other) noexcept
{
    if (this != &other) {
        // The process this object held is stopped before it takes over the other's.
        if (pid_ > 0)
            stop();
        pid_ = other.pid_;
        exitCode_ = other.exitCode_;
        other.pid_ = -1;
    }
    return *this;
}

std::optional<int> LabProcess::wait(std::chrono::milliseconds timeout)
{
    waitUntil(
        [this] {
            // Once a child is reaped its pid must not be waited on again, so the cached code
            // answers every later call.
            if (exitCode_)
                return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                exitCode_ = exitCodeOf(status);
            return exitCode_.has_value();
        },
        timeout);
    return exitCode_;
}

int LabProcess::stop(std::chrono::milliseconds grace)
{
    if (!exitCode_) {
        ::kill(pid_, SIGTERM);
        // A timeout here means SIGTERM was not enough; the blocking waitpid after SIGKILL reaps
        // the child so it does not linger as a zombie.
        if (!wait(grace)) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            exitCode_ = exitCodeOf(status);
        }
    }
    return *exitCode_;
}

NetLab::NetLab(NetLabOptions options) : name_(uniqueName())
{
    // Each option that differs from its default adds a flag to the script's up command.
    std::vector<std::string> up{"up", name_};
    if (!options.defaultRoute)
        up.push_back("--no-default-route");
    if (options.secondLan)
        up.push_back("--second-lan");
    const ScriptResult created = runScript(up);
    if (created.exitCode != 0) {
        // A failed up may leave half a lab behind, so down runs before throwing; the script's
        // combined output goes into the message.
        runScript({"down", name_});
        throw NetLabUnavailable("cannot create the network lab " + name_ + ": " + created.output);
    }
    try {
        directory_ = makeLabDirectory();
    } catch (...) {
        // The namespaces already exist at this point, so they are taken down before the folder
        // error propagates.
        runScript({"down", name_});
        throw;
    }
}

NetLab::~NetLab()
{
    // down runs unconditionally; the error_code overload keeps remove_all from throwing out of the
    // destructor.
    runScript({"down", name_});
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string NetLab::path(std::string_view fileName) const
{
    return directory_ + "/" + std::string(fileName);
}

LabProcess NetLab::spawnInPc(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                             const OutputFiles& output) const
{
    return spawn("exec-pc", argv, environment, output);
}

LabProcess NetLab::spawnInLan(const std::vector<std::string>& argv, const std::vector<std::string>& environment) const
{
    return spawn("exec-lan", argv, environment);
}

LabProcess NetLab::spawnIn(LabSide side, const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) const
{
    switch (side) {
    case LabSide::Pc:
        return spawn("exec-pc", argv, environment);
    case LabSide::Lan:
        break;
    case LabSide::SecondLan:
        return spawn("exec-lan2", argv, environment);
    }
    // LabSide::Lan leaves the switch and lands here, as would any value outside the enum.
    return spawn("exec-lan", argv, environment);
}

namespace {

// The test's environment with KAVEX_NETLAB=1 and the NAME=value entries of
// extra, which replace the test's own.
std::vector<std::string> labEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> environment{"KAVEX_NETLAB=1"};
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        // The name keeps its '=' so that PATH= matches PATH but not PATHS. An entry with no '='
        // gets an empty name, which every given entry starts with, so that entry is dropped.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(environment.begin(), environment.end(),
                                          [&](const std::string& given) { return given.starts_with(name); });
        if (!replaced)
            variables.emplace_back(entry);
    }
    // The result holds the surviving host variables, then KAVEX_NETLAB=1, then extra. With extra
    // {"HOME=/x"}, the host's HOME is left out and HOME=/x appears once.
    variables.insert(variables.end(), environment.begin(), environment.end());
    return variables;
}

LabProcess spawnProcess(std::vector<std::string> arguments, std::vector<std::string> variables,
                        const OutputFiles& output, const std::string& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const auto& [stream, file] : {std::pair{STDOUT_FILENO, &output.standardOutput},
                                       std::pair{STDERR_FILENO, &output.standardError}}) {
        // An empty path adds no action, so the child inherits that stream; otherwise the child
        // creates or truncates the file with mode 0644.
        if (!file->empty())
            posix_spawn_file_actions_addopen(&actions, stream, file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<char*> argumentPointers = pointersTo(arguments);
    std::vector<char*> variablePointers = pointersTo(variables);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argumentPointers[0] must be a path; spawn meets this by
    // putting the script path first.
    const int error = ::posix_spawn(&pid, argumentPointers[0], &actions, nullptr, argumentPointers.data(),
                                    variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        throw NetLabUnavailable("cannot start " + program + " in the lab: " + std::strerror(error));
    return LabProcess(pid);
}

}  // namespace

LabProcess NetLab::spawn(const char* where, const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, const OutputFiles& output) const
{
    // The script receives the exec command, the lab name and then the program's own argv, and runs
    // the program inside that namespace.
    std::vector<std::string> arguments{script(), where, name_};
    arguments.insert(arguments.end(), argv.begin(), argv.end());
    // argv.at(0) throws std::out_of_range for an empty argv, and then no child is started.
    return spawnProcess(std::move(arguments), labEnvironment(environment), output, argv.at(0));
}

LabProcess NetLab::startInPc(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                             const OutputFiles& output) const
{
    // A process starts in the network namespace of the thread that starts it.
    const ScopedNamespace pc = enterPc();
    // pc must live until spawnProcess returns, so the child is created while this thread is in the
    // PC's namespace; the thread moves back when pc is destroyed.
    return spawnProcess(argv, labEnvironment(environment), output, argv.at(0));
}

LabProcess NetLab::startDeviceSimulator(const std::vector<std::string>& arguments, LabSide side) const
{
    // The counter is shared by every lab in the process, so each simulator gets its own ready
    // file: device-simulator-1.ready, then device-simulator-2.ready.
    static std::atomic<int> started = 0;
    const std::string ready = path("device-simulator-" + std::to_string(++started) + ".ready");
    std::vector<std::string> argv{deviceSimulator()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.insert(argv.end(), {"--ready", ready});
    LabProcess simulator = spawnIn(side, argv);
    std::optional<int> ended;
    const bool isReady = waitUntil(
        [&] {
            // A zero-timeout wait polls without blocking, so a simulator that exits early fails at
            // once instead of after 30 seconds.
            ended = simulator.wait(std::chrono::milliseconds(0));
            return ended || std::filesystem::exists(ready);
        },
        std::chrono::seconds(30));
    // An exit is reported even when the ready file also appeared. In both failure cases simulator
    // is destroyed by the throw, which stops it.
    if (ended)
        throw NetLabUnavailable("the device simulator ended with exit code " + std::to_string(*ended));
    if (!isReady)
        throw NetLabUnavailable("the device simulator did not get ready within 30 seconds");
    return simulator;
}

std::string NetLab::script()
{
    // Both paths are compile-time definitions supplied by the build.
    return KAVEX_NETLAB_SCRIPT;
}

std::string NetLab::deviceSimulator()
{
    return KAVEX_DEVICE_SIMULATOR;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is checked before the deadline is, so a zero timeout still checks it once. It
    // may also be checked one last time after the deadline has passed, and a true result then
    // still counts.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<std::string> fileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    // A missing file makes the first getline fail, which gives an empty list.
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

namespace {

// The UDP counters of the namespace this thread is in: a line of names and a
// line of values, each after "Udp:".
long udpDatagramsSentHere()
{
    // Reading through thread-self gives the counters of the namespace this thread has entered, not
    // the process's.
    std::ifstream snmp("/proc/thread-self/net/snmp");
    std::vector<std::string> udpLines;
    for (std::string line; std::getline(snmp, line);) {
        if (line.rfind("Udp: ", 0) == 0)
            udpLines.push_back(line);
    }
    // Anything other than exactly one header line and one value line is treated as unreadable.
    if (udpLines.size() != 2)
        return -1;
    std::istringstream names(udpLines[0]);
    std::istringstream values(udpLines[1]);
    std::string name;
    // Skips the leading "Udp:" token of each line, so that names and values step together.
    names >> name;
    values >> name;
    long value = -1;
    while (names >> name && values >> value) {
        if (name == "OutDatagrams")
            return value;
    }
    return -1;
}

}  // namespace

long NetLab::pcUdpDatagramsSent() const
{
    const ScopedNamespace pc = enterPc();
    return udpDatagramsSentHere();
}

long NetLab::lanUdpDatagramsSent() const
{
    const ScopedNamespace lan = enterLan();
    return udpDatagramsSentHere();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // With {3, 1, 2, 10} the sorted values are 1 2 3 10, middle is 2, and the result is (2 + 3) /
    // 2 = 2.5; with three values the middle one is returned.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long residentBytes()
{
    long totalPages = 0;
    long residentPages = 0;
    // statm lists sizes in pages, with the resident count second; if the read fails both stay 0
    // and the result is 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * ::sysconf(_SC_PAGESIZE);
}

}  // namespace kavex::netlab
