// TMsgINISupp: the file in the program's folder, the multi-line rule, and
// opening and closing.

#include "common/language/TMsgINISupp.h"

#include "FileHelpers.h"
#include "QStringPrinter.h"
#include "LanguageTestApplication.h"
#include "platform/ui/SilentAbort.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace kavex::language;

namespace {

// The component gets no owner, and the temporary folder stands in for the program's folder.
// folder_ is declared before msg_, so it exists when msg_ is built from its path.
class LanguageMsgINISuppTest : public ::testing::Test {
protected:
    void SetUp() override { languageTestApplication(); }

    QString path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    MsgINISuppState state_;
    TMsgINISupp msg_{nullptr, state_, folder_.path()};
};

// Only the last part of the name is kept, whether the separators are / or \, and it is joined to
// the program's folder. A name that ends in a separator, or an empty name, gives an empty
// FileName.
TEST_F(LanguageMsgINISuppTest, LooksForTheFileOfThatNameInTheProgramsFolder)
{
    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        {"/somewhere/else/Discovery.rus", path("Discovery.rus")},
        {"C:\\Program Files\\Kavex\\Discovery.rus", path("Discovery.rus")},
        {"Discovery.rus", path("Discovery.rus")},
        {"folder/", QString()},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        msg_.SetFileName(c.value);
        EXPECT_EQ(msg_.FileName(), c.expected);
    }

    ASSERT_TRUE(QFile::copy(fixture("Discovery.rus"), path("Discovery.rus")));
    msg_.SetFileName("/somewhere/else/Discovery.rus");
    EXPECT_EQ(msg_.GetMsg("Caption1"), QString::fromUtf16(u"Устройство"));
    EXPECT_EQ(msg_.GetMsg("Caption3"), "");
}

// Without a folder given, the program's folder is the folder of the running executable.
TEST_F(LanguageMsgINISuppTest, TheProgramsFolderIsTheFolderOfTheProgramFile)
{
    TMsgINISupp programs;
    programs.SetFileName("C:\\elsewhere\\Discovery.eng");
    EXPECT_EQ(programs.FileName(), QDir(QCoreApplication::applicationDirPath()).filePath("Discovery.eng"));
}

// A double quote marks a line end: the text before it becomes a line ending in \r\n. The seven
// characters after a quote ("#13#10" plus the closing quote) are dropped. Any tail after the last
// marker also gets \r\n, so "One\"#13#10\"tail" becomes "One\r\ntail\r\n". With fewer than seven
// characters after the quote, only "One\r\n" remains.
TEST_F(LanguageMsgINISuppTest, ValuesWithDoubleQuotesAreMessagesOfSeveralLines)
{
    const struct {
        const char* name;
        std::string value;
        QString expected;
    } cases[] = {
        {"no double quote", "Number of found device(s):", "Number of found device(s):"},
        {"two lines, each followed by its marker", "Line one\"#13#10\"Line two\"#13#10\"",
         "Line one\r\nLine two\r\n"},
        {"text after the last marker", "One\"#13#10\"tail", "One\r\ntail\r\n"},
        {"fewer than seven characters after a quote", "One\"#1", "One\r\n"},
        {"a quote and nothing else", "\"", "\r\n"},
        {"an empty value", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("m.eng"), "[Messages]\r\nStatus=" + c.value + "\r\n");
        msg_.SetFileName("m.eng");
        EXPECT_EQ(msg_.GetMsg("Status"), c.expected);
    }
}

// Nothing is cached between calls: each GetMsg reads the file again, so a change on disk shows up
// at the next message.
TEST_F(LanguageMsgINISuppTest, ReadsTheFileAnewForEveryMessage)
{
    writeFile(path("m.eng"), "[Messages]\r\nStatus=first\r\n");
    msg_.SetFileName("m.eng");
    EXPECT_EQ(msg_.GetMsg("Status"), "first");
    writeFile(path("m.eng"), "[Messages]\r\nStatus=second\r\n");
    EXPECT_EQ(msg_.GetMsg("Status"), "second");
}

TEST_F(LanguageMsgINISuppTest, OpensOnTheFirstMessageAndAbortsWithoutAFileName)
{
    writeFile(path("m.eng"), "[Messages]\r\nStatus=found\r\n");
    EXPECT_FALSE(msg_.Opened());
    msg_.SetFileName("m.eng");
    EXPECT_EQ(msg_.GetMsg("Status"), "found");
    EXPECT_TRUE(msg_.Opened());

    msg_.Close();
    EXPECT_FALSE(msg_.Opened());
    EXPECT_TRUE(msg_.FileName().isEmpty());
    // After Close the file name is empty, so GetMsg throws SilentAbort, sets FNP and leaves the
    // component closed.
    EXPECT_THROW(msg_.GetMsg("Status"), kavex::ui::SilentAbort);
    EXPECT_TRUE(state_.FNP);
    EXPECT_FALSE(msg_.Opened());

    // A linked language component lends its file name, as it is.
    LngINISuppState lngState;
    TLngINISupp lng(nullptr, lngState, folder_.path());
    lng.SetFileName(path("m.eng"));
    // A linked TLngINISupp overrides the component's own file name. Even after Close, GetMsg reads
    // the linked file, and the successful read clears FNP again.
    msg_.SetLngINISupp(&lng);
    EXPECT_EQ(msg_.FileName(), path("m.eng"));
    msg_.Close();
    EXPECT_EQ(msg_.GetMsg("Status"), "found");
    EXPECT_FALSE(state_.FNP);
}

// A missing file still counts as opened. It sets FNF, and every message from it is empty.
TEST_F(LanguageMsgINISuppTest, AMissingFileGivesEmptyMessages)
{
    msg_.SetFileName("missing.eng");
    msg_.Open();
    EXPECT_TRUE(state_.FNF);
    EXPECT_TRUE(msg_.Opened());
    EXPECT_EQ(msg_.GetMsg("Status"), "");
}

}  // namespace
