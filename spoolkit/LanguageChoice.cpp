#include "spoolkit/LanguageChoice.h"

#include "common/language/SuiteLanguages.h"

namespace kavex::spoolkit {
namespace {

// The suite's languages less Portuguese, which the wizard was never translated into.
const language::SuiteLanguage* wizardLanguage(const language::SuiteLanguage* language)
{
    return language && language->id != language::kPortuguese ? language : nullptr;
}

}  // namespace

LanguageChoice chooseLanguage(const QString& languageValue, system::LANGID systemDefault)
{
    const language::SuiteLanguage* named = wizardLanguage(language::languageNamed(languageValue));
    LanguageChoice choice{named ? named->id : systemDefault, {}};
    // English is what the pages are written in: no file.
    const language::SuiteLanguage* withFile = wizardLanguage(language::languageWithId(choice.id));
    if (withFile && choice.id != language::kEnglish)
        choice.fileName = language::languageFileName(QStringLiteral("Spoolkit"), *withFile);
    return choice;
}

}  // namespace kavex::spoolkit
