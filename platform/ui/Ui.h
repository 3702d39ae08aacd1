#pragma once

#include "platform/ui/MessageBoxRequest.h"

class QDialog;
class QWidget;

namespace kavex::ui {

// What windows and handlers ask of the desktop: message boxes, the hourglass
// cursor, letting pending events run, and modal dialogs. Programs get the
// backend from makeUi() once in main and pass it on; unit tests pass a FakeUi.
class Ui {
public:
    virtual ~Ui() = default;

    // The Windows call: a style of MB_* flags in, an ID* answer out.
    // Returns 0 without showing anything for an unknown button set.
    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style);

    virtual int showMessageBox(const MessageBoxRequest& box) = 0;

    // The hourglass nests: every show needs its restore. HourglassCursor
    // pairs them for a scope.
    virtual void showHourglass() = 0;
    virtual void restoreCursor() = 0;

    // Runs the events that are waiting now and returns; for loops that must
    // keep the windows alive while they wait.
    virtual void processPendingMessages() = 0;

    // Shows the dialog modally and returns its result (QDialog::Accepted,
    // QDialog::Rejected or what the dialog passed to done()). After
    // endProgram it shows nothing and returns QDialog::Rejected.
    virtual int showModal(QDialog& dialog) = 0;

    // Ends the program with exitCode: every running event loop returns, and
    // a handler that goes on afterwards opens no further dialog. Ending the
    // loops alone would let the next modal dialog show.
    virtual void endProgram(int exitCode) = 0;
};

}  // namespace kavex::ui
