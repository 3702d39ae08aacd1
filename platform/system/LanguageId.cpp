/*
 * Maps a POSIX locale name to a Windows language ID. The locale is cut to language and territory,
 * the language lowercased and the territory uppercased, then looked up in two tables: pairs of
 * language and territory first, then the language alone, with 1033 for anything unmatched.
 * systemDefaultLanguageId picks which environment variable supplies the locale.
 */
#include "platform/system/LanguageId.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kavex::system {

namespace {

struct RegionalLanguage
{
    std::string_view language;
    std::string_view territory;
    LANGID id;
};

struct Language
{
    std::string_view language;
    LANGID id;
};

// Checked before kLanguages: the language and territory pairs whose ID differs from that
// language's entry there.
constexpr RegionalLanguage kRegionalLanguages[] = {
    {"zh", "TW", 1028}, {"zh", "HK", 1028}, {"zh", "MO", 1028}, {"pt", "BR", 1046},
};

// Keys are lowercase, as lowered produces them; "nb" and "no" share 1044.
constexpr Language kLanguages[] = {
    {"ar", 1025}, {"bg", 1026}, {"ca", 1027}, {"cs", 1029}, {"da", 1030}, {"de", 1031}, {"el", 1032},
    {"en", 1033}, {"es", 3082}, {"et", 1061}, {"fi", 1035}, {"fr", 1036}, {"he", 1037}, {"hi", 1081},
    {"hr", 1050}, {"hu", 1038}, {"id", 1057}, {"is", 1039}, {"it", 1040}, {"ja", 1041}, {"ko", 1042},
    {"lt", 1063}, {"lv", 1062}, {"nb", 1044}, {"nl", 1043}, {"nn", 2068}, {"no", 1044}, {"pl", 1045},
    {"pt", 2070}, {"ro", 1048}, {"ru", 1049}, {"sk", 1051}, {"sl", 1060}, {"sq", 1052}, {"sv", 1053},
    {"th", 1054}, {"tr", 1055}, {"uk", 1058}, {"vi", 1066}, {"zh", 2052},
};

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string raised(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

}  // namespace

LANGID languageIdForLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Trace of "DE_de.UTF-8": cut to "DE_de", language "de", territory "DE"; no regional entry
    // matches, so kLanguages gives 1031.
    const std::string::size_type underscore = locale.find('_');
    const std::string language = lowered(locale.substr(0, underscore));
    // No underscore gives an empty territory, which no regional entry has.
    const std::string territory = underscore == std::string_view::npos ? "" : raised(locale.substr(underscore + 1));

    for (const RegionalLanguage& entry : kRegionalLanguages) {
        if (entry.language == language && entry.territory == territory)
            return entry.id;
    }
    for (const Language& entry : kLanguages) {
        if (entry.language == language)
            return entry.id;
    }
    // "C", "POSIX" and the empty name end here, as no table holds them.
    return kEnglishUnitedStates;
}

LANGID systemDefaultLanguageId(const EnvironmentLookup& environment)
{
    // The first non-empty variable decides even when its locale falls back: LC_ALL=C gives 1033
    // whatever LANG says.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        if (value != nullptr && *value != '\0')
            return languageIdForLocale(value);
    }
    return kEnglishUnitedStates;
}

}  // namespace kavex::system
