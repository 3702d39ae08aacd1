#pragma once
// A network lab for tests: two network namespaces, the PC and the LAN, joined
// by a veth pair. Nothing sent inside the lab reaches the host's network.
//
//   PC  namespace NAME-pc : 192.0.2.1/24 and 198.51.100.1/24 on pc0, default
//                           route on it, so 255.255.255.255 is routable
//   LAN namespace NAME-lan: 192.0.2.254/24 and 198.51.100.254/24; the device
//                           simulator adds its devices' addresses there
//
// Options: no default route in the PC (a PC cabled straight to a device), and a
// second LAN, NAME-lan2 (203.0.113.254/24), on a second link of the PC, pc1
// with 203.0.113.1/24, which carries no default route.
//
// Typical use in a test (see NetLabTest.h for the fixture):
//
//   LabProcess devices = lab.startDeviceSimulator({"--device", "addr=192.0.2.10,product=QN7B0",
//                                                  "--log", lab.path("queries.log")});
//   {
//       ScopedNamespace pc = lab.enterPc();   // sockets made now belong to the PC
//       ... open the client, search ...
//   }
//   waitUntil([&] { return ...; });
//
// Every process started in the lab gets KAVEX_NETLAB=1 in its environment; the
// device simulator refuses to run without it. Creating a lab needs root and the
// `ip` tool; when it cannot be created the constructor throws NetLabUnavailable.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::netlab {

class NetLabUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Moves the calling thread into a network namespace until destroyed, then
// back. Sockets created meanwhile stay in that namespace for good, whichever
// thread uses them later.
class ScopedNamespace {
public:
    explicit ScopedNamespace(const std::string& namespaceName);  // throws NetLabUnavailable
    ~ScopedNamespace();
    ScopedNamespace(const ScopedNamespace&) = delete;
    ScopedNamespace& operator=(const ScopedNamespace&) = delete;

private:
    int previous_ = -1;
};

// A process started in the lab. Destroying it stops it.
class LabProcess {
public:
    explicit LabProcess(pid_t pid);
    ~LabProcess();
    LabProcess(LabProcess&& other) noexcept;
    LabProcess& operator=(LabProcess&& other) noexcept;
    LabProcess(const LabProcess&) = delete;
    LabProcess& operator=(const LabProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Waits up to timeout for the process to end by itself: its exit code (128
    // + the signal number when a signal ended it), or nothing while it runs.
    std::optional<int> wait(std::chrono::milliseconds timeout);

    // SIGTERM, then SIGKILL when it has not ended after grace; its exit code as
    // wait() gives it (the code of its first end when it had already ended).
    int stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Files that take a process's standard output and error (created or
// emptied); an empty path leaves the stream to the test's own.
struct OutputFiles {
    std::string standardOutput;
    std::string standardError;
};

struct NetLabOptions {
    bool defaultRoute = true;
    bool secondLan = false;
};

enum class LabSide { Pc, Lan, SecondLan };

class NetLab {
public:
    // Creates the lab under a name unique to this process and call.
    explicit NetLab(NetLabOptions options = {});
    // Stops every process left in the lab and removes both namespaces and the
    // lab's folder.
    ~NetLab();
    NetLab(const NetLab&) = delete;
    NetLab& operator=(const NetLab&) = delete;

    const std::string& name() const { return name_; }
    std::string pcNamespace() const { return name_ + "-pc"; }
    std::string lanNamespace() const { return name_ + "-lan"; }
    std::string secondLanNamespace() const { return name_ + "-lan2"; }

    // A file name in the lab's own temporary folder, for logs and markers.
    std::string path(std::string_view fileName) const;

    ScopedNamespace enterPc() const { return ScopedNamespace(pcNamespace()); }
    ScopedNamespace enterLan() const { return ScopedNamespace(lanNamespace()); }

    // The UDP datagrams sent so far from the PC's or the LAN's namespace, by
    // its kernel's count; -1 when it cannot be read.
    long pcUdpDatagramsSent() const;
    long lanUdpDatagramsSent() const;

    // Starts argv[0] (searched in PATH when it has no slash) inside a
    // namespace, with the test's environment plus KAVEX_NETLAB=1 and the
    // NAME=value entries of environment.
    LabProcess spawnInPc(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                         const OutputFiles& output = {}) const;
    LabProcess spawnInLan(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {}) const;
    LabProcess spawnIn(LabSide side, const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment = {}) const;
    // As spawnInPc, but started straight from this process (argv[0] a path),
    // without the lab script before it: the process's start is the program's
    // own, for measuring how long a program takes to start.
    LabProcess startInPc(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                         const OutputFiles& output = {}) const;

    // Starts the device simulator in the LAN (or the second LAN) with
    // arguments and returns once it answers queries; throws NetLabUnavailable
    // when it ends or is not ready within 30 seconds.
    LabProcess startDeviceSimulator(const std::vector<std::string>& arguments, LabSide side = LabSide::Lan) const;

    // The lab script (netlab.sh) and the device simulator program.
    static std::string script();
    static std::string deviceSimulator();

private:
    LabProcess spawn(const char* where, const std::vector<std::string>& argv,
                     const std::vector<std::string>& environment, const OutputFiles& output = {}) const;

    std::string name_;
    std::string directory_;
};

// Checks condition every 10 ms until it holds (true) or timeout passes
// (false). For waiting on other processes and threads; a test never asserts
// how long it took.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The lines of a file, such as a log that a process in the lab writes; none
// while the file does not exist.
std::vector<std::string> fileLines(const std::string& path);

// The resident set size of this process in bytes.
long residentBytes();

// The median of measured values (the mean of the middle two for an even
// count); -1 for none.
double median(std::vector<double> values);

}  // namespace kavex::netlab
