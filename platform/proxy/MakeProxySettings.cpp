/*
 * Picks the proxy settings backend from the machine kind and the desktop named in the environment.
 * For KDE it also works out, from the XDG variables, where the user's kioslaverc and the system's
 * kioslaverc files lie. The helpers read variables only through the lookup given, so a test can
 * pass its own.
 */
#include "platform/proxy/MakeProxySettings.h"

#include "platform/proxy/GnomeProxySettings.h"
#include "platform/proxy/KdeProxySettings.h"
#include "platform/proxy/KioConfigurationChange.h"
#include "platform/proxy/RegistryProxySettings.h"

#include <QDir>

namespace kavex::proxy {
namespace {

QString variable(const system::EnvironmentLookup& environment, const char* name)
{
    const char* value = environment(name);
    // An unset variable reads as an empty string, the same as one set to nothing.
    return value != nullptr ? QString::fromLocal8Bit(value) : QString();
}

// XDG_CURRENT_DESKTOP is a list such as "ubuntu:GNOME".
bool isKdeSession(const system::EnvironmentLookup& environment)
{
    const QStringList desktops = variable(environment, "XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    // The comparison ignores case, so "kde" matches too; "ubuntu:GNOME" has no KDE entry and leads
    // to the GNOME backend.
    return desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive);
}

// Where KConfig keeps a user's kioslaverc.
QString kioslavercPath(const system::EnvironmentLookup& environment)
{
    QString folder = variable(environment, "XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is passed over for $HOME/.config; with HOME unset too
    // this gives "/.config/kioslaverc".
    if (!QDir::isAbsolutePath(folder))
        folder = variable(environment, "HOME") + QStringLiteral("/.config");
    return folder + QStringLiteral("/kioslaverc");
}

// The system's kioslaverc files, the least important first: XDG_CONFIG_DIRS
// names the most important folder first.
QStringList systemKioslavercPaths(const system::EnvironmentLookup& environment)
{
    QStringList folders = variable(environment, "XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Empty parts are skipped, so an unset XDG_CONFIG_DIRS, or one of colons only, means /etc/xdg
    // alone.
    if (folders.isEmpty())
        folders = {QStringLiteral("/etc/xdg")};
    QStringList files;
    // Walking backwards turns "/a:/b" into "/b/kioslaverc", "/a/kioslaverc", the order
    // KdeProxySettings expects; relative folders are dropped.
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
        if (QDir::isAbsolutePath(*folder))
            files << *folder + QStringLiteral("/kioslaverc");
    }
    return files;
}

}  // namespace

std::unique_ptr<ProxySettings> makeProxySettings(system::MachineKind machine, registry::Store& registry,
                                                 const system::EnvironmentLookup& environment)
{
    if (machine == system::MachineKind::Emulated)
        return std::make_unique<RegistryProxySettings>(registry);
    if (isKdeSession(environment)) {
        // The session bus is fetched only when a change is announced, not when the backend is
        // built.
        const auto announce = [] { announceKioConfigurationChange(QDBusConnection::sessionBus()); };
        return std::make_unique<KdeProxySettings>(kioslavercPath(environment), systemKioslavercPaths(environment),
                                                  environment, announce);
    }
    return std::make_unique<GnomeProxySettings>(environment);
}

}  // namespace kavex::proxy
