// Opening discovery's client at start-up: its failure texts, and the
// utilities of the suite that may hold the discovery port.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "common/startup/ClientOpening.h"
#include "discovery/StartupProfile.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/windows/FakeTopLevelWindows.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kavex::discovery {
namespace {

using protocol::OpenStep;
using startup::ClientOpening;
using startup::ClientOpeningResult;
using DiscoveryClient = protocol::DiscoveryClient<protocol::VyroInfoRecord>;
using windows::WindowKey;
using windows::WindowMessage;

// Builds the key FakeTopLevelWindows matches a window by: the fixed class "TApplication" and the
// given title. Every sibling and stranger in these tests is therefore an application window told
// apart only by its caption.
WindowKey application(const char* title)
{
    return {QStringLiteral("TApplication"), QString::fromLatin1(title)};
}

class ClientOpeningTest : public ::testing::Test {
protected:
    // Runs one opening over the fixture's sockets, UI and windows. The wait callback records each
    // requested delay in waited instead of sleeping, so a test can check the pause the opening
    // asks for and still run at once.
    ClientOpeningResult open()
    {
        ClientOpening opening(startupProfile(), ui, windows, [this](int ms) { waited.push_back(ms); });
        return opening.open(client, nullptr);
    }

    protocol::RecordingSocketApi sockets;
    // client is built over sockets, so sockets must be declared before it. The member order gives
    // that, and it also destroys the client first.
    DiscoveryClient client{sockets};
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    std::vector<int> waited;
};

TEST_F(ClientOpeningTest, FailuresBeforeTheBindAreShownAndDisableSearching)
{
    // Each case makes one open step before the bind fail with the given errno. The expected text
    // is both the result's status text and the box's text, and the number in it is the error
    // passed in: 24 for EMFILE, 13 for EACCES.
    const struct {
        OpenStep step;
        int error;
        const char* text;
    } cases[] = {
        {OpenStep::Startup, 10091, "Error 10091 starting windows sockets"},
        {OpenStep::Socket, EMFILE, "socket failed with: 24\n"},
        {OpenStep::Broadcast, EACCES, "setsockopt failed with: 13\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh sockets, client and box recorder for each case, so one case's queued failure and
        // boxes cannot leak into the next. Only windows is shared, and it holds no window here.
        protocol::RecordingSocketApi failingSockets;
        failingSockets.failNext(c.step, c.error);
        DiscoveryClient failingClient(failingSockets);
        ui::FakeUi boxes;
        ClientOpening opening(startupProfile(), boxes, windows, [](int) {});

        const ClientOpeningResult result = opening.open(failingClient, nullptr);

        EXPECT_FALSE(result.searchAvailable);
        // No exit code: a failure before the bind lets the program go on without searching rather
        // than ending it.
        EXPECT_FALSE(result.exitCode);
        EXPECT_EQ(result.statusText, QString::fromLatin1(c.text));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Findwell"));
        EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::None);
    }
}

TEST_F(ClientOpeningTest, OpensWithoutAnyBox)
{
    // Nothing is queued to fail, so every step succeeds, no box is shown and searching stays
    // available.
    const ClientOpeningResult result = open();
    EXPECT_TRUE(result.searchAvailable);
    EXPECT_FALSE(result.exitCode);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ClientOpeningTest, PortTakenByAStrangerShowsTheBindTextAndClosesTheSocket)
{
    // EADDRINUSE with no sibling window registered means no sibling is found. The bind text is
    // shown (98 is EADDRINUSE's number here), the socket made for the bind is closed once, and the
    // socket layer is cleaned up once.
    sockets.failNext(OpenStep::Bind, EADDRINUSE);
    const ClientOpeningResult result = open();

    EXPECT_FALSE(result.searchAvailable);
    EXPECT_FALSE(result.exitCode);
    EXPECT_EQ(result.statusText, QStringLiteral("Bind failed with: 98\n"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("Bind failed with: 98\n"));
    EXPECT_EQ(sockets.closedSockets().size(), 1u);
    EXPECT_EQ(sockets.cleanupCalls(), 1);
}

TEST_F(ClientOpeningTest, QuestionNamesTheFirstSiblingAndYesClosesEveryOneFound)
{
    // Two siblings and one unrelated window. The question names Spoolkit although Wavenest was
    // added first, so "first" follows the order in which the opening checks titles, not the order
    // of the windows.
    windows.addWindow(application("Wavenest"));
    windows.addWindow(application("Kavex SPOOLKIT"));
    windows.addWindow(application("Unrelated"));
    sockets.failNext(OpenStep::Bind, EADDRINUSE);
    // The answer the question box will get.
    ui.queueAnswer(ui::IDYES);

    const ClientOpeningResult result = open();

    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text,
              QStringLiteral("Please close the Spoolkit utility before running the Findwell utility. "
                             "Do you want to close the Spoolkit utility now?"));
    EXPECT_EQ(ui.boxes()[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(ui.boxes()[0].icon, ui::MessageIcon::Question);
    EXPECT_EQ(ui.boxes()[0].buttons, ui::MessageButtons::YesNo);

    // Each sibling found gets Close and then Destroy, in the order the titles are checked.
    // "Unrelated" gets nothing.
    const std::vector<std::pair<WindowKey, WindowMessage>> expected = {
        {application("Kavex SPOOLKIT"), WindowMessage::Close},
        {application("Kavex SPOOLKIT"), WindowMessage::Destroy},
        {application("Wavenest"), WindowMessage::Close},
        {application("Wavenest"), WindowMessage::Destroy},
    };
    EXPECT_EQ(windows.delivered(), expected);
    // After the messages the opening waits once for 1000 ms and binds again. Only the next bind
    // was set to fail, so the second bind succeeds: searching is available and no socket is
    // closed.
    EXPECT_EQ(waited, std::vector<int>{1000});
    EXPECT_TRUE(result.searchAvailable);
    EXPECT_FALSE(result.exitCode);
    EXPECT_TRUE(sockets.closedSockets().empty());
}

TEST_F(ClientOpeningTest, NoRefusesToRunAndEndsWithExitCodeOne)
{
    // Each case registers a single sibling under a different title, so each title must be
    // recognised on its own and named in the refusal.
    const struct {
        const char* title;
        const char* refusal;
    } cases[] = {
        {"SPOOLKIT", "We cannot run the Findwell and Spoolkit simultaneously. Please run Findwell later."},
        {"Airplot", "We cannot run the Findwell and Airplot simultaneously. Please run Findwell later."},
        {"Wavenest", "We cannot run the Findwell and Wavenest simultaneously. Please run Findwell later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        windows::FakeTopLevelWindows siblings;
        siblings.addWindow(application(c.title));
        protocol::RecordingSocketApi busySockets;
        busySockets.failNext(OpenStep::Bind, EADDRINUSE);
        DiscoveryClient busyClient(busySockets);
        ui::FakeUi boxes;
        // Answering No leads to a second box, the refusal, with an Ok button only, and then to
        // exit code 1.
        boxes.queueAnswer(ui::IDNO);
        ClientOpening opening(startupProfile(), boxes, siblings, [](int) {});

        const ClientOpeningResult result = opening.open(busyClient, nullptr);

        EXPECT_EQ(result.exitCode, 1);
        // After No, nothing is sent to the sibling.
        EXPECT_TRUE(siblings.delivered().empty());
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[1].text, QString::fromLatin1(c.refusal));
        EXPECT_EQ(boxes.boxes()[1].caption, QStringLiteral("Information"));
        EXPECT_EQ(boxes.boxes()[1].icon, ui::MessageIcon::Question);
        EXPECT_EQ(boxes.boxes()[1].buttons, ui::MessageButtons::Ok);
        // The socket layer is still cleaned up once before the program ends.
        EXPECT_EQ(busySockets.cleanupCalls(), 1);
    }
}

// A sibling too busy to answer runs all the same: it is named, and Yes
// waits and binds again although it did not confirm the close.
TEST_F(ClientOpeningTest, ASiblingThatDoesNotAnswerIsStillASibling)
{
    // The window is registered as unresponsive. The opening still names it and still waits 1000 ms
    // and binds again, but no message is recorded as delivered to it.
    windows.addWindow(application("Airplot"), /*responsive=*/false);
    sockets.failNext(OpenStep::Bind, EADDRINUSE);
    ui.queueAnswer(ui::IDYES);
    const ClientOpeningResult result = open();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("Please close the Airplot utility")));
    EXPECT_TRUE(windows.delivered().empty());
    EXPECT_EQ(waited, std::vector<int>{1000});
    EXPECT_TRUE(result.searchAvailable);
}

}  // namespace
}  // namespace kavex::discovery
