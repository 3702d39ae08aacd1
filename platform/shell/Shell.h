#pragma once
// What the programs ask of the desktop: open a web address, show a help file,
// start the printer settings. main() picks the backend once with makeShell();
// logic and windows receive a Shell& and tests pass a RecordingShell.

#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <memory>

namespace kavex::shell {

// Shows a help file at a topic. The command and context are the help call's
// own numbers (15 and a context number show one topic); viewers on Linux open
// the file at its start page, so only the log records them.
using HelpEntry = std::function<void(const QString& helpFile, unsigned command, unsigned context)>;

class Shell {
public:
    virtual ~Shell() = default;

    // Opens an absolute address (http://...) in the desktop's default browser.
    // True when the desktop accepted the request; whether a browser really
    // started cannot be known.
    virtual bool open(const QString& target) = 0;

    // Starts the desktop's printer settings, where printers are added.
    // True when a process started.
    virtual bool openAddPrinterWizard() = 0;

    // The help viewer, looked up once at start-up. Empty when none is
    // installed; callers then offer no help.
    virtual HelpEntry findHelpEntry() = 0;
};

// The backend for a program: a LoggingShell writing to $KAVEX_SHELL_LOG when
// that variable is set (tests of the real programs read the file), otherwise
// the desktop.
std::unique_ptr<Shell> makeShell(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace kavex::shell
