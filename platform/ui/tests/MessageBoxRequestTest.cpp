/*
 * Checks how MessageBoxRequest decodes a Windows MB_* style. The request carries the icon, the
 * answers of its buttons in order, the default answer and the answer for closing the box. The file
 * also checks the words that name answers in answer files and logs. An unknown button set yields
 * no request at all, so messageBox answers 0 and FakeUi records nothing.
 */
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"

#include <gtest/gtest.h>

namespace kavex::ui {
namespace {

TEST(MessageBoxStyle, DecodesButtonsIconAndDefault) {
    const struct {
        const char* name;
        unsigned style;
        MessageIcon icon;
        QList<int> answers;
        int defaultAnswer;
        // As the cases show, closing answers Cancel when the box has a Cancel button, and
        // otherwise the default answer (Yes for Yes/No, Ignore when it is the third default).
        int closeAnswer;
    } cases[] = {
        {"plain OK box", MB_OK, MessageIcon::None, {IDOK}, IDOK, IDOK},
        {"OK/Cancel information", MB_OKCANCEL | MB_ICONINFORMATION, MessageIcon::Information, {IDOK, IDCANCEL}, IDOK,
         IDCANCEL},
        {"Yes/No question cannot be cancelled", MB_YESNO | MB_ICONQUESTION, MessageIcon::Question, {IDYES, IDNO},
         IDYES, IDYES},
        {"second button as default", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2, MessageIcon::Warning,
         {IDYES, IDNO, IDCANCEL}, IDNO, IDCANCEL},
        {"third button as default", MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON3, MessageIcon::Error,
         {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, IDIGNORE},
        {"default past the last button means the first", MB_RETRYCANCEL | MB_DEFBUTTON3, MessageIcon::None,
         {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {"cancel/try again/continue", MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, MessageIcon::None,
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDTRYAGAIN, IDCANCEL},
        {"modality and placement flags change nothing", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL | MB_TOPMOST,
         MessageIcon::Warning, {IDOK}, IDOK, IDOK},
        {"unknown icon bits show no icon", MB_OK | 0x50, MessageIcon::None, {IDOK}, IDOK, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MessageBoxRequest> box = MessageBoxRequest::fromStyle(nullptr, "text", "caption", c.style);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon, c.icon);
        EXPECT_EQ(box->answers(), c.answers);
        EXPECT_EQ(box->defaultAnswer(), c.defaultAnswer);
        EXPECT_EQ(box->closeAnswer(), c.closeAnswer);
    }
}

TEST(MessageBoxStyle, UnknownButtonSetShowsNothingAndAnswersZero) {
    FakeUi ui;
    // 0x7 in the button bits is a set the decoder does not know; the icon bits beside it do not
    // help.
    EXPECT_EQ(ui.messageBox(nullptr, "text", "caption", 0x7 | MB_ICONERROR), 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(MessageBoxStyle, AnswerWordsReadBackToTheirAnswers) {
    for (const int answer : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE}) {
        SCOPED_TRACE(answer);
        // Every answer's name reads back to that same answer.
        EXPECT_EQ(answerFromName(answerName(answer)), answer);
    }
    // Reading ignores case and surrounding blanks and carriage returns. An unknown word gives no
    // answer.
    EXPECT_EQ(answerFromName(" YES\r"), IDYES);
    EXPECT_FALSE(answerFromName("maybe"));
}

}  // namespace
}  // namespace kavex::ui
