// The settings store's findings, told once at start in one box that names
// the file, the line and that the file was left untouched.

#include "common/startup/SettingsReport.h"

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kavex::startup {
namespace {

using kavex::testing::TemporaryFolder;

TEST(SettingsReport, BrokenHiveIsNamedWithItsLineInOneWarning)
{
    TemporaryFolder machine;
    const std::filesystem::path broken = machine.write(
        "HKEY_LOCAL_MACHINE.reg", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SYSTEM]\n\"x\"=dword:zz\n");
    const std::filesystem::path notAFile = machine.path() / "HKEY_CURRENT_USER.reg";
    // A directory where a hive file belongs makes the store report that the file cannot be read.
    std::filesystem::create_directory(notAFile);
    registry::Store store(machine.path());
    ui::FakeUi ui;

    // reportSettings gets no owner, so the default null owner is used.
    reportSettings(store, ui);

    ASSERT_EQ(ui.boxes().size(), 1u);
    const ui::MessageBoxRecord& box = ui.boxes()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Warning"));
    EXPECT_EQ(box.icon, ui::MessageIcon::Warning);
    const QStringList paragraphs = box.text.split(QStringLiteral("\n\n"));
    // One box with two paragraphs: the HKEY_LOCAL_MACHINE problem comes first, then
    // HKEY_CURRENT_USER.
    ASSERT_EQ(paragraphs.size(), 2) << box.text.toStdString();
    EXPECT_TRUE(paragraphs[0].startsWith(QStringLiteral("The settings file %1 cannot be used (line 4: ")
                                             .arg(QString::fromStdString(broken.string()))))
        << paragraphs[0].toStdString();
    EXPECT_TRUE(paragraphs[0].contains(QStringLiteral("It was left untouched"))) << paragraphs[0].toStdString();
    EXPECT_TRUE(paragraphs[1].startsWith(QStringLiteral("The settings file %1 cannot be used (the file cannot be read")
                                             .arg(QString::fromStdString(notAFile.string()))))
        << paragraphs[1].toStdString();
}

TEST(SettingsReport, FolderOthersMayWriteIsWarnedAboutAndAGoodOneIsSilent)
{
    TemporaryFolder machine;
    // An empty folder with default permissions gives the store nothing to report.
    registry::Store store(machine.path());
    ui::FakeUi quiet;
    reportSettings(store, quiet);
    EXPECT_TRUE(quiet.boxes().empty());

    // Adding write permission for others to the folder is what turns it into an exposure.
    std::filesystem::permissions(machine.path(), std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    ui::FakeUi warned;
    // The same store, asked again after the permission change, now reports the exposure, so the
    // check is not made only when the store is built.
    reportSettings(store, warned);
    ASSERT_EQ(warned.boxes().size(), 1u);
    // Only the exposure paragraph is expected, since the empty folder holds no broken hive.
    EXPECT_EQ(warned.boxes()[0].text,
              QStringLiteral("Someone else may change the settings through %1: every user may write to it.")
                  .arg(QString::fromStdString(machine.path().string())));
}

}  // namespace
}  // namespace kavex::startup
