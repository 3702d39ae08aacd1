// `discovery --list` as a process in a lab: the window's first search
// without a window, its rows printed as text or JSON, and its refusal when
// the discovery port is taken.

#include "tools/netlab/ProgramLabTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sstream>

namespace kavex::discovery {
namespace {

using netlab::LabProcess;
using namespace std::chrono_literals;

// Counts the lines of text that contain part, each line once however often part occurs in it. A
// last line without a newline still counts, and an empty text gives 0.
int linesWith(const std::string& text, const std::string& part)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos;
    return count;
}

using ListOnTheLab = netlab::ProgramLabTest;

TEST_F(ListOnTheLab, PrintsTheDevicesOfOneSearchAsTheWindowFindsThem)
{
    // Three simulated devices on two networks, one with a printer; their queries go to queries.log
    // so the test can count what the program sent.
    LabProcess devices = lab().startDeviceSimulator({
        "--device", "addr=192.0.2.10,product=QN7B0,ssid=Office,mask=255.255.255.0",
        "--device", "addr=192.0.2.11,model=131072,ssid=Home,mask=255.255.255.0,printer=HP LaserJet 1200",
        "--device", "addr=198.51.100.20,product=QN7CC,ssid=Lab,mask=255.255.255.0",
        "--log", lab().path("queries.log")});

    // No display: the search needs none.
    const Finished text =
        runProgram(DISCOVERY_PROGRAM, "text", {"--list"}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(text.exitCode, 0) << text.errors;
    // Each column but the last is as wide as its longest value plus two: SSID is max(4, 6) + 2 = 8
    // and IP Address is max(10, 13) + 2 = 15. Rows come in order of the Device column, and a row
    // without a printer ends after its mask with no trailing blanks.
    EXPECT_EQ(text.out,
              "Device  SSID    IP Address     Subnet Mask    Printer\n"
              "QN7A1   Home    192.0.2.11     255.255.255.0  HP LaserJet 1200\n"
              "QN7B0   Office  192.0.2.10     255.255.255.0\n"
              "QN7CC   Lab     198.51.100.20  255.255.255.0\n");
    EXPECT_EQ(text.errors, "");
    // The window's queries: the limited broadcast and each subnet's, five copies each.
    const std::string log = netlab::fileText(lab().path("queries.log"));
    EXPECT_EQ(linesWith(log, "query from=192.0.2.1:9999 to=255.255.255.255 size=512"), 5) << log;
    EXPECT_EQ(linesWith(log, "to=192.0.2.255 size=512"), 5) << log;
    EXPECT_EQ(linesWith(log, "to=198.51.100.255 size=512"), 5) << log;

    // This run leaves the display variables as they are; its rows are expected in the same order
    // as the text's.
    const Finished json = runProgram(DISCOVERY_PROGRAM, "json", {"--list", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.errors;
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    // ASSERT ends the test before rows[2] is read when fewer rows arrived.
    ASSERT_EQ(rows.size(), 3) << json.out;
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("product")].toString(), QStringLiteral("QN7A1"));
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("printer")].toString(), QStringLiteral("HP LaserJet 1200"));
    EXPECT_EQ(rows[2].toObject()[QStringLiteral("address")].toString(), QStringLiteral("198.51.100.20"));
}

TEST_F(ListOnTheLab, WithoutAnswersPrintsOnlyTheHeader)
{
    // No simulator runs here, so no device answers; with no values, each column is its header plus
    // two blanks.
    const Finished finished = runProgram(DISCOVERY_PROGRAM, "list", {"--list"});
    EXPECT_EQ(finished.exitCode, 0) << finished.errors;
    EXPECT_EQ(finished.out, "Device  SSID  IP Address  Subnet Mask  Printer\n");
}

TEST_F(ListOnTheLab, RefusesWhenThePortIsTakenAndClosesNobody)
{
    const struct {
        const char* holder;
        const char* errors;
    } cases[] = {
        {"Kavex SPOOLKIT",
         "discovery: Please close the Spoolkit utility before running the Findwell utility. Do you want to close "
         "the Spoolkit utility now? [no]\n"
         "discovery: We cannot run the Findwell and Spoolkit simultaneously. Please run Findwell later.\n"},
        {"Some other program", "discovery: Bind failed with: 98\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const std::string name = std::string("holder ") + c.holder;
        // A fresh holder for each case; its LabProcess lives only for one pass of the loop.
        LabProcess holder = startSibling({QStringLiteral("TApplication"), QString::fromUtf8(c.holder)}, name);

        const Finished finished = runProgram(DISCOVERY_PROGRAM, "list", {"--list"});
        EXPECT_EQ(finished.exitCode, 1);
        EXPECT_EQ(finished.out, "");
        EXPECT_EQ(finished.errors, c.errors);
        // A wait of no time that returns no exit code means the holder is still running.
        EXPECT_EQ(holder.wait(0ms), std::nullopt) << "the utility holding the port must keep running";
        // The holder's log shows nothing received, so refusing sent it nothing.
        EXPECT_EQ(siblingLog(name).find("received"), std::string::npos) << siblingLog(name);
    }
}

}  // namespace
}  // namespace kavex::discovery
