#pragma once
// The languages the suite's language files come in: the display name stored
// in the suite's `Language` value, the Windows language ID and the file
// extension ("Discovery.deu", "Spoolkit.cht").

#include "platform/system/LanguageId.h"

#include <QString>

#include <span>

namespace kavex::language {

struct SuiteLanguage {
    const char* name;
    system::LANGID id;
    const char* extension;
};

inline constexpr system::LANGID kEnglish = 1033;
inline constexpr system::LANGID kJapanese = 1041;
inline constexpr system::LANGID kPortuguese = 2070;

// English first, then Chinese(Traditional), Chinese(Simplified), Japanese,
// Korean, French, German, Italian, Russian, Spanish and Portuguese, the order
// in which the language chooser lists them.
std::span<const SuiteLanguage> suiteLanguages();

// Names compare without regard to case. Nothing for an unknown name or ID.
const SuiteLanguage* languageNamed(const QString& name);
const SuiteLanguage* languageWithId(system::LANGID id);

// "Discovery.deu" for base name "Discovery".
QString languageFileName(const QString& baseName, const SuiteLanguage& language);

}  // namespace kavex::language
