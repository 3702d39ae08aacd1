// The programs as the package installs them, unpacked into a folder of the
// test's own and run in a network lab: the window's first search goes out
// and the same search from the terminal lists the device; --help and
// --version answer without a display.

#include "packaging/tests/InstalledTree.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "platform/windows/LocalSocketWindows.h"
#include "tools/netlab/NetLabTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavex::packaging {
namespace {

using kavex::testing::TemporaryFolder;

using netlab::LabProcess;
using netlab::waitUntil;
using namespace std::chrono_literals;

class InstalledPrograms : public netlab::NetLabTest {
protected:
    std::string program(const char* name) const { return tree.file(std::string("usr/bin/") + name).string(); }

    std::vector<std::string> environment()
    {
        return {"KAVEX_MACHINE_DIR=" + machine.path().toStdString(), "KAVEX_UI_LOG=" + lab().path("boxes.log"),
                "KAVEX_SHELL_LOG=" + lab().path("shell.log")};
    }

    bool windowExists(const QString& windowClass, const QString& title)
    {
        const auto pc = lab().enterPc();
        return windows::LocalSocketWindows().find({windowClass, title});
    }

    InstalledTree tree;
    QTemporaryDir machine;
};

TEST_F(InstalledPrograms, DiscoverySearchesAndListsTheDeviceOfTheLab)
{
    LabProcess devices = lab().startDeviceSimulator(
        {"--device", "addr=192.0.2.10,product=QN7B0,ssid=Office,mask=255.255.255.0", "--log", lab().path("queries.log")});

    std::vector<std::string> windowEnvironment = environment();
    windowEnvironment.push_back("QT_QPA_PLATFORM=offscreen");
    LabProcess window = lab().spawnInPc({program("discovery")}, windowEnvironment);
    ASSERT_TRUE(waitUntil([&] { return windowExists(QStringLiteral("TFormMain"), QStringLiteral("Findwell")); }));
    EXPECT_TRUE(waitUntil([&] {
        return TemporaryFolder::read(lab().path("queries.log")).find("from=192.0.2.1:9999 to=255.255.255.255") != std::string::npos;
    })) << TemporaryFolder::read(lab().path("queries.log"));
    {
        const auto pc = lab().enterPc();
        EXPECT_EQ(windows::LocalSocketWindows().send({QStringLiteral("TFormMain"), QStringLiteral("Findwell")}, windows::WindowMessage::Close),
                  windows::SendResult::Handled);
    }
    EXPECT_EQ(window.wait(20s), 0);
    EXPECT_EQ(TemporaryFolder::read(lab().path("boxes.log")), "");

    const netlab::OutputFiles output{lab().path("out"), lab().path("errors")};
    LabProcess list = lab().spawnInPc({program("discovery"), "--list"}, environment(), output);
    EXPECT_EQ(list.wait(20s), 0) << TemporaryFolder::read(output.standardError);
    EXPECT_EQ(TemporaryFolder::read(output.standardOutput),
              "Device  SSID    IP Address  Subnet Mask    Printer\n"
              "QN7B0   Office  192.0.2.10  255.255.255.0\n");
}

TEST_F(InstalledPrograms, HelpAndVersionNeedNoDisplayAndAWrongOptionEndsWithTwo)
{
    const struct {
        const char* program;
        std::vector<const char*> arguments;
        int exitCode;
        const char* out;     // the beginning of standard output
        const char* errors;  // all of standard error
    } cases[] = {
        {"discovery", {"--help"}, 0, "Usage: discovery\n", ""},
        {"Spoolkit", {"--help"}, 0, "Usage: Spoolkit\n", ""},
        {"discovery", {"--version"}, 0, "discovery " PROJECT_VERSION_TEXT "\n", ""},
        {"Spoolkit", {"--version"}, 0, "Spoolkit " PROJECT_VERSION_TEXT "\n", ""},
        {"discovery", {"--lsit"}, 2, "",
         "discovery: unknown option '--lsit'\nTry 'discovery --help' for more information.\n"},
        {"Spoolkit", {"--list"}, 2, "",
         "Spoolkit: unknown option '--list'\nTry 'Spoolkit --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments.front());
        std::vector<std::string> argv{program(c.program)};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // A display Qt cannot open: a program that made an application
        // object would end with an error.
        std::vector<std::string> noDisplay = environment();
        noDisplay.insert(noDisplay.end(), {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="});
        const netlab::OutputFiles output{lab().path("out"), lab().path("errors")};
        LabProcess finished = lab().spawnInPc(argv, noDisplay, output);
        EXPECT_EQ(finished.wait(20s), c.exitCode);
        EXPECT_TRUE(TemporaryFolder::read(output.standardOutput).starts_with(c.out)) << TemporaryFolder::read(output.standardOutput);
        EXPECT_EQ(TemporaryFolder::read(output.standardError), c.errors);
    }
}

}  // namespace
}  // namespace kavex::packaging
