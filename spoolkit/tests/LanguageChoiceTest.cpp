// Which language file the wizard loads for the suite's `Language` value and
// the system's default language.

#include "spoolkit/LanguageChoice.h"

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

TEST(LanguageChoice, NamedLanguageElseSystemDefault)
{
    const struct {
        const char* value;
        system::LANGID systemDefault;
        system::LANGID id;
        const char* file;
    } cases[] = {
        {"english", 0x0407, 1033, ""},
        {"Chinese(Traditional)", 1033, 1028, "Spoolkit.cht"},
        {"GERMAN", 1033, 1031, "Spoolkit.deu"},
        {"Spanish", 1033, 3082, "Spoolkit.esp"},
        {"", 0x0404, 0x0404, "Spoolkit.cht"},
        {"", 0x0411, 1041, "Spoolkit.jpn"},
        {"", 0x0C04, 0x0C04, ""},
        {"Klingon", 0x0419, 1049, "Spoolkit.rus"},
        // The wizard has no Portuguese: the name is unknown to it, and so is the identifier.
        {"Portuguese", 1033, 1033, ""},
        {"", 2070, 2070, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + std::to_string(c.systemDefault));
        const LanguageChoice choice = chooseLanguage(QString::fromLatin1(c.value), c.systemDefault);
        EXPECT_EQ(choice.id, c.id);
        EXPECT_EQ(choice.fileName, QLatin1String(c.file));
    }
}

}  // namespace
}  // namespace kavex::spoolkit
