#pragma once

#include "platform/ui/AnswerScript.h"
#include "platform/ui/QtUi.h"

#include <QString>

namespace kavex::ui {

// For tests that start a real program: message boxes are answered from an
// answer file and appended to a log file instead of being shown, so nothing
// waits for a user. Everything else is the real desktop.
class AnswerFileUi : public QtUi {
public:
    // Either path may be empty: no answers (every box takes its default
    // button), or no log. An answer file that cannot be read counts as empty
    // and says so in the log.
    AnswerFileUi(const QString& answerFile, const QString& logFile);

    int showMessageBox(const MessageBoxRequest& box) override;

private:
    void appendToLog(const QString& line) const;

    AnswerScript script_;
    QString logFile_;
};

}  // namespace kavex::ui
