// The start-up rules of both programs as processes, in the PC's namespace of
// a lab: one copy per user, the suite's utilities that hold the discovery
// port, the settings report, and the refused Windows version.

#include "tools/netlab/ProgramLabTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace kavex::startup {
namespace {

using namespace std::chrono_literals;
using netlab::LabProcess;
using netlab::waitUntil;
using windows::WindowKey;
using windows::WindowMessage;

struct Program {
    const char* name;
    const char* path;
    WindowKey copyWindow;         // what a second copy looks for
    WindowKey applicationWindow;  // what the other utilities look for and close
    std::vector<std::string> environment;
};

const Program kDiscovery{"discovery", DISCOVERY_PROGRAM, {"TFormMain", "Findwell"}, {"TApplication", "Findwell"}, {}};
const Program kSpoolkit{"Spoolkit",
                        SPOOLKIT_PROGRAM,
                        {"TApplication", "Kavex SPOOLKIT"},
                        {"TApplication", "Kavex SPOOLKIT"},
                        {"KAVEX_MACHINE=emulated"}};

int countLines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Whether the texts stand in the log in this order.
bool inOrder(const std::string& log, const std::vector<std::string>& texts)
{
    std::size_t from = 0;
    for (const std::string& text : texts) {
        from = log.find(text, from);
        if (from == std::string::npos)
            return false;
        from += text.size();
    }
    return true;
}

class StartupLab : public netlab::ProgramLabTest {
protected:
    LabProcess start(const Program& program, const std::string& name, const std::vector<std::string>& answers = {})
    {
        return startProgram(program.path, name, answers, program.environment);
    }

