#pragma once

#include "platform/ui/MessageBoxRecord.h"
#include "platform/ui/MessageBoxRequest.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace kavex::ui {

// The queued answers of scripted message boxes, used in order. When the
// queue is empty a box gets its default button; an answer that the box does
// not offer is used up, and the default button answers instead.
class AnswerScript {
public:
    // Answer words as in the answer files ("yes", "no", "ok", ...). Blank
    // lines are skipped; any other unknown word counts as an answer no box offers.
    static AnswerScript fromLines(const QStringList& lines);

    void append(int answer);
    MessageBoxRecord answer(const MessageBoxRequest& box);
    bool empty() const { return queued_.empty(); }

private:
    struct Entry {
        int answer;  // 0 for a word that names no answer
        QString word;
    };
    std::deque<Entry> queued_;
};

}  // namespace kavex::ui
