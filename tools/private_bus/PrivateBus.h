#pragma once
// A D-Bus daemon of a test's own in a folder of the test's, standing in for
// the system bus, and python3-dbusmock services on it. Backends under test
// get a connection to it; nothing reaches the machine's own buses. Needs an
// application object (the widget test main has one). Destroying it stops
// the mocks and the daemon.

#include <QDBusConnection>
#include <QString>

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavex::testing {

class PrivateBusUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class PrivateBus
{
public:
    // Throws PrivateBusUnavailable when the daemon does not start.
    explicit PrivateBus(std::filesystem::path folder);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // "unix:path=...", as DBUS_SYSTEM_BUS_ADDRESS takes it.
    const std::string& address() const { return m_address; }
    QDBusConnection connection() const;

    // Starts a dbusmock template (a .py file) with its parameters (a JSON
    // object) and returns once busName is on the bus; the mock logs each
    // call to log. Throws PrivateBusUnavailable when it does not come up.
    void startMock(const std::filesystem::path& templateFile, const QString& busName, const std::string& parameters,
                   const std::filesystem::path& log);

private:
    std::filesystem::path m_folder;
    std::string m_address;
    QString m_connectionName;
    pid_t m_daemon = -1;
    std::vector<pid_t> m_mocks;
};

}  // namespace kavex::testing
