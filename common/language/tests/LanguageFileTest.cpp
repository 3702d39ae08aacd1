// Language files on disk: code pages, the file left as it was around a
// change, and where a write must fail.

#include "common/language/LanguageFile.h"

#include "FileHelpers.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using kavex::language::LanguageFile;

namespace {

// Each test gets a new temporary folder, which QTemporaryDir removes with the fixture.
class LanguageFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
};

// The extension picks the code page whatever its case; an unknown extension reads valid UTF-8 as
// UTF-8 and other bytes in a single-byte code page. Each byte that does not decode becomes one
// U+FFFD.
TEST_F(LanguageFileTest, DecodesEachLanguageInItsCodePage)
{
    const struct {
        const char* name;
        QString fileName;
        std::string_view value;
        const char16_t* expected;
    } cases[] = {
        {"Shift-JIS", "a.jpn", "\x83\x76\x83\x8A\x83\x93\x83\x5E\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67",
         u"プリンタ表示ソフト"},
        {"windows-1251", "a.rus", "\xCF\xE5\xF7\xE0\xF2\xFC", u"Печать"},
        {"Big5", "a.cht", "\xC1\x63\xC5\xE9\xA4\xA4\xA4\xE5", u"繁體中文"},
        {"GBK", "a.chs", "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4", u"简体中文"},
        {"UHC", "a.kor", "\xC7\xD1\xB1\xB9\xBE\xEE", u"한국어"},
        {"windows-1252", "a.deu", "\x47\x72\xFC\xDF\x65", u"Grüße"},
        {"windows-1252 for Portuguese", "a.ptg", "\x47\x72\xFC\xDF\x65", u"Grüße"},
        {"extension in capitals", "A.RUS", "\xCF\xE5\xF7\xE0\xF2\xFC", u"Печать"},
        {"unknown extension, valid UTF-8", "a.lng", "\x47\x72\xC3\xBC\xC3\x9F\x65", u"Grüße"},
        {"unknown extension, other bytes", "b.lng", "\x47\x72\xFC\xDF\x65", u"Grüße"},
        {"undecodable bytes in Shift-JIS", "c.jpn", "ab\x81 cd\xA0", u"ab\uFFFD cd\uFFFD"},
        {"undecodable bytes in windows-1251", "d.rus", "x\x98y", u"x\uFFFDy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each value is placed as key k of section s, so only its encoding differs between cases.
        writeFile(path(c.fileName), "[s]\r\nk=" + std::string(c.value) + "\r\n");
        EXPECT_EQ(LanguageFile::load(path(c.fileName)).text("s", "k", "def"), QString::fromUtf16(c.expected));
    }
}

// A byte-order mark makes a .jpn file UTF-8: the value is read as UTF-8, the new key is written as
// UTF-8, and the mark stays.
TEST_F(LanguageFileTest, UTF8ByteOrderMarkOverridesTheExtension)
{
    writeFile(path("a.jpn"), "\xEF\xBB\xBF[s]\r\nk=\xE5\x8D\xB0\xE5\x88\xB7\r\n");
    LanguageFile file = LanguageFile::load(path("a.jpn"));
    EXPECT_EQ(file.text("s", "k", "def"), QString::fromUtf16(u"印刷"));
    ASSERT_TRUE(file.setText("s", "j", QString::fromUtf16(u"表示")));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(path("a.jpn")), "\xEF\xBB\xBF[s]\r\nk=\xE5\x8D\xB0\xE5\x88\xB7\r\nj=\xE8\xA1\xA8\xE7\xA4\xBA\r\n");
}

