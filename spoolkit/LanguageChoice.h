#pragma once
// Which language the wizard shows and the file that holds it.

#include "platform/system/LanguageId.h"

#include <QString>

namespace kavex::spoolkit {

struct LanguageChoice {
    system::LANGID id = 0;
    QString fileName;  // "Spoolkit.cht"; empty for English and for languages without a file
};

// The suite's `Language` value names the language (case ignored); when it
// names none of the wizard's, the system's default language decides.
LanguageChoice chooseLanguage(const QString& languageValue, system::LANGID systemDefault);

}  // namespace kavex::spoolkit
