// What the suite's package holds: each program with the menu entry, the
// metadata, the icons and the manual page that name it, the language files
// where the installed programs look, and the libraries it needs.

#include "packaging/tests/InstalledTree.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/tests/TemporaryFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kavex::packaging {
namespace {

using kavex::testing::TemporaryFolder;

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk; 0 for anything else.
std::pair<int, int> pngSize(const fs::path& file)
{
    const std::string bytes = TemporaryFolder::read(file);
    // A PNG's signature spells PNG in bytes 1 to 3 and its first chunk type fills bytes 12 to 15;
    // 24 bytes reach the end of the height field.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Reads four bytes big-endian as PNG stores them: 00 00 01 00 gives 256.
    const auto number = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

class PackageContents : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so every test unpacks its own copy of the
    // package.
    InstalledTree tree;
};

TEST_F(PackageContents, EachProgramComesWithItsMenuEntryMetadataIconsAndManualPage)
{
    // Each program pairs with the application id that names its menu entry, metadata and icons;
    // the two names can differ, as discovery and its id do.
    const struct {
        const char* program;
        const char* application;
    } cases[] = {{"discovery", "com.kavex.Findwell"}, {"Spoolkit", "com.kavex.Spoolkit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string program = c.program;
        const std::string application = c.application;
        const fs::path executable = tree.file("usr/bin/" + program);
        // ASSERT ends the test at the first missing program, since every later check would fail
        // the same way.
        ASSERT_TRUE(fs::is_regular_file(executable));
        // The others' execute bit lets any user, not only the owner, run the program.
        EXPECT_NE(fs::status(executable).permissions() & fs::perms::others_exec, fs::perms::none);

        const std::string desktop = TemporaryFolder::read(tree.file("usr/share/applications/" + application + ".desktop"));
        // The newlines make the match a whole line, so Exec=discovery %U would not pass.
        EXPECT_NE(desktop.find("\nExec=" + program + "\n"), std::string::npos) << desktop;
        EXPECT_NE(desktop.find("\nIcon=" + application + "\n"), std::string::npos) << desktop;

        const std::string metainfo = TemporaryFolder::read(tree.file("usr/share/metainfo/" + application + ".metainfo.xml"));
        EXPECT_NE(metainfo.find("<id>" + application + "</id>"), std::string::npos) << metainfo;
        // Matching from > lets the launchable element carry any attributes.
        EXPECT_NE(metainfo.find(">" + application + ".desktop</launchable>"), std::string::npos) << metainfo;
        EXPECT_NE(metainfo.find("<binary>" + program + "</binary>"), std::string::npos) << metainfo;

        const fs::path icons = tree.file("usr/share/icons/hicolor");
        EXPECT_TRUE(fs::is_regular_file(icons / "scalable/apps" / (application + ".svg")));
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE(size);
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            // A folder such as 48x48 must hold a PNG whose header says 48 by 48; a file that is
            // not a PNG reads as 0 by 0 and fails.
            EXPECT_EQ(pngSize(icons / folder / "apps" / (application + ".png")), std::pair(size, size));
        }

        EXPECT_TRUE(fs::is_regular_file(tree.file("usr/share/man/man1/" + program + ".1.gz")));
    }
    for (const char* document : {"copyright", "changelog.Debian.gz"})
        EXPECT_TRUE(fs::is_regular_file(tree.file(fs::path("usr/share/doc/kavex-wireless-utilities") / document)))
            << document;
}

TEST_F(PackageContents, EveryLanguageFileLiesWhereTheInstalledProgramsLook)
{
    // Derives the data folder from the unpacked usr/bin through programDataFolder instead of a
    // fixed path.
    const fs::path dataFolder = files::programDataFolder(tree.file("usr/bin"));
    for (const char* folder : {"discovery/languages", "spoolkit/languages"}) {
        const QDir languages(QStringLiteral(KAVEX_SOURCE_DIR "/") + QLatin1String(folder));
        for (const QString& name : languages.entryList(QDir::Files)) {
            SCOPED_TRACE(name.toStdString());
            // Pins the derived folder to usr/share/kavex, so a change in programDataFolder shows
            // here rather than as missing files.
            ASSERT_EQ(dataFolder, tree.file("usr/share/kavex"));
            const fs::path installed = dataFolder / name.toStdString();
            ASSERT_TRUE(fs::is_regular_file(installed));
            // Whole contents are compared, so a stale installed copy fails.
            EXPECT_TRUE(TemporaryFolder::read(installed) ==
                        TemporaryFolder::read(languages.filePath(name).toStdString()))
                << "the installed file differs from its source";
        }
    }
}

TEST_F(PackageContents, DependsOnTheLibrariesTheProgramsLoad)
{
    EXPECT_EQ(InstalledTree::controlField("Package"), "kavex-wireless-utilities");
    EXPECT_EQ(InstalledTree::controlField("Version"), PACKAGE_VERSION_TEXT);
    // Found by dpkg-shlibdeps, with the versions the build's libraries need.
    const std::string depends = InstalledTree::controlField("Depends");
    // Each name is matched with only its opening version constraint, so any minimum version passes
    // but an unversioned dependency does not.
    for (const char* library : {"libc6 (>=", "libstdc++6 (>=", "libcups2 (>=", "libqt6core6 (>=", "libqt6gui6 (>=",
                                "libqt6widgets6 (>=", "libqt6network6 (>=", "libqt6printsupport6 (>="})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
}

}  // namespace
}  // namespace kavex::packaging
