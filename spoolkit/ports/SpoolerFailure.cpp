/*
 * Turns a spooler error code into a short reason clause for the wizard's refusal boxes.
 */
#include "spoolkit/ports/SpoolerFailure.h"

#include "platform/spooler/SpoolerTypes.h"

namespace kavex::spoolkit {

QString spoolerFailureReason(win32::LONG error)
{
    // Each listed code maps to one fixed clause.
    switch (error) {
    case win32::ERROR_ACCESS_DENIED:
        return QStringLiteral("you do not have the right to change printers, and no administrator gave it");
    case spooler::ERROR_CANCELLED:
        return QStringLiteral("the administrator's password was not given");
    case spooler::ERROR_UNKNOWN_PORT:
        return QStringLiteral("there is no such port");
    case spooler::ERROR_INVALID_PRINTER_NAME:
        return QStringLiteral("there is no such printer");
    case spooler::RPC_S_SERVER_UNAVAILABLE:
        return QStringLiteral("the print system does not answer");
    case spooler::ERROR_CANTWRITE:
        return QStringLiteral("the settings could not be written");
    case spooler::ERROR_NOT_SUPPORTED:
        return QStringLiteral("the printers of the emulated machine print nothing");
    default:
        // Any other code shows as its number, for example 87 gives "error 87", so every code
        // yields some clause.
        return QStringLiteral("error %1").arg(error);
    }
}

}  // namespace kavex::spoolkit
