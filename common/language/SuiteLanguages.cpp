/*
 * Keeps the fixed table of suite languages and finds entries in it by name or by language ID with
 * a linear scan. The pointers returned point into that static table and stay valid for the whole
 * run.
 */
#include "common/language/SuiteLanguages.h"

#include <array>

namespace kavex::language {

namespace {

// suiteLanguages returns the entries in this order, so the chooser's order is set here.
constexpr std::array<SuiteLanguage, 11> kLanguages{{
    {"English", kEnglish, "eng"},
    {"Chinese(Traditional)", 1028, "cht"},
    {"Chinese(Simplified)", 2052, "chs"},
    {"Japanese", kJapanese, "jpn"},
    {"Korean", 1042, "kor"},
    {"French", 1036, "fra"},
    {"German", 1031, "deu"},
    {"Italian", 1040, "ita"},
    {"Russian", 1049, "rus"},
    {"Spanish", 3082, "esp"},
    {"Portuguese", kPortuguese, "ptg"},
}};

}  // namespace

std::span<const SuiteLanguage> suiteLanguages()
{
    return kLanguages;
}

const SuiteLanguage* languageNamed(const QString& name)
{
    for (const SuiteLanguage& language : kLanguages) {
        // The stored name is read as Latin-1, so "german" finds German.
        if (name.compare(QLatin1String(language.name), Qt::CaseInsensitive) == 0)
            return &language;
    }
    return nullptr;
}

const SuiteLanguage* languageWithId(system::LANGID id)
{
    for (const SuiteLanguage& language : kLanguages) {
        if (language.id == id)
            return &language;
    }
    return nullptr;
}

QString languageFileName(const QString& baseName, const SuiteLanguage& language)
{
    return baseName + u'.' + QLatin1String(language.extension);
}

}  // namespace kavex::language
