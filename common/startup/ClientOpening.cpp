/*
 * Opens a discovery client through the Steps callbacks and turns each outcome into a
 * ClientOpeningResult. Success returns the default result: searches are available and no exit is
 * needed. A failure before the bind shows the profile's message and leaves searches unavailable. A
 * bind failure first looks for sibling utilities by their application window title. If none is
 * found, it reports the bind failure and closes the client. If one is found, it asks the user
 * whether to close the siblings and rebind, or else refuses to run and returns exit code 1.
 */
#include "common/startup/ClientOpening.h"

#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/windows/TopLevelWindows.h"

#include <vector>

namespace kavex::startup {

using protocol::OpenStep;
using windows::WindowKey;
using windows::WindowMessage;

namespace {

// %1 is the sibling and %2 is this program. With program "A" and sibling "B" it reads "Please
// close the B utility before running the A utility. Do you want to close the B utility now?".
QString closeQuestion(const QString& program, const QString& sibling)
{
    return QStringLiteral("Please close the %1 utility before running the %2 utility. Do you want to close the %1 "
                          "utility now?")
        .arg(sibling, program);
}

// Unlike closeQuestion, %1 here is this program and %2 the sibling, so "A" and "B" give "We cannot
// run the A and B simultaneously. Please run A later.".
QString refusal(const QString& program, const QString& sibling)
{
    return QStringLiteral("We cannot run the %1 and %2 simultaneously. Please run %1 later.").arg(program, sibling);
}

}  // namespace

QString socketsStartupFailureText(unsigned error)
{
    return QStringLiteral("Error %1 starting windows sockets").arg(error);
}

QString bindFailureText(int error)
{
    return QStringLiteral("Bind failed with: %1\n").arg(error);
}

ClientOpening::ClientOpening(const StartupProfile& profile, ui::Ui& ui, windows::TopLevelWindows& windows,
                             std::function<void(int ms)> waitMs)
    : profile_(profile), ui_(ui), windows_(windows), waitMs_(std::move(waitMs))
{
}

ClientOpeningResult ClientOpening::open(const Steps& steps, QWidget* owner)
{
    const std::optional<protocol::OpenFailure> failure = steps.open();
    if (!failure)
        return {};
    // Only a bind failure can mean that a sibling holds the port, so only that step leads to the
    // sibling search; every other step is reported straight away.
    if (failure->step == OpenStep::Bind)
        return siblingCheck(steps, owner, *failure);

    const MessageText message = profile_.failureMessage(*failure);
    ui_.messageBox(owner, message.text, message.caption, ui::MB_OK);
    // The message text doubles as the status text, and no exit code is set, so the program keeps
    // running without searches.
    return {false, message.text, std::nullopt};
}

ClientOpeningResult ClientOpening::siblingCheck(const Steps& steps, QWidget* owner,
                                                const protocol::OpenFailure& bindFailure)
{
    // found collects every running sibling so that all of them can be closed, while named is the
    // first one in profile order and is the one the messages mention.
    std::vector<WindowKey> found;
    const SiblingUtility* named = nullptr;
    for (const SiblingUtility& sibling : profile_.siblings) {
        const WindowKey window{QLatin1String(kApplicationWindowClass), QString::fromUtf8(sibling.title)};
        if (!windows_.find(window))
            continue;
        found.push_back(window);
        if (!named)
            named = &sibling;
    }

    const MessageText bindMessage = profile_.failureMessage(bindFailure);
    // No sibling runs, so the port is held by something else: the bind failure is reported and the
    // client is shut down.
    if (!named) {
        ui_.messageBox(owner, bindMessage.text, bindMessage.caption, ui::MB_OK);
        steps.closeAndCleanup();
        return {false, bindMessage.text, std::nullopt};
    }

    const QString program = QString::fromUtf8(profile_.program);
    const QString name = QString::fromUtf8(named->name);
    const int answer = ui_.messageBox(owner, closeQuestion(program, name), QStringLiteral("Information"),
                                      ui::MB_YESNO | ui::MB_ICONQUESTION);
    if (answer == ui::IDYES) {
        for (const WindowKey& window : found) {
            windows_.send(window, WindowMessage::Close);
            windows_.send(window, WindowMessage::Destroy);
        }
        // Closing windows takes effect asynchronously, so the one-second wait, with events still
        // running, gives the siblings time to let go of the port before the rebind.
        waitMs_(1000);
        // A second failure is not reported: searches then reach only devices
        // that answer the port the system gave the socket.
        steps.rebind();
        return {};
    }

    // The client is cleaned up before the refusal is shown, and the exit code 1 tells the caller
    // to end the program.
    steps.closeAndCleanup();
    ui_.messageBox(owner, refusal(program, name), QStringLiteral("Information"), ui::MB_OK | ui::MB_ICONQUESTION);
    return {false, bindMessage.text, 1};
}

}  // namespace kavex::startup
