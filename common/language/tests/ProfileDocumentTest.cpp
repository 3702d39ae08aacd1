// The profile rules: file contents, a call, and what the Windows profile
// functions give for it.

#include "common/language/ProfileDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using kavex::language::ProfileDocument;

namespace {

// One read call: the file contents, the names asked for, the default, the buffer size, and the
// text expected back.
struct ReadCase {
    const char* name;
    std::string_view content;
    std::string_view section;
    std::string_view key;
    std::string_view def;
    std::size_t bufferSize;
    std::string_view expected;
};

TEST(LanguageProfileDocument, ReadsValuesByTheProfileRules)
{
    // Most cases read with the full value buffer; only the cases about cutting use small sizes.
    constexpr std::size_t full = kavex::language::kValueBufferSize;
    // A buffer of N holds at most N - 1 bytes: val1 comes back as val with 4 and whole with 5, and
    // a buffer of 0 gives nothing. Names match without regard to case, blanks and one outer pair
    // of matching quotes leave values, a semicolon starts a comment only at the start of a line,
    // and of doubled keys or sections the first wins.
    const ReadCase cases[] = {
        {"names match without regard to case, the value keeps it", "[SectionName]\r\nTestKey=TestValue\r\n",
         "sectionname", "TESTKEY", "def", full, "TestValue"},
        {"blanks inside the brackets", "[ x ]\r\nk=v\r\n", "x", "k", "def", full, "v"},
        {"tabs inside the brackets and blanks before them", " \t[\tx\t]\r\nk=v\r\n", "x", "k", "def", full, "v"},
        {"blanks, tabs and vertical tabs around a key", "[s]\r\n \tTestKey\v=val\r\n", "s", "TestKey", "def", full,
         "val"},
        {"blanks, tabs and vertical tabs around a value", "[s]\r\nkey=\t  val \v\r\n", "s", "key", "def", full, "val"},
        {"outer blanks go first, then one pair of quotes", "[s]\r\nkey=  \"   v   \"  \r\n", "s", "key", "def", full,
         "   v   "},
        {"single quotes count too", "[s]\r\nk='  v  '\r\n", "s", "k", "def", full, "  v  "},
        {"only the outer pair of quotes goes", "[s]\r\nk=\"'v'\"\r\n", "s", "k", "def", full, "'v'"},
        {"quotes that do not match stay", "[s]\r\nk=\"v'\r\n", "s", "k", "def", full, "\"v'"},
        {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "def", full, "\""},
        {"quotes stay on key names", "[s]\r\n\"TestKey\"=v\r\n", "s", "TestKey", "def", full, "def"},
        {"a quoted key name is found with its quotes", "[s]\r\n\"TestKey\"=v\r\n", "s", "\"TestKey\"", "def", full,
         "v"},
        {"quotes stay on section names", "[\"S\"]\r\nk=v\r\n", "S", "k", "def", full, "def"},
        {"missing section", "[s]\r\nk=v\r\n", "t", "k", "def", full, "def"},
        {"missing key", "[s]\r\nk=v\r\n", "s", "j", "def", full, "def"},
        {"empty file", "", "s", "k", "def", full, "def"},
        {"trailing blanks of def are cut, leading ones stay", "", "s", "k", "  d e  ", full, "  d e"},
        {"an empty value is a value", "[s]\r\nk=\r\n", "s", "k", "def", full, ""},
        {"value cut to a buffer of 4", "[s]\r\nkey=val1\r\n", "s", "key", "def", 4, "val"},
        {"value fits a buffer of 5", "[s]\r\nkey=val1\r\n", "s", "key", "def", 5, "val1"},
        {"def cut to the buffer too", "", "s", "k", "abcdef", 4, "abc"},
        {"a buffer of 0 holds nothing", "[s]\r\nk=v\r\n", "s", "k", "def", 0, ""},
        {"a comment is no key", "[s]\r\n;k=v\r\n", "s", ";k", "def", full, "def"},
        {"a comment after blanks is no key", "[s]\r\n  ;k=v\r\n", "s", "k", "def", full, "def"},
        {"a semicolon in a value", "[s]\r\nk=;x\r\n", "s", "k", "def", full, ";x"},
        {"a semicolon inside a key name", "[s]\r\na;b=1\r\n", "s", "a;b", "def", full, "1"},
        {"a semicolon in a section name", "[;s]\r\nk=v\r\n", ";s", "k", "def", full, "v"},
        {"a hash starts no comment", "[s]\r\n#k=v\r\n", "s", "#k", "def", full, "v"},
        {"the rest of a section line is ignored", "[S]k=v\r\n", "S", "k", "def", full, "def"},
        {"a section without its bracket still opens", "[S\r\nk=v\r\n", "S", "k", "def", full, "v"},
        {"a closing bracket alone opens nothing", "S]\r\nk=v\r\n", "S", "k", "def", full, "def"},
        {"lines before the first section belong to none", "k=v\r\n[]\r\nk=w\r\n", "", "k", "def", full, "w"},
        {"the first of two keys wins", "[s]\r\nk=A\r\nk=B\r\n", "s", "k", "def", full, "A"},
        {"only the first of two sections counts", "[S]\r\n[S]\r\nk=v\r\n", "S", "k", "def", full, "def"},
        {"lines ending in LF", "[s]\nk=v\nj=w\n", "s", "j", "def", full, "w"},
        {"lines ending in CR", "[s]\rk=v\rj=w", "s", "j", "def", full, "w"},
        {"the last line without a line break", "[s]\r\nk=v", "s", "k", "def", full, "v"},
        {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "def", full, "v"},
        {"names asked for lose their blanks", "[s]\r\nk=v\r\n", " s ", "\tk ", "def", full, "v"},
        {"a value holding equals signs", "[s]\r\nk=a=b\r\n", "s", "k", "def", full, "a=b"},
    };
    // Each case builds its own document, so no case sees another's contents.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileDocument(c.content).read(c.section, c.key, c.def, c.bufferSize), c.expected);
    }
}

