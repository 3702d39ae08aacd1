/*
 * Checks that makeProxySettings takes the proxy from the source that the machine kind and the
 * desktop environment call for. The test first fills every possible source with a proxy: a
 * registry store in a temporary machine folder, GNOME's proxy settings through the test helper,
 * and kioslaverc files in the user's and the system's config folders. Each case then passes its
 * own environment through a lookup function in place of the real one. It expects read() to report
 * the exact place where the proxy was found.
 */
#include "platform/proxy/MakeProxySettings.h"

#include "platform/proxy/tests/GnomeSandbox.h"
#include "platform/registry/Store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kavex::proxy {
namespace {

// Each store holds a proxy, so read() tells which one was chosen by where it
// says the proxy is set.
TEST(MakeProxySettingsTest, MachineAndDesktopChooseTheSettings)
{
    QTemporaryDir machine;
    QTemporaryDir home;
    ASSERT_TRUE(machine.isValid() && home.isValid());
    // The store is rooted in the temporary machine folder, so the registry value written below
    // never touches a real machine folder.
    registry::Store store(machine.path().toStdString());
    registry::Key key;
    ASSERT_EQ(store.createKey(registry::RootKey::CurrentUser,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", key),
              win32::ERROR_SUCCESS);
    ASSERT_EQ(key.setDword("ProxyEnable", 1), win32::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("ProxyServer", "proxy.example:8080"), win32::ERROR_SUCCESS);
    // Gives GNOME a manual proxy through the test helper, so the GNOME cases have a setting to
    // find.
    testing::writeGnomeProxy({"manual", "proxy.example", "", "", std::nullopt});
    // The same file goes into both config and .config, so only XDG_CONFIG_HOME and HOME decide
    // which one the KDE cases report.
    for (const QString& folder : {home.filePath(QStringLiteral("config")), home.filePath(QStringLiteral(".config"))}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/kioslaverc"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Proxy Settings]\nProxyType=1\nhttpProxy=http://proxy.example 8080\n");
    }
    const std::string homePath = home.path().toStdString();
    // System files only: a more important folder names its file.
    for (const char* folder : {"system-more", "system-less"}) {
        ASSERT_TRUE(QDir().mkpath(home.filePath(QLatin1String(folder))));
        QFile file(home.filePath(QLatin1String(folder) + QStringLiteral("/kioslaverc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Proxy Settings]\nProxyType=1\nhttpProxy=http://proxy.example 8080\n");
    }
    // This folder is never created, so pointing XDG_CONFIG_DIRS or XDG_CONFIG_HOME at it leaves
    // that place without a kioslaverc.
    const std::string noSystemFiles = homePath + "/nowhere";

    struct Case {
        const char* name;
        system::MachineKind machine;
        std::map<std::string, std::string> environment;
        QString proxySetting;
    };
    // The expected proxySetting names the setting and where it lives. A case that reads the wrong
    // source therefore fails even though every source holds the same proxy.
    const Case cases[] = {
        {"emulated machine on KDE", system::MachineKind::Emulated, {{"XDG_CURRENT_DESKTOP", "KDE"}},
         QStringLiteral("ProxyEnable under HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                        "Internet Settings")},
        {"GNOME", system::MachineKind::Real, {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}},
         QStringLiteral("mode of org.gnome.system.proxy")},
        {"no desktop named", system::MachineKind::Real, {}, QStringLiteral("mode of org.gnome.system.proxy")},
        {"KDE", system::MachineKind::Real,
         {{"XDG_CURRENT_DESKTOP", "KDE"}, {"XDG_CONFIG_HOME", homePath + "/config"}, {"HOME", homePath},
          {"XDG_CONFIG_DIRS", noSystemFiles}},
         QStringLiteral("ProxyType in %1/config/kioslaverc").arg(home.path())},
        {"KDE without XDG_CONFIG_HOME", system::MachineKind::Real,
         {{"XDG_CURRENT_DESKTOP", "kde"}, {"HOME", homePath}, {"XDG_CONFIG_DIRS", noSystemFiles}},
         QStringLiteral("ProxyType in %1/.config/kioslaverc").arg(home.path())},
        {"KDE with the proxy in the system's files", system::MachineKind::Real,
         {{"XDG_CURRENT_DESKTOP", "KDE"}, {"XDG_CONFIG_HOME", noSystemFiles}, {"HOME", homePath},
          {"XDG_CONFIG_DIRS", homePath + "/system-more:" + homePath + "/system-less"}},
         QStringLiteral("ProxyType in %1/system-more/kioslaverc").arg(home.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for getenv: a name missing from the case's map reads as unset (nullptr). The
        // returned pointers stay valid because cases outlives the call.
        const auto settings = makeProxySettings(c.machine, store, [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        });
        EXPECT_EQ(settings->read().proxySetting, c.proxySetting);
    }
}

}  // namespace
}  // namespace kavex::proxy
