/*
 * Turns a message-box record into one tab-separated log line.
 */
#include "platform/ui/MessageBoxRecord.h"

#include <QStringList>

namespace kavex::ui {
namespace {

// Keeps a record on one line and its fields apart.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // Doubling backslashes keeps the escapes unambiguous: a text holding a backslash followed
        // by t logs as \\t, a tab as \t.
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace

QString MessageBoxRecord::logLine() const {
    QStringList fields{escaped(caption), iconName(icon), buttonsName(buttons), escaped(text), answerName(answer)};
    // The sixth field appears only for a refused answer, so lines without a refusal have five
    // fields.
    if (!refusedScriptAnswer.isEmpty())
        fields << QLatin1String("refused ") + escaped(refusedScriptAnswer);
    return fields.join(QLatin1Char('\t'));
}

}  // namespace kavex::ui