// UTF-16 text as its bytes, written out code unit by code unit.
std::string utf16Bytes(std::u16string_view text, bool bigEndian)
{
    // Each 16-bit unit is split into its high and low byte; the byte-order mark U+FEFF becomes FE
    // FF big-endian and FF FE little-endian.
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A file is grown in the encoding it was found in, whatever its extension: UTF-8 without a mark,
// or UTF-16 in either byte order. Only a file of pure ASCII falls back to the extension's
// single-byte code page. The big-endian file lacks its last line break, and the written file gains
// one.
TEST_F(LanguageFileTest, ReadsAndGrowsUnicodeFilesInTheEncodingTheyWereSavedIn)
{
    const struct {
        const char* name;
        QString fileName;
        std::string content;
        const char16_t* read;     // the value of key k
        const char16_t* written;  // set as key j
        std::string expected;     // the file afterwards
    } cases[] = {
        {"UTF-8 without a byte-order mark, .deu", "a.deu", "[s]\r\nk=Gr\xC3\xBC\xC3\x9F" "e\r\n", u"Grüße", u"Größe",
         "[s]\r\nk=Gr\xC3\xBC\xC3\x9F" "e\r\nj=Gr\xC3\xB6\xC3\x9F" "e\r\n"},
        {"UTF-8 without a byte-order mark, .jpn", "a.jpn", "[s]\r\nk=\xE5\x8D\xB0\xE5\x88\xB7\r\n", u"印刷", u"表示",
         "[s]\r\nk=\xE5\x8D\xB0\xE5\x88\xB7\r\nj=\xE8\xA1\xA8\xE7\xA4\xBA\r\n"},
        {"UTF-16 little-endian, .jpn", "b.jpn", utf16Bytes(u"\uFEFF[s]\r\nk=印刷\r\n", false), u"印刷", u"表示",
         utf16Bytes(u"\uFEFF[s]\r\nk=印刷\r\nj=表示\r\n", false)},
        {"UTF-16 big-endian, .deu", "b.deu", utf16Bytes(u"\uFEFF[s]\r\nk=Grüße", true), u"Grüße", u"Größe",
         utf16Bytes(u"\uFEFF[s]\r\nk=Grüße\r\nj=Größe\r\n", true)},
        {"only ASCII: the extension's code page", "c.deu", "[s]\r\nk=Gruss\r\n", u"Gruss", u"Größe",
         "[s]\r\nk=Gruss\r\nj=Gr\xF6\xDF" "e\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(c.fileName), c.content);
        LanguageFile file = LanguageFile::load(path(c.fileName));
        EXPECT_EQ(file.text("s", "k", "def"), QString::fromUtf16(c.read));
        ASSERT_TRUE(file.isWritable());
        ASSERT_TRUE(file.setText("s", "j", QString::fromUtf16(c.written)));
        ASSERT_TRUE(file.save());
        EXPECT_EQ(readFile(path(c.fileName)), c.expected);
    }
}

TEST_F(LanguageFileTest, AUtf16FileThatWouldNotComeBackWholeIsReadButNotWritten)
{
    // An unpaired surrogate: no UTF-8 text writes it back.
    const std::string content = utf16Bytes(u"\uFEFF[s]\r\nk=v\r\nbad=\xD800\r\n", false);
    writeFile(path("a.jpn"), content);
    // Keys that decode are still read from such a file; only writing it is refused.
    LanguageFile file = LanguageFile::load(path("a.jpn"));
    EXPECT_EQ(file.text("s", "k", "def"), "v");
    EXPECT_FALSE(file.isWritable());
}

// A Shift-JIS trail byte equal to a backslash is written as it is, and a character the code page
// lacks is written as a question mark.
TEST_F(LanguageFileTest, WritesTextInTheFilesCodePage)
{
    const struct {
        const char* name;
        QString fileName;
        const char16_t* text;
        std::string_view expectedValue;
    } cases[] = {
        {"windows-1251", "a.rus", u"Печать", "\xCF\xE5\xF7\xE0\xF2\xFC"},
        {"Shift-JIS with a backslash trail byte", "a.jpn", u"表示ソ", "\x95\x5C\x8E\xA6\x83\x5C"},
        {"windows-1252", "a.fra", u"Grüße", "\x47\x72\xFC\xDF\x65"},
        {"a character the code page lacks", "b.rus", u"П印", "\xCF?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(c.fileName), "[s]\r\n");
        LanguageFile file = LanguageFile::load(path(c.fileName));
        ASSERT_TRUE(file.setText("s", "k", QString::fromUtf16(c.text)));
        ASSERT_TRUE(file.save());
        EXPECT_EQ(readFile(path(c.fileName)), "[s]\r\nk=" + std::string(c.expectedValue) + "\r\n");
    }
}

// Undecodable bytes on untouched lines are kept byte for byte; only the appended line is new.
TEST_F(LanguageFileTest, KeepsUndecodableBytesWhenItWritesAnotherKey)
{
    const std::string content = "[s]\r\nbad=ab\x81 cd\xA0\r\n";
    writeFile(path("a.jpn"), content);
    LanguageFile file = LanguageFile::load(path("a.jpn"));
    ASSERT_TRUE(file.setText("s", "good", "ok"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(path("a.jpn")), content + "good=ok\r\n");
}

// The fixture mixes line endings; keys match without regard to case, as BTNOK shows, and the new
// section is appended. The whole written file must equal a second fixture.
TEST_F(LanguageFileTest, ChangesOnlyTheLinesItWritesInAHandWrittenFile)
{
    QFile::copy(fixture("mixed-endings.eng"), path("mixed.eng"));
    LanguageFile file = LanguageFile::load(path("mixed.eng"));
    ASSERT_TRUE(file.isWritable());
    EXPECT_EQ(file.text("dialog1", "Label1", "def"), "  Version  ");
    ASSERT_TRUE(file.setText("FormLang", "btnHelp", "Help"));
    ASSERT_TRUE(file.setText("dialog1", "Label2", "About"));
    ASSERT_TRUE(file.setText("FormLang", "BTNOK", "Okay"));
    ASSERT_TRUE(file.setText("NewForm", "x", "1"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(path("mixed.eng")), readFile(fixture("mixed-endings-written.eng")));
    // Replaced through a new file: nothing else is left in the folder.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mixed.eng"});
}

TEST_F(LanguageFileTest, ReadsValuesAndNameListsUpToTheirBufferSizes)
{
    // The value is longer than the value buffer, and the 2000 section names together are longer
    // than the name list buffer.
    std::string content = "[Long]\r\nk=" + std::string(3000, 'x') + "\r\n";
    for (int i = 0; i < 2000; ++i)
        content += "[Section" + std::to_string(1000 + i) + "]\r\n";
    writeFile(path("long.eng"), content);
    const LanguageFile file = LanguageFile::load(path("long.eng"));
    // 2047 characters: one fewer than a buffer of 2048, as a buffer of 4 gives 3 characters in the
    // profile tests.
    EXPECT_EQ(file.text("Long", "k", "def"), QString(2047, u'x'));
    // "Long" and 1364 names of 11 characters take 16,373 bytes with their
    // NULs; the next name is cut to the 9 bytes left before the closing two.
    const QStringList sections = file.sectionNames();
    // 1366 names: Long, the 1364 whole names Section1000 to Section2363, and one cut name.
    ASSERT_EQ(sections.size(), 1366);
    EXPECT_EQ(sections[1364], "Section2363");
    EXPECT_EQ(sections.back(), "Section23");
}

TEST_F(LanguageFileTest, CreatesAMissingFileInAnExistingFolder)
{
    // Loading a missing file gives an empty document.
    LanguageFile file = LanguageFile::load(path("new.eng"));
    EXPECT_FALSE(file.isWritable());  // the language components leave it alone
    ASSERT_TRUE(file.setText("s", "k", "v"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(path("new.eng")), "[s]\r\nk=v\r\n");
}

// In each case the file cannot be written, setText still succeeds in memory, and save fails;
// afterwards no file or folder is made and no file is changed.
TEST_F(LanguageFileTest, AFailedWriteCreatesOrChangesNothing)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir("locked"));
    writeFile(path("locked/inside.eng"), "[s]\r\n");
    writeFile(path("readonly.eng"), "[s]\r\nk=v\r\n");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.eng"));
    QFile::setPermissions(path("readonly.eng"), QFile::ReadOwner | QFile::ReadGroup);
    // Read and execute only: the folder can be listed and its file read, but no file can be
    // created in it.
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner);

    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"missing folder", path("missing/new.eng")},
        {"read-only folder", path("locked/new.eng")},
        {"file in a read-only folder", path("locked/inside.eng")},
        {"read-only file", path("readonly.eng")},
        {"a folder in the file's place", path("folder.eng")},
        {"empty file name", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageFile file = LanguageFile::load(c.file);
        EXPECT_FALSE(file.isWritable());
        ASSERT_TRUE(file.setText("s", "new", "v"));
        EXPECT_FALSE(file.save());
    }
    EXPECT_FALSE(QFile::exists(path("missing")));
    EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"inside.eng"});
    EXPECT_EQ(readFile(path("locked/inside.eng")), "[s]\r\n");
    EXPECT_EQ(readFile(path("readonly.eng")), "[s]\r\nk=v\r\n");
    // Write permission is given back so the temporary folder and the file inside it can be
    // removed.
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
