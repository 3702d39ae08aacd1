#pragma once
// A fixture for tests that start the suite's real programs: each in the PC's
// namespace of a fresh lab (NetLabTest.h), on the offscreen platform and an
// emulated machine folder of the test's own, with its message boxes answered
// from a file and logged, its shell requests logged, and every bus, CUPS
// server and desktop setting it could reach pointed at paths that do not
// exist. Stand-ins for the suite's other utilities come from sibling-window.

#include "platform/windows/TopLevelWindows.h"
#include "tools/netlab/NetLabTest.h"

#include <optional>
#include <string>
#include <vector>

namespace kavex::netlab {

class ProgramLabTest : public NetLabTest {
protected:
    void SetUp() override;

    // Starts program (a path); name tells its files apart. answers are the
    // message boxes' answers in order (yes, no, ok, ...); more adds NAME=value
    // entries to the environment.
    LabProcess startProgram(const std::string& program, const std::string& name,
                            const std::vector<std::string>& answers = {},
                            const std::vector<std::string>& more = {});
    // The boxes program name showed, as the log has them.
    std::string boxes(const std::string& name);

    // Runs program with arguments, set up as startProgram sets it up, until
    // it ends by itself (20 seconds at most).
    struct Finished {
        std::optional<int> exitCode;  // none while it still ran
        std::string out;              // standard output
        std::string errors;           // standard error
    };
    Finished runProgram(const std::string& program, const std::string& name, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& more = {});

    // A stand-in window of another program; when holdPort, it holds the
    // discovery port too. What it receives is in siblingLog(name).
    LabProcess startSibling(const windows::WindowKey& window, const std::string& name, bool holdPort = true);
    std::string siblingLog(const std::string& name);

    // Windows and the discovery port as the programs see them, from the PC's
    // namespace.
    bool windowExists(const windows::WindowKey& window);
    windows::SendResult send(const windows::WindowKey& window, windows::WindowMessage message);
    bool discoveryPortTaken();

    std::string machineFolder();

private:
    std::vector<std::string> programEnvironment(const std::string& name, const std::vector<std::string>& answers,
                                                const std::vector<std::string>& more);
};

// The whole text of a file; empty while it does not exist.
std::string fileText(const std::string& path);

}  // namespace kavex::netlab
