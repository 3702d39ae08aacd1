// The language files that ship with `Spoolkit`: each covers every caption of
// every page the wizard creates, in the code page its extension calls for,
// and the build puts them beside the program.

#include "common/language/tests/LanguageFileCheck.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/tests/WizardMachine.h"

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

TEST(SpoolkitLanguageFiles, EachFileCoversEveryCaptionOfEveryPageInItsCodePage)
{
    testing::WizardMachine machine;
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    machine.wizard.mainForm().show();

    // English is what the pages are written in: it has no file.
    const struct {
        const char* file;
        const char* codePage;
    } files[] = {
        {"Spoolkit.chs", "GBK"},    {"Spoolkit.jpn", "CP932"}, {"Spoolkit.fra", "CP1252"},
        {"Spoolkit.deu", "CP1252"}, {"Spoolkit.esp", "CP1252"},
    };
    const QDir source(QStringLiteral(SPOOLKIT_LANGUAGE_FOLDER));
    const QDir built(QStringLiteral(SPOOLKIT_PROGRAM_FOLDER));
    QStringList shipped;
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        shipped.append(QLatin1String(f.file));
        const QString path = source.filePath(QLatin1String(f.file));
        const language::testing::LanguageFileReport report = language::testing::checkLanguageFile(path);
        EXPECT_EQ(report.codePage, f.codePage);
        EXPECT_THAT(report.missing, ::testing::IsEmpty());
        EXPECT_THAT(report.unknown, ::testing::IsEmpty());
        EXPECT_THAT(report.badTexts, ::testing::IsEmpty());
        EXPECT_TRUE(QFileInfo(built.filePath(QLatin1String(f.file))).isFile());
    }
    // A file the table lacks would go unchecked.
    shipped.sort();
    EXPECT_EQ(source.entryList(QDir::Files, QDir::Name).join(u' ').toStdString(), shipped.join(u' ').toStdString());
}

}  // namespace
}  // namespace kavex::spoolkit
