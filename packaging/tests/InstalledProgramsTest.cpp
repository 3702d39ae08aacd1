// The programs as the package installs them, unpacked into a folder of the
// test's own and run in a network lab: the window's first search goes out
// and the same search from the terminal lists the device; --help and
// --version answer without a display.

#include "packaging/tests/InstalledTree.h"
#include "tools/netlab/ProgramLabTest.h"

#include <gtest/gtest.h>

namespace kavex::packaging {
namespace {

using netlab::LabProcess;
using netlab::waitUntil;
using namespace std::chrono_literals;

const windows::WindowKey kMainWindow{QStringLiteral("TFormMain"), QStringLiteral("Findwell")};

class InstalledPrograms : public netlab::ProgramLabTest {
protected:
    std::string program(const char* name) const { return tree.file(std::string("usr/bin/") + name).string(); }

    InstalledTree tree;
};

TEST_F(InstalledPrograms, DiscoverySearchesAndListsTheDeviceOfTheLab)
{
    LabProcess devices = lab().startDeviceSimulator(
        {"--device", "addr=192.0.2.10,product=QN7B0,ssid=Office,mask=255.255.255.0", "--log", lab().path("queries.log")});
    const auto queried = [&] {
        return netlab::fileText(lab().path("queries.log")).find("from=192.0.2.1:9999 to=255.255.255.255") !=
               std::string::npos;
    };

    LabProcess window = startProgram(program("discovery"), "window");
    ASSERT_TRUE(waitUntil([&] { return windowExists(kMainWindow); }));
    EXPECT_TRUE(waitUntil(queried)) << netlab::fileText(lab().path("queries.log"));
    EXPECT_EQ(send(kMainWindow, windows::WindowMessage::Close), windows::SendResult::Handled);
    EXPECT_EQ(window.wait(20s), 0);
    EXPECT_EQ(boxes("window"), "");

    const Finished list = runProgram(program("discovery"), "list", {"--list"});
    EXPECT_EQ(list.exitCode, 0) << list.errors;
    EXPECT_EQ(list.out,
              "Device  SSID    IP Address  Subnet Mask    Printer\n"
              "QN7B0   Office  192.0.2.10  255.255.255.0\n");
}

TEST_F(InstalledPrograms, HelpAndVersionNeedNoDisplayAndAWrongOptionEndsWithTwo)
{
    const struct {
        const char* program;
        const char* argument;
        int exitCode;
        const char* out;     // the beginning of standard output
        const char* errors;  // all of standard error
    } cases[] = {
        {"discovery", "--help", 0, "Usage: discovery\n", ""},
        {"Spoolkit", "--help", 0, "Usage: Spoolkit\n", ""},
        {"discovery", "--version", 0, "discovery " PROJECT_VERSION_TEXT "\n", ""},
        {"Spoolkit", "--version", 0, "Spoolkit " PROJECT_VERSION_TEXT "\n", ""},
        {"discovery", "--lsit", 2, "",
         "discovery: unknown option '--lsit'\nTry 'discovery --help' for more information.\n"},
        {"Spoolkit", "--list", 2, "",
         "Spoolkit: unknown option '--list'\nTry 'Spoolkit --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.argument);
        // A display Qt cannot open: a program that made an application
        // object would end with an error.
        const Finished finished = runProgram(program(c.program), c.program, {c.argument},
                                             {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(finished.exitCode, c.exitCode);
        EXPECT_TRUE(finished.out.starts_with(c.out)) << finished.out;
        EXPECT_EQ(finished.errors, c.errors);
    }
}

}  // namespace
}  // namespace kavex::packaging
