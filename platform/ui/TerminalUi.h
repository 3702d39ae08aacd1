#pragma once
// For a program that runs without a window, from a terminal or a script:
// every message box becomes a line on the stream given (standard error), and
// nobody is asked. A question takes the answer that changes nothing: No, or
// else Cancel, so that such a run never closes or changes anything on its own.

#include "platform/ui/Ui.h"

#include <QString>

#include <ostream>

namespace kavex::ui {

class TerminalUi : public Ui {
public:
    // Each line starts with "program: ".
    TerminalUi(std::ostream& messages, QString program);

    int showMessageBox(const MessageBoxRequest& box) override;
    void showHourglass() override {}
    void restoreCursor() override {}
    void processPendingMessages() override;
    // Nobody can answer a dialog: it is not shown and counts as cancelled.
    int showModal(QDialog& dialog) override;
    // Ends the event loop with exitCode.
    void endProgram(int exitCode) override;

private:
    std::ostream& messages_;
    QString program_;
};

}  // namespace kavex::ui
