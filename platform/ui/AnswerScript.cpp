/*
 * Keeps a queue of scripted answers, each paired with the word that produced it so that a refused
 * answer can be logged by that word.
 */
#include "platform/ui/AnswerScript.h"

namespace kavex::ui {

AnswerScript AnswerScript::fromLines(const QStringList& lines) {
    AnswerScript script;
    for (const QString& line : lines) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            script.queued_.push_back({answerFromName(word).value_or(0), word});
    }
    return script;
}

void AnswerScript::append(int answer) {
    queued_.push_back({answer, answerName(answer)});
}

MessageBoxRecord AnswerScript::answer(const MessageBoxRequest& box) {
    // The record starts with the default answer, which stands when the queue is empty or the next
    // answer is refused.
    MessageBoxRecord record{box.text, box.caption, box.icon, box.buttons, box.defaultAnswer(), {}};
    if (queued_.empty())
        return record;
    const Entry next = queued_.front();
    queued_.pop_front();
    if (box.offers(next.answer))
        record.answer = next.answer;
    else
        record.refusedScriptAnswer = next.word;
    return record;
}

}  // namespace kavex::ui
