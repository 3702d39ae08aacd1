#pragma once

class QAbstractButton;
class QDialog;
class QPushButton;

namespace kavex::ui {

// Enter presses mainButton and Escape presses cancelButton, wherever the
// focus is in the dialog (a disabled button ignores its key). No other push
// button takes Enter for itself when it has the focus, so Enter cannot start
// a side action such as "Add Port..." again; Space still presses the focused
// button. Call once every push button of the dialog exists.
void setDialogKeys(QDialog& dialog, QPushButton& mainButton, QAbstractButton& cancelButton);

}  // namespace kavex::ui
