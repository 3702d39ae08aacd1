/*
 * Checks AnswerFileUi, which answers message boxes from the lines of a file and logs each box, and
 * checks makeUi's choice of backend. The fixture writes files into a temporary directory. Each
 * test builds a fresh AnswerFileUi, drives it through messageBox, and compares the returned
 * answers or the log's bytes. The cases show the reading rules: answers are taken in order, case
 * and surrounding blanks are ignored, blank lines are skipped, and an answer the box lacks is used
 * up while the default button answers in its place.
 */
#include "platform/ui/AnswerFileUi.h"
#include "platform/ui/MakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/QtUi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavex::ui {
namespace {

class AnswerFileUiTest : public ::testing::Test {
protected:
    // Returns the path even when opening failed, so a failed write shows up as a failed
    // expectation and a missing file rather than as a crash.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // A file that is absent or unreadable comes back as an empty array, so a log that was never
    // written compares unequal instead of stopping the test.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each TEST_F gets its own fixture, so each test starts with an empty directory and no log.
    QTemporaryDir dir;
};

TEST_F(AnswerFileUiTest, AnswersComeFromTheFileInOrderThenTheDefaultButton) {
    const struct {
        const char* name;
        QByteArray answerFile;
        std::vector<unsigned> styles;
        std::vector<int> answers;
    } cases[] = {
        {"answers in order", "yes\nno\nok\n", {MB_YESNO, MB_YESNO, MB_OK}, {IDYES, IDNO, IDOK}},
        {"default button once the file runs out", "no\n", {MB_YESNO, MB_YESNO | MB_DEFBUTTON2, MB_OKCANCEL},
         {IDNO, IDNO, IDOK}},
        {"empty file", "", {MB_YESNOCANCEL | MB_DEFBUTTON3}, {IDCANCEL}},
        {"case, blanks, CR LF and blank lines", "  Cancel \r\n\r\n\nRETRY\r\n", {MB_OKCANCEL, MB_RETRYCANCEL},
         {IDCANCEL, IDRETRY}},
        {"an answer the box lacks is used up; the default answers",
         "yes\nmaybe\ncancel\n",
         {MB_OK, MB_YESNO | MB_DEFBUTTON2, MB_OKCANCEL},
         {IDOK, IDNO, IDCANCEL}},
        {"no final line break", "tryagain", {MB_CANCELTRYCONTINUE}, {IDTRYAGAIN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes over the same "answers" file and builds a new ui, so no answer is left
        // over from the case before.
        AnswerFileUi ui(write("answers", c.answerFile), {});
        std::vector<int> answers;
        for (const unsigned style : c.styles)
            answers.push_back(ui.messageBox(nullptr, "text", "caption", style));
        EXPECT_EQ(answers, c.answers);
    }
}

// Each box gives one log line: caption, icon word, button set, the text with line breaks, tabs and
// backslashes escaped, and the answer. The second box adds "refused yes" because its OK-only
// button set could not take the file's second yes. The earlier line is still there, which shows
// the log is appended to and not truncated.
TEST_F(AnswerFileUiTest, LogAppendsOneLinePerBoxWithBreaksEscaped) {
    const QString log = write("boxes.log", "earlier line\n");
    AnswerFileUi ui(write("answers", "yes\nyes\n"), log);

    ui.messageBox(nullptr, "Line one\nLine\ttwo \\ end\r\n", "Information", MB_YESNO | MB_ICONQUESTION);
    ui.messageBox(nullptr, "<b>Router</b>", "", MB_OK);

    EXPECT_EQ(read(log).toStdString(),
              "earlier line\n"
              "Information\tquestion\tyes/no\tLine one\\nLine\\ttwo \\\\ end\\r\\n\tyes\n"
              "\tnone\tok\t<b>Router</b>\tok\trefused yes\n");
}

// A missing answer file puts a line starting with "#" in the log before the box line, and the box
// takes its default, No. The split gives three parts because the log ends with a line break.
TEST_F(AnswerFileUiTest, UnreadableAnswerFileIsLoggedAndBoxesTakeTheirDefault) {
    const QString log = dir.filePath("boxes.log");
    AnswerFileUi ui(dir.filePath("missing"), log);
    EXPECT_EQ(ui.messageBox(nullptr, "Close it?", "Information", MB_YESNO | MB_DEFBUTTON2), IDNO);
    const QList<QByteArray> lines = read(log).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("# answer file unreadable"));
    EXPECT_EQ(lines[1], "Information\tnone\tyes/no\tClose it?\tno");
}

// Only a variable that is set and non-empty turns on the answer-file mode. Every case also yields
// a QtUi, so the AnswerFileUi that makeUi returns passes dynamic_cast to QtUi.
TEST_F(AnswerFileUiTest, MakeUiPicksTheAnswerFileModeOnlyWhenAVariableIsSet) {
    const struct {
        const char* name;
        QStringList variables;
        bool answerFileMode;
    } cases[] = {
        {"neither set", {}, false},
        {"both empty", {"KAVEX_UI_ANSWERS=", "KAVEX_UI_LOG="}, false},
        {"answers only", {"KAVEX_UI_ANSWERS=" + dir.filePath("answers")}, true},
        {"log only", {"KAVEX_UI_LOG=" + dir.filePath("log")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment;
        for (const QString& variable : c.variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        const std::unique_ptr<Ui> ui = makeUi(environment);
        EXPECT_EQ(dynamic_cast<AnswerFileUi*>(ui.get()) != nullptr, c.answerFileMode);
        EXPECT_NE(dynamic_cast<QtUi*>(ui.get()), nullptr);
    }
}

}  // namespace
}  // namespace kavex::ui
