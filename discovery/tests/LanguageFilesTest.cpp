// The language files that ship with `discovery`: each covers every caption of
// every window the program creates and every message it asks for, in the
// code page its extension calls for, and the chooser of the built program
// lists them.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "common/language/LanguageFile.h"
#include "common/language/tests/LanguageFileCheck.h"
#include "discovery/DiscoveryDialogs.h"
#include "discovery/TFormLang.h"
#include "discovery/TFormMain.h"
#include "discovery/resources/Pictures.h"
#include "discovery/tests/EmulatedNetwork.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/proxy/FakeProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeSystem.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavex::discovery {
namespace {

// The folder comes from the build, and the first test compares its full file list with its own
// table, so any language file added to this folder must also be added to that table.
const QString kLanguageFolder = QStringLiteral(DISCOVERY_LANGUAGE_FOLDER);

// Every window of the program, made as main() makes them.
class DiscoveryLanguageFilesTest : public ::testing::Test {
protected:
    // Each test starts from a main form whose FormCreate returned no value, shown as it is when
    // the program runs, so captions are checked on live windows.
    DiscoveryLanguageFilesTest()
    {
        EXPECT_EQ(formMain.FormCreate(), std::nullopt);
        formMain.show();
    }

    // Members are built in declaration order: registry needs machine's path, network needs
    // registry and system, and services, formMain and dialogs must come last because each takes
    // the members before it.
    QTemporaryDir program;
    QTemporaryDir machine;
    registry::Store registry{machine.path().toStdString()};
    system::FakeSystem system;
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    proxy::FakeProxySettings proxySettings;
    net::FakeAdapterSource adapters;
    protocol::RecordingSocketApi sockets;
    EmulatedNetwork network{registry, system};
    system::FakeClock clock;
    // program.path() is an empty temporary folder, which the third test fills with a language file
    // of its own.
    const DiscoveryServices services{registry, system,           ui,    windows,       shell, proxySettings,
                                     adapters, sockets, network.settings, clock, program.path()};
    TFormMain formMain{services};
    DiscoveryDialogs dialogs{formMain, services, loadPicture(Picture::ProgramIcon)};
};

// Each row names a shipped file and the code page its extension calls for; the checker's missing,
// unknown and badTexts lists must all be empty.
TEST_F(DiscoveryLanguageFilesTest, EachFileCoversEveryCaptionAndMessageInItsCodePage)
{
    const struct {
        const char* file;
        const char* codePage;
    } files[] = {
        {"Discovery.eng", "CP1252"}, {"Discovery.chs", "GBK"},    {"Discovery.jpn", "CP932"},
        {"Discovery.fra", "CP1252"}, {"Discovery.deu", "CP1252"}, {"Discovery.esp", "CP1252"},
    };
    QStringList shipped;
    for (const auto& f : files) {
        // Tags every failure in this pass with the file's name, so a failure can be traced to its
        // row.
        SCOPED_TRACE(f.file);
        shipped.append(QLatin1String(f.file));
        const QString path = QDir(kLanguageFolder).filePath(QLatin1String(f.file));
        const language::testing::LanguageFileReport report = language::testing::checkLanguageFile(path);
        EXPECT_EQ(report.codePage, f.codePage);
        EXPECT_THAT(report.missing, ::testing::IsEmpty());
        EXPECT_THAT(report.unknown, ::testing::IsEmpty());
        EXPECT_THAT(report.badTexts, ::testing::IsEmpty());
        const language::LanguageFile file = language::LanguageFile::load(path);
        // The empty default makes an absent key read as empty, so a missing message fails just
        // like a blank one, and the streamed key names it.
        for (const char* message : {"Caption1", "Caption3", "Caption4", "Caption5", "Status"})
            EXPECT_FALSE(file.text(QStringLiteral("Messages"), QLatin1String(message), QString()).isEmpty()) << message;
    }
    // A file the table lacks would go unchecked.
    shipped.sort();
    // Both sides are sorted and joined with spaces, so they match only when the folder holds
    // exactly the six files; an extra Discovery.ita, for example, would appear only on the left.
    EXPECT_EQ(QDir(kLanguageFolder).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              shipped.join(u' ').toStdString());
}

TEST_F(DiscoveryLanguageFilesTest, TheChooserOfTheBuiltProgramListsThem)
{
    TFormLang chooser(registry, formMain, QStringLiteral(DISCOVERY_PROGRAM_FOLDER));
    const auto* languages = chooser.findChild<QComboBox*>(QStringLiteral("cbLang"));
    QStringList listed;
    for (int i = 0; i < languages->count(); ++i)
        listed.append(languages->itemText(i));
    // The expected order follows the table, not the sorted file names (chs, deu, eng, ...), so
    // this also fixes the order the chooser lists them in.
    EXPECT_EQ(listed.join(u',').toStdString(), "English,Chinese(Simplified),Japanese,French,German,Spanish");
}

TEST_F(DiscoveryLanguageFilesTest, AChosenFileLeavesTheProgramsVersionInTheAboutBox)
{
    QFile file(QDir(program.path()).filePath(QStringLiteral("Discovery.deu")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file sets its own LabAppVer text besides a new OK caption.
    file.write("[dialog1]\r\nLabAppVer=Version 0.9.0.0\r\nbtnOK=&Gut\r\n");
    file.close();
    const QString version = dialogs.dialog1.findChild<QLabel*>(QStringLiteral("LabAppVer"))->text();
    // Stops here if the label holds no version yet, since the later comparison would then prove
    // nothing.
    ASSERT_TRUE(version.startsWith(QStringLiteral("Version ")));

    TFormLang chooser(registry, formMain, program.path());
    chooser.findChild<QComboBox*>(QStringLiteral("cbLang"))->setCurrentText(QStringLiteral("German"));
    QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    // The OK caption shows that choosing German reached dialog1, while the label below must keep
    // the version read before the change.
    EXPECT_EQ(dialogs.dialog1.findChild<QPushButton*>(QStringLiteral("btnOK"))->text().toStdString(), "&Gut");
    EXPECT_EQ(dialogs.dialog1.findChild<QLabel*>(QStringLiteral("LabAppVer"))->text().toStdString(), version.toStdString());
}

}  // namespace
}  // namespace kavex::discovery
