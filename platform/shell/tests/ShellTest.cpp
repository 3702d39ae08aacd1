/*
 * Tests the backend factory, LoggingShell's line format and failure reports, and DesktopShell's
 * refusals and program search. The DesktopShell tests point the search path at a temporary folder
 * of shell scripts. Each script writes its own name and arguments to calls.txt, so no real printer
 * panel or viewer starts. The programs run detached, so the tests poll that file with waitForFile
 * until a whole line appears.
 */
#include "platform/shell/DesktopShell.h"
#include "platform/shell/LoggingShell.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kavex::shell {
namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that does not exist yet reads as empty, which waitForFile treats as not finished.
    return QString::fromUtf8(file.readAll());
}

// Waits for a detached process to leave its trace, a whole line; the wait
// is generous because the machine may be busy, and no test asserts how long
// it took.
QString waitForFile(const QString& path)
{
    QString text = readAll(path);
    // At most 200 tries of 50 ms, about ten seconds. After that the text as it stands is returned,
    // so the failed expectation shows what did arrive.
    for (int i = 0; i < 200 && !text.endsWith(u'\n'); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        text = readAll(path);
    }
    return text;
}

TEST(ShellFactory, LogVariableSelectsTheLoggingShellAndNothingIsOpened)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("shell.log"));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("KAVEX_SHELL_LOG"), logPath);

    const std::unique_ptr<Shell> shell = makeShell(environment);
    ASSERT_NE(dynamic_cast<LoggingShell*>(shell.get()), nullptr);
    EXPECT_TRUE(shell->open(QStringLiteral("http://www.kavex.example")));
    EXPECT_EQ(readAll(logPath), QStringLiteral("open http://www.kavex.example\n"));

    // A default-constructed QProcessEnvironment holds no variables, so the factory falls back to
    // the desktop; only the type is checked and nothing is opened.
    EXPECT_NE(dynamic_cast<DesktopShell*>(makeShell(QProcessEnvironment()).get()), nullptr);
}

TEST(LoggingShell, WritesOneLinePerRequestAfterWhatTheFileHeld)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("shell.log"));
    {
        QFile earlier(logPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        // The earlier line must survive, which proves the shell appends instead of truncating.
        earlier.write("open http://earlier\n");
    }
    LoggingShell shell(logPath);

    EXPECT_TRUE(shell.open(QStringLiteral("http://192.168.1.1")));
    EXPECT_TRUE(shell.open(QStringLiteral("http://a\r\nb")));
    EXPECT_TRUE(shell.openAddPrinterWizard());
    const HelpEntry help = shell.findHelpEntry();
    ASSERT_TRUE(help);
    // The path contains a space, which must reach the log unchanged after the command and context
    // numbers.
    help(QStringLiteral("/opt/kavex dir/Discovery.chm"), 15, 2);

    EXPECT_EQ(readAll(logPath),
              QStringLiteral("open http://earlier\n"
                             "open http://192.168.1.1\n"
                             "open http://a\\r\\nb\n"
                             "add-printer-wizard\n"
                             "help 15 2 /opt/kavex dir/Discovery.chm\n"));
}

TEST(LoggingShell, UnwritableLogReportsFailure)
{
    QTemporaryDir dir;
    // The folder is never created, so opening the log fails and both requests report false.
    LoggingShell shell(dir.filePath(QStringLiteral("missing-folder/shell.log")));
    EXPECT_FALSE(shell.open(QStringLiteral("http://192.168.1.1")));
    EXPECT_FALSE(shell.openAddPrinterWizard());
}

// The desktop is never asked to open a real address here: that would start a
// browser. Only targets that must be refused before reaching it are tried.
TEST(DesktopShell, RefusesTargetsThatAreNoAbsoluteAddress)
{
    QTemporaryDir dir;
    DesktopShell shell({dir.path()});
    // Covers one target of each refused kind: empty, without a scheme, and with an invalid host.
    for (const char* target : {"", "www.kavex.example", "http://bad host"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(shell.open(QString::fromLatin1(target)));
    }
}

// A folder of stand-in programs that write how they were called.
class StandInPrograms : public ::testing::Test {
protected:
    void install(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // $* joins the arguments with spaces, so a call without arguments writes "name " with a
        // trailing space. The > redirect overwrites calls.txt, so the file holds only the latest
        // call.
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" > '%2'\n").arg(name, callsPath()).toUtf8());
        script.close();
        // findExecutable accepts only files with the execute permission, so without ExeOwner no
        // program would be found.
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString callsPath() const { return dir.filePath(QStringLiteral("calls.txt")); }

    QTemporaryDir dir;
};

TEST_F(StandInPrograms, AddPrinterWizardStartsTheFirstPrinterSettingsInstalled)
{
    struct Case {
        const char* name;
        QStringList installed;
        QString expectedCall;
    };
    const Case cases[] = {
        {"desktop-neutral tool preferred", {"gnome-control-center", "system-config-printer"}, "system-config-printer \n"},
        {"GNOME panel", {"gnome-control-center"}, "gnome-control-center printers\n"},
        {"Plasma panel", {"systemsettings"}, "systemsettings kcm_printer_manager\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the folder also removes the previous case's calls.txt, so waitForFile cannot
        // read a stale line.
        for (const QString& entry : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(entry));
        for (const QString& program : c.installed)
            install(program);

        DesktopShell shell({dir.path()});
        EXPECT_TRUE(shell.openAddPrinterWizard());
        EXPECT_EQ(waitForFile(callsPath()), c.expectedCall);
    }
}

TEST_F(StandInPrograms, WithoutPrinterSettingsNoProcessStarts)
{
    DesktopShell shell({dir.path()});
    // The folder is empty, so no tool is found and nothing is started.
    EXPECT_FALSE(shell.openAddPrinterWizard());
}

TEST_F(StandInPrograms, HelpEntryIsEmptyWithoutViewerAndOpensTheFileWithOne)
{
    EXPECT_FALSE(DesktopShell({dir.path()}).findHelpEntry());

    install(QStringLiteral("xchm"));
    const HelpEntry help = DesktopShell({dir.path()}).findHelpEntry();
    ASSERT_TRUE(help);
    // The expected line holds only the file: the command and context numbers are not passed to the
    // viewer.
    help(QStringLiteral("/opt/kavex/Discovery.chm"), 15, 2);
    EXPECT_EQ(waitForFile(callsPath()), QStringLiteral("xchm /opt/kavex/Discovery.chm\n"));
}

}  // namespace
}  // namespace kavex::shell
