/*
 * Answers message boxes from a script read once at construction and logs each answered box as one
 * line. The constructor loads the answer file into script_; showMessageBox takes the next scripted
 * answer through AnswerScript and appends that record's log line before returning the answer.
 */
#include "platform/ui/AnswerFileUi.h"

#include <QFile>

namespace kavex::ui {

AnswerFileUi::AnswerFileUi(const QString& answerFile, const QString& logFile) : logFile_(logFile) {
    if (answerFile.isEmpty())
        return;
    QFile file(answerFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        appendToLog(QLatin1String("# answer file unreadable, every box takes its default button: ") +
                    file.errorString());
        return;
    }
    // Split on LF; fromLines trims each line and skips blank ones, so a trailing newline adds no
    // answer.
    script_ = AnswerScript::fromLines(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
}

int AnswerFileUi::showMessageBox(const MessageBoxRequest& box) {
    const MessageBoxRecord record = script_.answer(box);
    appendToLog(record.logLine());
    return record.answer;
}

// Opened per line so that a log shared by several programs stays whole lines.
void AnswerFileUi::appendToLog(const QString& line) const {
    if (logFile_.isEmpty())
        return;
    QFile file(logFile_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace kavex::ui
