#pragma once
// A program's place among the running programs of its user: the windows by
// which a second copy and the suite's other utilities find it, registered
// before anything else starts, and what their messages do.
//
// Registering first and probing second makes "only one copy runs" hold when
// two copies start at the same moment: the name can be held by one of them
// only. Messages can arrive from the moment of registration; a close or
// destroy request that comes before the main window is shown ends the
// program once its start-up returns (endRequested()).

#include "platform/windows/TopLevelWindows.h"

#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace kavex::startup {

class ProgramInstance {
public:
    explicit ProgramInstance(windows::TopLevelWindows& windows);
    ~ProgramInstance();
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    // Registers the window by which a second copy finds this one. False when
    // a copy of this user runs already: it has been restored and brought to
    // the front, and this one must end with exit code 0. A window of that
    // name that belongs to no copy (another user's) leaves this copy running,
    // unfindable.
    bool claim(const windows::WindowKey& copyWindow);

    // Makes one more window of this program findable.
    void publish(const windows::WindowKey& window);

    // The window that messages restore, bring forward and close from now on.
    void setMainWindow(QWidget& mainWindow);

    // A close or destroy request came before the main window was shown.
    bool endRequested() const { return endRequested_; }

private:
    void handle(windows::WindowMessage message);

    windows::TopLevelWindows& windows_;
    std::vector<std::unique_ptr<windows::WindowRegistration>> registrations_;
    QPointer<QWidget> mainWindow_;
    bool endRequested_ = false;
};

}  // namespace kavex::startup
