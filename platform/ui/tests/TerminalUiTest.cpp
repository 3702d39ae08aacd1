/*
 * Table-driven check that TerminalUi::messageBox turns each box into one line on the given stream,
 * prefixed with the name passed at construction. The title does not appear in the line. A question
 * is answered with No when it offers No, whatever the default button; otherwise Cancel, otherwise
 * Retry. The chosen answer is shown in brackets, and a plain OK box has none.
 */
#include "platform/ui/TerminalUi.h"

#include "platform/ui/MessageBoxTypes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kavex::ui {
namespace {

TEST(TerminalUi, EveryBoxBecomesALineAndQuestionsTakeTheAnswerThatChangesNothing)
{
    const struct {
        const char* name;
        const char* text;
        unsigned style;
        int answer;
        const char* line;
    } cases[] = {
        {"plain box", "Bind failed with: 98\n", MB_OK, IDOK, "discovery: Bind failed with: 98\n"},
        {"yes or no, even with Yes as default", "Close it now?", MB_YESNO | MB_ICONQUESTION, IDNO,
         "discovery: Close it now? [no]\n"},
        {"no before cancel", "Save?", MB_YESNOCANCEL | MB_DEFBUTTON1, IDNO, "discovery: Save? [no]\n"},
        {"cancel without a No", "Go on?", MB_OKCANCEL, IDCANCEL, "discovery: Go on? [cancel]\n"},
        {"retry without No or Cancel", "Error", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY,
         "discovery: Error [retry]\n"},
    };
    // Each case gets a fresh stream and TerminalUi, so the compared text holds only that case's
    // line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        TerminalUi terminal(messages, QStringLiteral("discovery"));
        EXPECT_EQ(terminal.messageBox(nullptr, QString::fromUtf8(c.text), QStringLiteral("Findwell"), c.style),
                  c.answer);
        EXPECT_EQ(messages.str(), c.line);
    }
}

}  // namespace
}  // namespace kavex::ui