// One list call: the file contents, which list to take, the buffer size, and the names expected.
struct ListCase {
    const char* name;
    std::string_view content;
    std::optional<std::string_view> section;  // the key names of this section; none: the section names
    std::size_t bufferSize;
    std::vector<std::string> expected;
};

TEST(LanguageProfileDocument, ListsNamesAsTheirBufferHoldsThem)
{
    constexpr std::size_t full = kavex::language::kNameListBufferSize;
    // Each name takes its length plus one NUL, and the list ends with one more NUL. ab, cd and ef
    // take 3 + 3 + 3 + 1 = 10. With 9, six bytes go to ab and cd, and the last name keeps one
    // character before the closing two NULs. With 8, nothing is left for it, and a buffer of 2
    // lists nothing.
    const ListCase cases[] = {
        {"a line without an equals sign is no key", "[s]\r\nname1=v\r\nname3\r\nname4=v\r\n", "s", full,
         {"name1", "name4"}},
        {"comments are not listed", "[s]\r\n;k=v\r\n  ;c=1\r\na=1\r\n", "s", full, {"a"}},
        {"a key twice is listed twice", "[s]\r\nk=A\r\nk=B\r\n", "s", full, {"k", "k"}},
        {"a section twice is listed twice", "[S]\r\n[S]\r\nk=v\r\n", std::nullopt, full, {"S", "S"}},
        {"keys of a doubled section come from the first", "[S]\r\n[S]\r\nk=v\r\n", "S", full, {}},
        {"keys of a missing section", "[s]\r\nk=v\r\n", "t", full, {}},
        {"the section is found without regard to case", "[Form]\r\nA=1\r\nb=2\r\n", "FORM", full, {"A", "b"}},
        {"lines before the first section are in no list", "k=v\r\n[]\r\nk2=w\r\n", "", full, {"k2"}},
        {"empty names are left out", "[]\r\n[a]\r\n=v\r\nk=1\r\n", std::nullopt, full, {"a"}},
        {"empty key names are left out", "[a]\r\n=v\r\nk=1\r\n", "a", full, {"k"}},
        {"names keep their spelling", "[ Mixed Case ]\r\n", std::nullopt, full, {"Mixed Case"}},
        {"a list that just fits", "[ab]\r\n[cd]\r\n[ef]\r\n", std::nullopt, 10, {"ab", "cd", "ef"}},
        {"the last name cut to fill the buffer", "[ab]\r\n[cd]\r\n[ef]\r\n", std::nullopt, 9, {"ab", "cd", "e"}},
        {"no room left for the last name", "[ab]\r\n[cd]\r\n[ef]\r\n", std::nullopt, 8, {"ab", "cd"}},
        {"key names cut the same way", "[s]\r\nabc=1\r\ndef=2\r\n", "s", 7, {"abc", "d"}},
        {"a buffer too small for anything", "[s]\r\nabc=1\r\n", "s", 2, {}},
    };
    // A given section lists its keys; none lists the section names.
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileDocument document(c.content);
        EXPECT_EQ(c.section ? document.keyNames(*c.section, c.bufferSize) : document.sectionNames(c.bufferSize),
                  c.expected);
    }
}

// One change to apply to a document, in the order given.
struct Change {
    std::string_view section;
    std::string_view key;
    std::optional<std::string_view> value;  // none: erase the key
};

struct WriteCase {
    const char* name;
    std::string_view content;
    std::vector<Change> changes;
    std::string_view expected;
};

