/*
 * Table-driven checks of languageIdForLocale against locale names, and of systemDefaultLanguageId
 * against environments built from a map, so neither depends on the real process environment.
 */
#include "platform/system/LanguageId.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kavex::system {
namespace {

struct LocaleCase
{
    const char* locale;
    LANGID expected;
};

TEST(LanguageId, FromLocaleName)
{
    // The rows cover codeset and modifier suffixes, regions that share the language's ID, the
    // Chinese and Portuguese regional cases, case folding ("DE_de") and the names that fall back
    // to 1033.
    const LocaleCase cases[] = {
        {"en_US.UTF-8", 1033},
        {"en_GB", 1033},
        {"de_DE.UTF-8", 1031},
        {"de_CH", 1031},
        {"fr_FR@euro", 1036},
        {"fr_CA.UTF-8", 1036},
        {"it_IT", 1040},
        {"ru_RU.KOI8-R", 1049},
        {"es_ES", 3082},
        {"es_MX", 3082},
        {"ja_JP.eucJP", 1041},
        {"ko_KR.UTF-8", 1042},
        {"zh_TW.Big5", 1028},
        {"zh_HK.UTF-8", 1028},
        {"zh_CN.GB18030", 2052},
        {"zh_SG", 2052},
        {"zh", 2052},
        {"pt_BR.UTF-8", 1046},
        {"pt_PT", 2070},
        {"pt", 2070},
        {"nl_NL", 1043},
        {"DE_de", 1031},
        {"C", 1033},
        {"C.UTF-8", 1033},
        {"POSIX", 1033},
        {"", 1033},
        {"xx_YY", 1033},
    };
    for (const LocaleCase& row : cases) {
        // Names the failing locale in the output, since one loop checks every row.
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(languageIdForLocale(row.locale), row.expected);
    }
}

struct EnvironmentCase
{
    const char* name;
    std::map<std::string, std::string> variables;
    LANGID expected;
};

TEST(LanguageId, FirstNonEmptyLocaleVariableDecides)
{
    // "C in LC_ALL" shows that a set but unmapped locale still stops the search; "other
    // categories" shows that LC_CTYPE and LANGUAGE are never read.
    const EnvironmentCase cases[] = {
        {"LC_ALL wins", {{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, 1041},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, 1031},
        {"empty ones are skipped", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR"}}, 1042},
        {"C in LC_ALL is not skipped", {{"LC_ALL", "C"}, {"LANG", "ko_KR"}}, 1033},
        {"other categories do not count", {{"LC_CTYPE", "ru_RU"}, {"LANGUAGE", "ru"}}, 1033},
        {"nothing set", {}, 1033},
    };
    for (const EnvironmentCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The lambda captures row by reference and returns c_str of a string in its map, both
        // valid for as long as this iteration uses them.
        const EnvironmentLookup environment = [&row](const char* name) -> const char* {
            const auto found = row.variables.find(name);
            return found == row.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(systemDefaultLanguageId(environment), row.expected);
    }
}

}  // namespace
}  // namespace kavex::system