    // Ends a program that runs on: it must close on request with exit code 0.
    void closeRunning(const Program& program, LabProcess& process)
    {
        EXPECT_EQ(process.wait(0ms), std::nullopt) << program.name << " ended by itself";
        EXPECT_EQ(send(program.applicationWindow, WindowMessage::Close), windows::SendResult::Handled);
        EXPECT_EQ(process.wait(20s), 0);
    }
};

TEST_F(StartupLab, ASecondCopyBringsTheFirstForwardAndEndsWithZero)
{
    for (const Program* program : {&kDiscovery, &kSpoolkit}) {
        SCOPED_TRACE(program->name);
        // A stand-in first copy shows what the second one asks of it.
        const std::string standIn = std::string(program->name) + "-first";
        LabProcess first = startSibling(program->copyWindow, standIn, /*holdPort=*/false);
        LabProcess second = start(*program, std::string(program->name) + "-second");
        EXPECT_EQ(second.wait(20s), 0);
        EXPECT_EQ(boxes(std::string(program->name) + "-second"), "");
        EXPECT_TRUE(inOrder(siblingLog(standIn), {"ready\n", "received restore\n", "received activate\n"}))
            << siblingLog(standIn);
        EXPECT_EQ(first.wait(0ms), std::nullopt);

        // The same beside a real first copy, which runs on.
        first.stop();
        LabProcess real = start(*program, std::string(program->name) + "-real");
        ASSERT_TRUE(waitUntil([&] { return discoveryPortTaken(); }));
        LabProcess again = start(*program, std::string(program->name) + "-again");
        EXPECT_EQ(again.wait(20s), 0);
        closeRunning(*program, real);
    }
}

// The copy's window is claimed before anything else: of two copies started
// at the same moment, one runs.
TEST_F(StartupLab, TwoCopiesStartedAtOnceLeaveOneRunning)
{
    for (const Program* program : {&kDiscovery, &kSpoolkit}) {
        SCOPED_TRACE(program->name);
        LabProcess one = start(*program, std::string(program->name) + "-one");
        LabProcess other = start(*program, std::string(program->name) + "-other");
        std::optional<int> oneEnd;
        std::optional<int> otherEnd;
        ASSERT_TRUE(waitUntil([&] {
            oneEnd = one.wait(0ms);
            otherEnd = other.wait(0ms);
            return oneEnd || otherEnd;
        }));
        EXPECT_EQ(oneEnd ? oneEnd : otherEnd, 0);
        ASSERT_NE(oneEnd.has_value(), otherEnd.has_value()) << "both copies ended";
        closeRunning(*program, oneEnd ? other : one);
    }
}

// The discovery port is held when a program starts: by a stranger, by a
// utility of the suite the user lets close, or by one the user keeps.
TEST_F(StartupLab, TheUtilityThatHoldsThePortIsClosedOnYesOrTheProgramEnds)
{
    enum class Holder { Stranger, StandIn, RealDiscovery };
    const struct {
        const char* name;
        const Program& program;
        Holder holder;
        const char* holderTitle;
        const char* answer;
        std::vector<std::string> boxes;  // in order, one line each
        std::optional<int> exitCode;     // nothing: runs on
        bool holderCloses;
    } cases[] = {
        {"discovery beside a stranger", kDiscovery, Holder::Stranger, "Some other program", "",
         {"Bind failed with: 98"}, std::nullopt, false},
        {"discovery, Yes closes the wizard", kDiscovery, Holder::StandIn, "Kavex SPOOLKIT", "yes",
         {"Please close the Spoolkit utility before running the Findwell utility."}, std::nullopt, true},
        {"discovery, No refuses", kDiscovery, Holder::StandIn, "Kavex SPOOLKIT", "no",
         {"Do you want to close the Spoolkit utility now?",
          "We cannot run the Findwell and Spoolkit simultaneously. Please run Findwell later."},
         1, false},
        {"Spoolkit beside a stranger", kSpoolkit, Holder::Stranger, "Some other program", "",
         {"Bind failed with: 98"}, std::nullopt, false},
        {"Spoolkit, Yes closes discovery", kSpoolkit, Holder::RealDiscovery, "Findwell", "yes",
         {"Please close the Findwell utility before running the Spoolkit utility."}, std::nullopt, true},
        {"Spoolkit, No refuses", kSpoolkit, Holder::RealDiscovery, "Findwell", "no",
         {"Do you want to close the Findwell utility now?",
          "We cannot run the Spoolkit and Findwell simultaneously. Please run Spoolkit later."},
         1, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(++number);
        LabProcess holder = c.holder == Holder::RealDiscovery
                                ? start(kDiscovery, name + "-holder")
                                : startSibling({"TApplication", c.holderTitle}, name + "-holder");
        ASSERT_TRUE(waitUntil([&] { return discoveryPortTaken(); }));

        LabProcess program = start(c.program, name, {c.answer});
        if (c.exitCode) {
            EXPECT_EQ(program.wait(20s), c.exitCode);
        } else {
            ASSERT_TRUE(waitUntil([&] { return countLines(boxes(name)) == int(c.boxes.size()); })) << boxes(name);
        }
        EXPECT_TRUE(inOrder(boxes(name), c.boxes)) << boxes(name);
        EXPECT_EQ(countLines(boxes(name)), int(c.boxes.size())) << boxes(name);
        if (c.holderCloses) {
            EXPECT_EQ(holder.wait(20s), 0) << "the holder of the port was not closed";
            // The program bound the port once its holder let go.
            EXPECT_TRUE(waitUntil([&] { return discoveryPortTaken(); }));
        } else {
            EXPECT_EQ(holder.wait(0ms), std::nullopt) << "the holder of the port must keep running";
        }
        if (!c.exitCode)
            closeRunning(c.program, program);
        holder.stop();
        ASSERT_TRUE(waitUntil([&] { return !discoveryPortTaken(); }));
    }
}

// A broken machine-wide hive is told at start, once, before anything else;
// the program then runs on.
TEST_F(StartupLab, BrokenHiveIsReportedOnceAtStart)
{
    std::ofstream(machineFolder() + "/HKEY_LOCAL_MACHINE.reg")
        << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SYSTEM]\n\"Broken\"=dword:xyz\n";
    for (const Program* program : {&kDiscovery, &kSpoolkit}) {
        SCOPED_TRACE(program->name);
        LabProcess process = start(*program, program->name);
        ASSERT_TRUE(waitUntil([&] { return countLines(boxes(program->name)) >= 1; }));
        const std::string log = boxes(program->name);
        EXPECT_TRUE(inOrder(log, {"Warning\t", "HKEY_LOCAL_MACHINE.reg cannot be used (line 4: ",
                                  "It was left untouched"}))
            << log;
        closeRunning(*program, process);
        EXPECT_EQ(countLines(boxes(program->name)), 1) << boxes(program->name);
    }
}

TEST_F(StartupLab, DiscoveryRefusesWindows95WithExitCodeOne)
{
    std::ofstream(machineFolder() + "/HKEY_LOCAL_MACHINE.reg")
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]\n\"VersionNumber\"=\"4.00.950\"\n";
    LabProcess program = start(kDiscovery, "discovery");
    EXPECT_EQ(program.wait(20s), 1);
    EXPECT_TRUE(inOrder(boxes("discovery"), {"Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"}))
        << boxes("discovery");
}

}  // namespace
}  // namespace kavex::startup