TEST(LanguageProfileDocument, WritesOnlyTheLinesItChanges)
{
    // Writes touch only the lines they change: a new key goes after the section's last key line,
    // before trailing comments and blank lines; a rewritten line keeps its line break but loses
    // its blanks; new sections are appended. Line breaks in a value become blanks, so a value
    // cannot start a line that would read back as a section or a key.
    const WriteCase cases[] = {
        {"a missing section is appended with no blank line before it",
         "[App1]\r\nk1=v1\r\n[App2]\r\nk2=v2\r\n",
         {{"App3", "k5", "v5"}},
         "[App1]\r\nk1=v1\r\n[App2]\r\nk2=v2\r\n[App3]\r\nk5=v5\r\n"},
        {"new keys go after the last key line, in call order, before trailing comments",
         "[S]\r\nb=x\r\n;c2\r\na=x\r\n;trailing\r\n\r\n[T]\r\nt=1\r\n",
         {{"S", "z", "1"}, {"S", "y", "2"}},
         "[S]\r\nb=x\r\n;c2\r\na=x\r\nz=1\r\ny=2\r\n;trailing\r\n\r\n[T]\r\nt=1\r\n"},
        {"an existing key keeps its spelling and gains the missing line break", "[Sec]\r\nKey=V",
         {{"SEC", "KEY", "V2"}}, "[Sec]\r\nKey=V2\r\n"},
        {"a rewritten line keeps its own line break", "[a]\nk=1\nj=2\n", {{"a", "k", "9"}}, "[a]\nk=9\nj=2\n"},
        {"a rewritten line drops its blanks", "[a]\r\n  k  =  1  \r\n", {{"a", "k", "2"}}, "[a]\r\nk=2\r\n"},
        {"names lose their blanks, the value is kept as given", "", {{" s ", " k ", " v "}}, "[s]\r\nk= v \r\n"},
        {"a new section after a last line without a line break", "[A]\r\nk=v", {{"B", "k", "1"}},
         "[A]\r\nk=v\r\n[B]\r\nk=1\r\n"},
        {"a key into a section that has none", "[A]\r\n;note\r\n[B]\r\n", {{"a", "k", "1"}},
         "[A]\r\nk=1\r\n;note\r\n[B]\r\n"},
        {"a key into a last section without a line break", "[A]", {{"A", "k", "1"}}, "[A]\r\nk=1\r\n"},
        {"a doubled section takes the key in its first place", "[S]\r\n[S]\r\nk=v\r\n", {{"S", "j", "1"}},
         "[S]\r\nj=1\r\n[S]\r\nk=v\r\n"},
        {"lines before the first section are no section", "k=v\r\n", {{"", "k", "w"}}, "k=v\r\n[]\r\nk=w\r\n"},
        {"the byte-order mark stays", "\xEF\xBB\xBF[s]\r\nk=v\r\n", {{"s", "k", "x"}},
         "\xEF\xBB\xBF[s]\r\nk=x\r\n"},
        {"line breaks in a value become blanks", "[s]\r\n", {{"s", "k", "one\r\n[evil]\nx=y\rz"}},
         "[s]\r\nk=one [evil] x=y z\r\n"},
        {"erasing a key keeps the empty section", "[S]\r\nk=v\r\n", {{"S", "k", std::nullopt}}, "[S]\r\n"},
        {"erasing the first of two keys", "[S]\r\nk=1\r\nk=2\r\n", {{"S", "K", std::nullopt}}, "[S]\r\nk=2\r\n"},
        {"erasing a missing key changes nothing", "[S]\r\nk=v", {{"S", "j", std::nullopt}, {"T", "k", std::nullopt}},
         "[S]\r\nk=v"},
        {"a key after an erase goes after the remaining last key", "[S]\r\na=1\r\nb=2\r\n;c\r\n",
         {{"S", "b", std::nullopt}, {"S", "c", "3"}}, "[S]\r\na=1\r\nc=3\r\n;c\r\n"},
    };
    // The changes of a case are applied in order to one document, and every write must succeed
    // before the bytes are compared.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileDocument document(c.content);
        for (const Change& change : c.changes) {
            if (change.value)
                EXPECT_TRUE(document.write(change.section, change.key, *change.value));
            else
                document.erase(change.section, change.key);
        }
        EXPECT_EQ(document.bytes(), c.expected);
    }
}

// A name that would read back as another section, key or comment is refused, and the document
// keeps its bytes.
TEST(LanguageProfileDocument, RefusesNamesThatWouldReadBackAsOthers)
{
    const struct {
        const char* name;
        std::string_view section;
        std::string_view key;
    } cases[] = {
        {"a section name holding a closing bracket", "a]b", "k"},
        {"a line break that would carry a bracket into the section name", "a\r\n[b]", "k"},
        {"a key name holding an equals sign", "s", "x=y"},
        {"a key name that would open a section", "s", "[k"},
        {"a key name that would be a comment", "s", ";k"},
    };
    // Every case starts from the same contents, so an unchanged result shows that nothing was
    // written.
    const std::string_view content = "[s]\r\nk=v\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileDocument document(content);
        EXPECT_FALSE(document.write(c.section, c.key, "v"));
        EXPECT_EQ(document.bytes(), content);
    }
}

TEST(LanguageProfileDocument, GivesBackAnUnchangedFileByteForByte)
{
    // The contents mix a byte-order mark, text before any section, CR, LF and CRLF endings, a
    // section without its bracket, a key without a name and no last line break; none of it may be
    // normalized.
    const std::string_view content =
        "\xEF\xBB\xBF" "free text\n; comment\r[A]  trailing\r\n\tk = \"v\" \r\n\r\nname only\n[B\r\n=x\rk=1";
    EXPECT_EQ(ProfileDocument(content).bytes(), content);
}

}  // namespace
