/*
 * Keeps this program's windows registered with the top-level window service and turns the messages
 * that arrive on them into actions on the main window. claim comes first: it either registers the
 * copy window or hands the user over to the copy that already holds that name. publish adds
 * further findable windows, and setMainWindow names the widget that later messages act on. Until a
 * visible main window is set, a close request only sets endRequested_.
 */
#include "common/startup/ProgramInstance.h"

#include <QApplication>
#include <QWidget>

namespace kavex::startup {

using windows::WindowKey;
using windows::WindowMessage;

ProgramInstance::ProgramInstance(windows::TopLevelWindows& windows) : windows_(windows)
{
}

ProgramInstance::~ProgramInstance() = default;

bool ProgramInstance::claim(const WindowKey& copyWindow)
{
    // A second try covers the copy that ends between the two calls.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto registration = windows_.publish(copyWindow, [this](WindowMessage message) { handle(message); });
        // A registration that did not get the name is dropped here; only published ones are kept,
        // for as long as this instance lives.
        if (registration->isPublished()) {
            registrations_.push_back(std::move(registration));
            return true;
        }
        // The name is taken: a findable holder is the running copy and is brought forward; an
        // unfindable one ended in the meantime, so the loop publishes again.
        if (windows_.find(copyWindow)) {
            windows_.send(copyWindow, WindowMessage::Restore);
            windows_.send(copyWindow, WindowMessage::Activate);
            return false;
        }
    }
    // Both tries lost the name to a window that find could not see; this copy runs on without its
    // copy window.
    return true;
}

void ProgramInstance::publish(const WindowKey& window)
{
    registrations_.push_back(windows_.publish(window, [this](WindowMessage message) { handle(message); }));
}

void ProgramInstance::setMainWindow(QWidget& mainWindow)
{
    mainWindow_ = &mainWindow;
}

void ProgramInstance::handle(WindowMessage message)
{
    // A deleted widget leaves the QPointer null, and a hidden one counts as absent, so messages
    // during start-up never show the window.
    QWidget* const shown = mainWindow_ && mainWindow_->isVisible() ? mainWindow_.data() : nullptr;
    switch (message) {
    case WindowMessage::Restore:
        if (shown && shown->isMinimized())
            shown->showNormal();
        break;
    case WindowMessage::Activate:
        if (shown) {
            shown->raise();
            shown->activateWindow();
        }
        break;
    case WindowMessage::Close:
        if (shown)
            shown->close();
        else
            endRequested_ = true;
        break;
    // Destroy ends the program whether or not a window is shown.
    case WindowMessage::Destroy:
        endRequested_ = true;
        QApplication::quit();
        break;
    }
}

}  // namespace kavex::startup
