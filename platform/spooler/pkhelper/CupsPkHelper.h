#pragma once
// The right to change a printer through cups-pk-helper, as the desktop's own
// printer settings get it: the mechanism runs as root on the system bus and
// asks polkit, which asks the user, before it changes the queue.

#include "platform/spooler/PrinterRights.h"

#include <QDBusConnection>

namespace kavex::spooler {

class CupsPkHelper : public PrinterRights
{
public:
    // bus: the system bus, or a test's stand-in for it.
    explicit CupsPkHelper(QDBusConnection bus);

    // ERROR_NOT_SUPPORTED where the bus or the mechanism is not there.
    win32::LONG setDeviceUri(std::string_view queue, std::string_view deviceUri) override;

private:
    QDBusConnection m_bus;
};

}  // namespace kavex::spooler
