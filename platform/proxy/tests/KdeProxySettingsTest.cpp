/*
 * Tests KdeProxySettings on files in a temporary folder. The cases cover reading the proxy and
 * list, where addException writes NoProxyFor in files of various shapes, and refusal of entries
 * that would break the line or of lists locked with [$i]. They also cover how system files combine
 * with the user's. A refusal must leave the file byte for byte as it was and announce nothing; a
 * success announces once.
 */
#include "platform/proxy/KdeProxySettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kavex::proxy {
namespace {

// No variable is set, so the proxy can come only from the files.
const system::EnvironmentLookup kNoEnvironment = [](const char*) -> const char* { return nullptr; };

class KdeProxySettingsTest : public ::testing::Test {
protected:
    // Without the temporary folder, path would lead nowhere the test controls.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void writeFile(const QByteArray& text)
    {
        // WriteOnly truncates, so each write replaces the previous case's text.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray fileText()
    {
        QFile file(path);
        // "(no file)" lets a missing file be compared like any other text, as the cascade test
        // does when the user's file must stay absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    static QByteArray fixture(const char* name)
    {
        // KAVEX_PROXY_FIXTURES is a macro naming the fixture folder.
        QFile file(QStringLiteral(KAVEX_PROXY_FIXTURES "/") + QLatin1String(name));
        // EXPECT rather than ASSERT, which cannot be used in a function returning a value; a
        // missing fixture gives an empty array and fails the comparisons after it.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    QTemporaryDir folder;
    // Members start in declaration order, so folder exists before path and settings use it.
    QString path = folder.filePath(QStringLiteral("kioslaverc"));
    int announcedChanges = 0;
    // The callback only counts announcements: one is expected per successful change and none per
    // refusal.
    KdeProxySettings settings{path, {}, kNoEnvironment, [this] { ++announcedChanges; }};
};

TEST_F(KdeProxySettingsTest, AddedExceptionChangesOnlyTheListsLine)
{
    writeFile(fixture("kioslaverc"));
    const ProxyState before = settings.read();
    EXPECT_EQ(before.mode, ProxyMode::Manual);
    EXPECT_EQ(before.exceptions, (std::vector<std::string>{"localhost", "127.0.0.1"}));
    EXPECT_EQ(before.exceptionSetting, QStringLiteral("NoProxyFor in ") + path);

    EXPECT_EQ(settings.addException("192.168.1.0/24"), std::nullopt);

    // Comparing the whole file with kioslaverc.after shows that only the NoProxyFor line changed.
    EXPECT_EQ(fileText(), fixture("kioslaverc.after"));
    EXPECT_EQ(announcedChanges, 1);
    EXPECT_EQ(settings.read().exceptions, (std::vector<std::string>{"192.168.1.0/24", "localhost", "127.0.0.1"}));
}

TEST_F(KdeProxySettingsTest, ExceptionGoesWhereKdeReadsIt)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> before;  // nullopt: no file
        QByteArray after;
    };
    // An empty list takes the entry without a comma. Without a list, the entry goes after the
    // group's last entry, before the blank line. Of two groups, the last one's list is edited.
    // Translations like [de] and groups such as "[Proxy Settings][Old]" are other entries and stay
    // as they are. Without the group, a line break, a blank line and a new group are appended.
    const Case cases[] = {
        {"empty list", "[Proxy Settings]\nNoProxyFor=\nProxyType=1\n",
         "[Proxy Settings]\nNoProxyFor=192.168.1.0/24\nProxyType=1\n"},
        {"no list: added after the group's last entry",
         "[Proxy Settings]\nProxyType=1\nhttpProxy=proxy 8080\n\n[UserAgent]\nUserAgentKeys=o\n",
         "[Proxy Settings]\nProxyType=1\nhttpProxy=proxy 8080\nNoProxyFor=192.168.1.0/24\n\n[UserAgent]\n"
         "UserAgentKeys=o\n"},
        {"the group twice: the last entry is the one read", "[Proxy Settings]\nNoProxyFor=a\n[Proxy Settings]\nNoProxyFor=b\n",
         "[Proxy Settings]\nNoProxyFor=a\n[Proxy Settings]\nNoProxyFor=192.168.1.0/24,b\n"},
        {"translation left alone", "[Proxy Settings]\nNoProxyFor=a\nNoProxyFor[de]=b\n",
         "[Proxy Settings]\nNoProxyFor=192.168.1.0/24,a\nNoProxyFor[de]=b\n"},
        {"nested group of the same name left alone", "[Proxy Settings][Old]\nNoProxyFor=x\n[Proxy Settings]\nNoProxyFor=a",
         "[Proxy Settings][Old]\nNoProxyFor=x\n[Proxy Settings]\nNoProxyFor=192.168.1.0/24,a"},
        {"line breaks of the file kept", "[Proxy Settings]\r\nNoProxyFor=a\r\nProxyType=1\r\n",
         "[Proxy Settings]\r\nNoProxyFor=192.168.1.0/24,a\r\nProxyType=1\r\n"},
        {"no group, no final line break", "[UserAgent]\nUserAgentKeys=o",
         "[UserAgent]\nUserAgentKeys=o\n\n[Proxy Settings]\nNoProxyFor=192.168.1.0/24\n"},
        {"no file", std::nullopt, "[Proxy Settings]\nNoProxyFor=192.168.1.0/24\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One settings object serves every case, so it must take each file as it finds it.
        QFile::remove(path);
        if (c.before)
            writeFile(*c.before);
        EXPECT_EQ(settings.addException("192.168.1.0/24"), std::nullopt);
        EXPECT_EQ(fileText(), c.after);
    }
}

TEST_F(KdeProxySettingsTest, EntryThatWouldSplitIsRefusedAndTheFileKept)
{
    writeFile(fixture("kioslaverc"));
    // "a,b" would become two entries, "a\nProxyType=0" would add a line switching the proxy off,
    // and "a\r" would break the line.
    for (const char* exception : {"a,b", "a\nProxyType=0", "a\r"}) {
        SCOPED_TRACE(exception);
        EXPECT_TRUE(settings.addException(exception).has_value());
        EXPECT_EQ(fileText(), fixture("kioslaverc"));
    }
    EXPECT_EQ(announcedChanges, 0);
}

TEST_F(KdeProxySettingsTest, ListLockedByKdeIsRefusedAndTheFileKept)
{
    // The three places the [$i] lock can sit: the file's head, the group's header, and the entry
    // itself.
    const QByteArray cases[] = {
        "[$i]\n[Proxy Settings]\nNoProxyFor=a\n",
        "[Proxy Settings][$i]\nNoProxyFor=a\n",
        "[Proxy Settings]\nNoProxyFor[$i]=a\n",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        writeFile(text);
        const std::optional<QString> failure = settings.addException("192.168.1.0/24");
        ASSERT_TRUE(failure.has_value());
        // The reason must say "locked" so the user learns why.
        EXPECT_TRUE(failure->contains(QStringLiteral("locked"))) << failure->toStdString();
        EXPECT_EQ(fileText(), text);
    }
    EXPECT_EQ(announcedChanges, 0);
}

TEST_F(KdeProxySettingsTest, SystemFilesGiveWhatTheUsersFileDoesNotSetOrMayNotChange)
{
    const QString lessImportant = folder.filePath(QStringLiteral("system-less-kioslaverc"));
    const QString moreImportant = folder.filePath(QStringLiteral("system-more-kioslaverc"));
    // Needs its own object because the fixture's has no system files; the less important file is
    // listed first, as the constructor requires.
    KdeProxySettings cascading{path, {lessImportant, moreImportant}, kNoEnvironment, [this] { ++announcedChanges; }};
    const QByteArray proxy =
        "[Proxy Settings]\nProxyType=1\nhttpProxy=http://proxy.example 8080\nNoProxyFor=intranet\n";
    const QByteArray lockedProxy =
        "[Proxy Settings][$i]\nProxyType=1\nhttpProxy=http://proxy.example 8080\nNoProxyFor=intranet\n";
    struct Case {
        const char* name;
        QByteArray less, more, user;  // empty: no file
        ProxyMode mode;
        std::vector<std::string> exceptions;
        QByteArray userAfterAdding;  // empty: the addition is refused
    };
    const Case cases[] = {
        {"the administrator's proxy and list", proxy, "", "", ProxyMode::Manual, {"intranet"},
         "[Proxy Settings]\nNoProxyFor=192.168.1.0/24,intranet\n"},
        {"the user's list replaces the system's", proxy, "", "[Proxy Settings]\nNoProxyFor=mine\n", ProxyMode::Manual,
         {"mine"}, "[Proxy Settings]\nNoProxyFor=192.168.1.0/24,mine\n"},
        {"the user turns the proxy off", proxy, "", "[Proxy Settings]\nProxyType=0\n", ProxyMode::None, {}, {}},
        {"the more important system file wins", proxy, "[Proxy Settings]\nProxyType=0\n", "", ProxyMode::None, {}, {}},
        {"locked by the administrator", lockedProxy, "", "[Proxy Settings]\nProxyType=0\nNoProxyFor=mine\n",
         ProxyMode::Manual, {"intranet"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty text removes the file, so each case starts from exactly the files it names.
        for (const auto& [file, text] : {std::pair{lessImportant, c.less}, {moreImportant, c.more}, {path, c.user}}) {
            QFile::remove(file);
            if (!text.isEmpty()) {
                QFile written(file);
                ASSERT_TRUE(written.open(QIODevice::WriteOnly));
                written.write(text);
            }
        }
        // Reset per case, so the count covers only this case's addition.
        announcedChanges = 0;
        const ProxyState state = cascading.read();
        EXPECT_EQ(state.mode, c.mode);
        // With no proxy, neither the list nor the addition is checked.
        if (c.mode == ProxyMode::None)
            continue;
        EXPECT_EQ(state.exceptions, c.exceptions);
        const std::optional<QString> failure = cascading.addException("192.168.1.0/24");
        if (c.userAfterAdding.isEmpty()) {
            EXPECT_TRUE(failure.has_value());
            // A refused addition must neither create nor change the user's file.
            EXPECT_EQ(fileText(), c.user.isEmpty() ? QByteArray("(no file)") : c.user);
        } else {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(fileText(), c.userAfterAdding);
        }
        EXPECT_EQ(announcedChanges, failure ? 0 : 1);
    }
}

}  // namespace
}  // namespace kavex::proxy
