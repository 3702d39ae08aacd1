// Opening the discovery client at a program's start, for both programs in
// one table: the failures before the bind, and the suite's other utilities
// that may hold the discovery port, with each program's own texts.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "common/startup/ClientOpening.h"
#include "discovery/StartupProfile.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "spoolkit/StartupProfile.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kavex::startup {
namespace {

using protocol::OpenStep;
using ui::MessageButtons;
using ui::MessageIcon;
using windows::WindowKey;
using windows::WindowMessage;
using Client = protocol::DiscoveryClient<protocol::VyroInfoRecord>;

// Key of another program's TApplication window by title, used both to plant windows in the fake
// and to build the expected deliveries.
WindowKey application(const char* title)
{
    return {QStringLiteral("TApplication"), QString::fromLatin1(title)};
}

// One expected message box, compared field by field with what FakeUi recorded.
struct Box {
    const char* text;
    const char* caption;
    MessageIcon icon;
    MessageButtons buttons;
};

// Findwell's question when the holder is the Spoolkit utility; the titles "Kavex SPOOLKIT" and
// "SPOOLKIT" both lead to it.
const char kCloseSpoolkit[] = "Please close the Spoolkit utility before running the Findwell utility. Do you want to "
                              "close the Spoolkit utility now?";

// The expected texts carry the Linux values of EMFILE, EACCES and EADDRINUSE (24, 13, 98), so the
// table holds only where errno has those values. Findwell captions its failure boxes "Findwell",
// while Spoolkit uses an empty caption or "Error" and texts of its own.
TEST(ClientOpening, FailuresAndTheUtilitiesThatHoldThePort)
{
    const StartupProfile& findwell = discovery::startupProfile();
    const StartupProfile& spoolkit = spoolkit::startupProfile();
    const struct {
        const char* name;
        const StartupProfile& profile;
        // The step at which the recorded socket API fails once; nullopt lets every step succeed.
        std::optional<OpenStep> failing;
        // Error code handed to failNext; the failure texts show it as a number.
        int error;
        // Only running titles that match a utility of the profile lead to a question; "Unrelated"
        // is treated as a stranger.
        std::vector<const char*> running;  // application windows of other programs that answer
        std::vector<const char*> busy;     // and those that do not answer now
        // The one answer queued for the Yes/No question; 0 where no question is expected.
        int answer;
        std::vector<Box> boxes;
        std::vector<const char*> closed;  // sent a close request, then a destroy message
        // Pauses in milliseconds passed to the wait function: 1000 once when Yes leads to a second
        // bind, which then succeeds because the failure was injected only once.
        std::vector<int> waited;
        bool searchAvailable;
        // nullopt means the program goes on; 1 follows a No.
        std::optional<int> exitCode;
        // Empty when the client ends up opened.
        const char* statusText;
        // Counted after open returns; the cases expect one socket closed and one cleanup only
        // where the bind fails and is not tried again.
        std::size_t socketsClosed;
        int cleanups;
    } cases[] = {
        {"Findwell opens", findwell, std::nullopt, 0, {}, {}, 0, {}, {}, {}, true, std::nullopt, "", 0, 0},
        {"Findwell: sockets do not start", findwell, OpenStep::Startup, 10091, {}, {}, 0,
         {{"Error 10091 starting windows sockets", "Findwell", MessageIcon::None, MessageButtons::Ok}}, {}, {},
         false, std::nullopt, "Error 10091 starting windows sockets", 0, 0},
        {"Findwell: no socket", findwell, OpenStep::Socket, EMFILE, {}, {}, 0,
         {{"socket failed with: 24\n", "Findwell", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false,
         std::nullopt, "socket failed with: 24\n", 0, 0},
        {"Findwell: no broadcast", findwell, OpenStep::Broadcast, EACCES, {}, {}, 0,
         {{"setsockopt failed with: 13\n", "Findwell", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false,
         std::nullopt, "setsockopt failed with: 13\n", 0, 0},
        {"Findwell: port held by a stranger", findwell, OpenStep::Bind, EADDRINUSE, {"Unrelated"}, {}, 0,
         {{"Bind failed with: 98\n", "Findwell", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false,
         std::nullopt, "Bind failed with: 98\n", 1, 1},
        {"Findwell: the question names the first found, Yes closes every one", findwell, OpenStep::Bind, EADDRINUSE,
         {"Wavenest", "Kavex SPOOLKIT", "Unrelated"}, {}, ui::IDYES,
         {{kCloseSpoolkit, "Information", MessageIcon::Question, MessageButtons::YesNo}},
         {"Kavex SPOOLKIT", "Wavenest"}, {1000}, true, std::nullopt, "", 0, 0},
        {"Findwell: No beside the wizard's second title", findwell, OpenStep::Bind, EADDRINUSE, {"SPOOLKIT"}, {},
         ui::IDNO,
         {{kCloseSpoolkit, "Information", MessageIcon::Question, MessageButtons::YesNo},
          {"We cannot run the Findwell and Spoolkit simultaneously. Please run Findwell later.", "Information",
           MessageIcon::Question, MessageButtons::Ok}},
         {}, {}, false, 1, "Bind failed with: 98\n", 1, 1},
        {"Findwell: No beside Airplot", findwell, OpenStep::Bind, EADDRINUSE, {"Airplot"}, {}, ui::IDNO,
         {{"Please close the Airplot utility before running the Findwell utility. Do you want to close the Airplot "
           "utility now?",
           "Information", MessageIcon::Question, MessageButtons::YesNo},
          {"We cannot run the Findwell and Airplot simultaneously. Please run Findwell later.", "Information",
           MessageIcon::Question, MessageButtons::Ok}},
         {}, {}, false, 1, "Bind failed with: 98\n", 1, 1},
        {"Findwell: No beside Wavenest", findwell, OpenStep::Bind, EADDRINUSE, {"Wavenest"}, {}, ui::IDNO,
         {{"Please close the Wavenest utility before running the Findwell utility. Do you want to close the "
           "Wavenest utility now?",
           "Information", MessageIcon::Question, MessageButtons::YesNo},
          {"We cannot run the Findwell and Wavenest simultaneously. Please run Findwell later.", "Information",
           MessageIcon::Question, MessageButtons::Ok}},
         {}, {}, false, 1, "Bind failed with: 98\n", 1, 1},
        // Busy with something else, it runs all the same: named, and Yes
        // waits and binds again although it did not confirm the close.
        {"Findwell: a utility that does not answer now", findwell, OpenStep::Bind, EADDRINUSE, {}, {"Airplot"},
         ui::IDYES,
         {{"Please close the Airplot utility before running the Findwell utility. Do you want to close the Airplot "
           "utility now?",
           "Information", MessageIcon::Question, MessageButtons::YesNo}},
         {}, {1000}, true, std::nullopt, "", 0, 0},
        {"Spoolkit opens", spoolkit, std::nullopt, 0, {}, {}, 0, {}, {}, {}, true, std::nullopt, "", 0, 0},
        {"Spoolkit: sockets do not start", spoolkit, OpenStep::Startup, 10091, {}, {}, 0,
         {{"Error 10091 starting windows sockets", "", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false,
         std::nullopt, "Error 10091 starting windows sockets", 0, 0},
        {"Spoolkit: no socket", spoolkit, OpenStep::Socket, 24, {}, {}, 0,
         {{"INVALID_SOCKET!!\n", "Error", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false, std::nullopt,
         "INVALID_SOCKET!!\n", 0, 0},
        {"Spoolkit: no broadcast", spoolkit, OpenStep::Broadcast, 13, {}, {}, 0,
         {{"setsockopt error!!\n", "Error", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false, std::nullopt,
         "setsockopt error!!\n", 0, 0},
        {"Spoolkit: port held by a stranger", spoolkit, OpenStep::Bind, 98, {}, {}, 0,
         {{"Bind failed with: 98\n", "", MessageIcon::None, MessageButtons::Ok}}, {}, {}, false, std::nullopt,
         "Bind failed with: 98\n", 1, 1},
        {"Spoolkit: Findwell and Wavenest hold it, Yes closes both", spoolkit, OpenStep::Bind, 98,
         {"Wavenest", "Findwell"}, {}, ui::IDYES,
         {{"Please close the Findwell utility before running the Spoolkit utility. Do you want to close the Findwell "
           "utility now?",
           "Information", MessageIcon::Question, MessageButtons::YesNo}},
         {"Findwell", "Wavenest"}, {1000}, true, std::nullopt, "", 0, 0},
        {"Spoolkit: Airplot holds it, No refuses", spoolkit, OpenStep::Bind, 98, {"Airplot"}, {}, ui::IDNO,
         {{"Please close the Airplot utility before running the Spoolkit utility. Do you want to close the Airplot "
           "utility now?",
           "Information", MessageIcon::Question, MessageButtons::YesNo},
          {"We cannot run the Spoolkit and Airplot simultaneously. Please run Spoolkit later.", "Information",
           MessageIcon::Question, MessageButtons::Ok}},
         {}, {}, false, 1, "Bind failed with: 98\n", 1, 1},
    };
    // Every case gets fresh fakes, so recorded boxes, deliveries and socket calls never carry over
    // between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        protocol::RecordingSocketApi sockets;
        if (c.failing)
            sockets.failNext(*c.failing, c.error);
        Client client(sockets);
        windows::FakeTopLevelWindows windows;
        for (const char* title : c.running)
            windows.addWindow(application(title));
        for (const char* title : c.busy)
            windows.addWindow(application(title), /*responsive=*/false);
        ui::FakeUi ui;
        ui.queueAnswer(c.answer);
        std::vector<int> waited;
        // The wait function records its argument instead of sleeping, so a retry's pause shows up
        // in waited without slowing the test.
        ClientOpening opening(c.profile, ui, windows, [&](int ms) { waited.push_back(ms); });

        const ClientOpeningResult result = opening.open(client, nullptr);

        // ASSERT rather than EXPECT, so the loop below never indexes past the recorded boxes.
        ASSERT_EQ(ui.boxes().size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ui.boxes()[i].text, QString::fromLatin1(c.boxes[i].text));
            EXPECT_EQ(ui.boxes()[i].caption, QString::fromLatin1(c.boxes[i].caption));
            EXPECT_EQ(ui.boxes()[i].icon, c.boxes[i].icon);
            EXPECT_EQ(ui.boxes()[i].buttons, c.boxes[i].buttons);
        }
        // Each closed window is expected to get Close and then Destroy, in the order the table
        // lists, which follows the profile's utilities and not the order the windows were added.
        std::vector<std::pair<WindowKey, WindowMessage>> closed;
        for (const char* title : c.closed) {
            closed.emplace_back(application(title), WindowMessage::Close);
            closed.emplace_back(application(title), WindowMessage::Destroy);
        }
        // Unresponsive windows never appear in the deliveries, so in the busy case this list stays
        // empty although Yes was answered.
        EXPECT_EQ(windows.delivered(), closed);
        EXPECT_EQ(waited, c.waited);
        EXPECT_EQ(result.searchAvailable, c.searchAvailable);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.statusText, QString::fromLatin1(c.statusText));
        EXPECT_EQ(sockets.closedSockets().size(), c.socketsClosed);
        EXPECT_EQ(sockets.cleanupCalls(), c.cleanups);
    }
}

}  // namespace
}  // namespace kavex::startup
