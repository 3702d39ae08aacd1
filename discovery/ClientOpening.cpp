/*
 * Opens the discovery client at start-up and decides what happens when that fails. open reports
 * failures at the socket steps in a message box. A bind failure goes to siblingCheck, which looks
 * for the windows of the suite's other utilities by class and title. When one is found, the user
 * may close them all, and the client is then rebound; otherwise giveUp closes the socket and
 * cleans up the client. The result tells the caller whether searches work and whether to exit.
 */
#include "discovery/ClientOpening.h"

#include "discovery/SiblingUtilities.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/windows/TopLevelWindows.h"

#include <vector>

namespace kavex::discovery {

using protocol::OpenStep;
using windows::WindowKey;
using windows::WindowMessage;

namespace {

// Bind, and any value outside the enum, falls out of the switch to the bind text, so every step
// gets a message.
QString openFailureText(const protocol::OpenFailure& failure)
{
    switch (failure.step) {
    case OpenStep::Startup:
        // Only the startup error is shown as unsigned; the other steps print their signed codes.
        return QStringLiteral("Error %1 starting windows sockets").arg(unsigned(failure.error));
    case OpenStep::Socket:
        return QStringLiteral("socket failed with: %1\n").arg(failure.error);
    case OpenStep::Broadcast:
        return QStringLiteral("setsockopt failed with: %1\n").arg(failure.error);
    case OpenStep::Bind:
        break;
    }
    return QStringLiteral("Bind failed with: %1\n").arg(failure.error);
}

WindowKey applicationWindow(std::string_view title)
{
    return {QString::fromUtf8(kApplicationWindowClass.data(), qsizetype(kApplicationWindowClass.size())),
            QString::fromUtf8(title.data(), qsizetype(title.size()))};
}

QString qstring(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

ClientOpening::ClientOpening(ui::Ui& ui, windows::TopLevelWindows& windows, std::function<void(int ms)> waitMs)
    : ui_(ui), windows_(windows), waitMs_(std::move(waitMs))
{
}

ClientOpeningResult ClientOpening::open(DiscoveryClient& client, QWidget* owner, const QString& programTitle)
{
    const std::optional<protocol::OpenFailure> failure = client.open();
    if (!failure)
        return {};
    // Only a bind failure leads to the sibling check; the other steps disable searches without
    // ending the program.
    if (failure->step == OpenStep::Bind)
        return siblingCheck(client, owner, programTitle, failure->error);

    const QString text = openFailureText(*failure);
    ui_.messageBox(owner, text, programTitle, ui::MB_OK);
    return {false, text, std::nullopt};
}

ClientOpeningResult ClientOpening::siblingCheck(DiscoveryClient& client, QWidget* owner, const QString& programTitle,
                                                int bindError)
{
    const QString bindText = openFailureText({OpenStep::Bind, bindError});

    std::vector<WindowKey> found;
    const SiblingUtility* named = nullptr;
    // Every sibling window found is kept so that all of them can be closed, but only the first in
    // the table's order names the message; two titles both name Spoolkit.
    for (const SiblingUtility& sibling : kSiblingUtilities) {
        const WindowKey window = applicationWindow(sibling.title);
        if (!windows_.find(window))
            continue;
        found.push_back(window);
        if (!named)
            named = &sibling;
    }

    // With no sibling found, the bind error is reported and searches stay disabled, but no exit
    // code is set.
    if (!named) {
        ui_.messageBox(owner, bindText, programTitle, ui::MB_OK);
        return giveUp(client, bindText);
    }

    const std::string name(named->name);
    const int answer = ui_.messageBox(owner, qstring(closeSiblingQuestion(name)), QStringLiteral("Information"),
                                      ui::MB_YESNO | ui::MB_ICONQUESTION);
    if (answer == ui::IDYES) {
        for (const WindowKey& window : found) {
            windows_.send(window, WindowMessage::Close);
            windows_.send(window, WindowMessage::Destroy);
        }
        // waitMs_ keeps the program's events running during the one-second pause before the
        // rebind.
        waitMs_(1000);
        // A second failure is not reported: searches then reach only devices
        // that answer the port the system gave the socket.
        client.rebind();
        return {};
    }

    // A refusal still cleans up the client before its message, and exit code 1 makes the caller
    // end the program.
    ClientOpeningResult refused = giveUp(client, bindText);
    ui_.messageBox(owner, qstring(siblingRefusal(name)), QStringLiteral("Information"),
                   ui::MB_OK | ui::MB_ICONQUESTION);
    refused.exitCode = 1;
    return refused;
}

// The socket is closed before the cleanup, and the text comes back as the status text with
// searches disabled.
ClientOpeningResult ClientOpening::giveUp(DiscoveryClient& client, const QString& text)
{
    client.closeSocket();
    client.cleanup();
    return {false, text, std::nullopt};
}

}  // namespace kavex::discovery
