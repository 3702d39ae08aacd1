#include "tools/netlab/ProgramLabTest.h"

#include "platform/windows/LocalSocketWindows.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kavex::netlab {

std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ProgramLabTest::SetUp()
{
    NetLabTest::SetUp();
    // A skipped or failed NetLabTest::SetUp leaves no lab, and machineFolder would dereference it.
    if (!IsSkipped() && !HasFatalFailure())
        std::filesystem::create_directories(machineFolder());
}

std::string ProgramLabTest::machineFolder()
{
    return lab().path("machine");
}

LabProcess ProgramLabTest::startProgram(const std::string& program, const std::string& name,
                                        const std::vector<std::string>& answers, const std::vector<std::string>& more)
{
    return lab().spawnInPc({program}, programEnvironment(name, answers, more));
}

ProgramLabTest::Finished ProgramLabTest::runProgram(const std::string& program, const std::string& name,
                                                    const std::vector<std::string>& arguments,
                                                    const std::vector<std::string>& more)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const OutputFiles output{lab().path(name + ".out"), lab().path(name + ".errors")};
    LabProcess process = lab().spawnInPc(argv, programEnvironment(name, {}, more), output);
    // A program still running after 20 seconds gives no exit code; its files are read now, and the
    // process's destructor stops it afterwards.
    const std::optional<int> exitCode = process.wait(std::chrono::seconds(20));
    return {exitCode, fileText(output.standardOutput), fileText(output.standardError)};
}

std::vector<std::string> ProgramLabTest::programEnvironment(const std::string& name,
                                                            const std::vector<std::string>& answers,
                                                            const std::vector<std::string>& more)
{
    const std::string answersPath = lab().path(name + ".answers");
    {
        // The inner scope closes the file, flushing every answer before the program can read it;
        // there is one answer per line, and an empty list leaves an empty file.
        std::ofstream file(answersPath);
        for (const std::string& answer : answers)
            file << answer << '\n';
    }
    // Nothing here creates this folder, so each bus, CUPS and config path below points at nothing.
    const std::string nowhere = lab().path("nowhere");
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",
        "KAVEX_MACHINE_DIR=" + machineFolder(),
        "KAVEX_UI_ANSWERS=" + answersPath,
        "KAVEX_UI_LOG=" + lab().path(name + ".boxes"),
        "KAVEX_SHELL_LOG=" + lab().path(name + ".shell"),
        "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + nowhere + "/system_bus_socket",
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + nowhere + "/session_bus_socket",
        "CUPS_SERVER=" + nowhere + "/cups.sock",
        "XDG_CONFIG_HOME=" + nowhere + "/config",
    };
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

std::string ProgramLabTest::boxes(const std::string& name)
{
    return fileText(lab().path(name + ".boxes"));
}

LabProcess ProgramLabTest::startSibling(const windows::WindowKey& window, const std::string& name, bool holdPort)
{
    // The shell gets the log path as $0 and the sibling program with its options as $@; it
    // redirects stdout to the log and then execs, so the returned process is the sibling itself.
    std::vector<std::string> command = {"sh", "-c", "exec \"$@\" > \"$0\"", lab().path(name + ".sibling"),
                                        SIBLING_WINDOW_PROGRAM, "--class", window.windowClass.toStdString(),
                                        "--title", window.title.toStdString()};
    if (holdPort)
        command.insert(command.end(), {"--hold-udp-port", "9999"});
    LabProcess sibling = lab().spawnInPc(command);
    // The sibling writes ready to its log once it is up; a timeout only records a failure, and the
    // sibling is still returned.
    if (!waitUntil([&] { return siblingLog(name).find("ready\n") != std::string::npos; }))
        ADD_FAILURE() << "the stand-in " << window.title.toStdString() << " did not start: " << siblingLog(name);
    return sibling;
}

std::string ProgramLabTest::siblingLog(const std::string& name)
{
    return fileText(lab().path(name + ".sibling"));
}

bool ProgramLabTest::windowExists(const windows::WindowKey& window)
{
    const auto pc = lab().enterPc();
    // The lookup runs from the PC's namespace, where the programs run.
    return windows::LocalSocketWindows().find(window);
}

windows::SendResult ProgramLabTest::send(const windows::WindowKey& window, windows::WindowMessage message)
{
    const auto pc = lab().enterPc();
    return windows::LocalSocketWindows().send(window, message);
}

bool ProgramLabTest::discoveryPortTaken()
{
    const auto pc = lab().enterPc();
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(9999);
    // Binding port 9999 on any address fails while something else holds it; a failed socket call
    // also makes bind fail, so it reads as taken too.
    const bool taken = ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0;
    ::close(probe);
    return taken;
}

}  // namespace kavex::netlab
