#pragma once
// What the wizard's small dialogs share (the port dialog of Add Port, the
// administrator's password): the window they belong to and their OK and
// Cancel row.

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace kavex::spoolkit {

// The page or dialog that asks, as a system dialog would belong to it: the
// open modal window, else fallback.
QWidget* askingWindow(QWidget* fallback);

// OK and Cancel that accept and reject the dialog, with plain captions as
// the wizard's own buttons have, and Enter and Escape as on its pages. Call
// once the dialog's other push buttons exist.
QDialogButtonBox* addOkCancelButtons(QDialog& dialog);

}  // namespace kavex::spoolkit
