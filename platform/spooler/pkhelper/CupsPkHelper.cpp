/*
 * Asks cups-pk-helper's mechanism on D-Bus to set a CUPS queue's device URI, and turns its answer
 * into Win32 error codes. setDeviceUri builds a PrinterSetDevice call with the queue and URI. It
 * allows interactive authorization and blocks for up to the call timeout. An error reply goes to
 * errorOf; a normal reply is judged by the text the mechanism returns.
 */
#include "platform/spooler/pkhelper/CupsPkHelper.h"

#include "platform/spooler/SpoolerTypes.h"
#include "platform/spooler/pkhelper/CupsPkHelperNames.h"

#include <QDBusMessage>

namespace kavex::spooler {
namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The order of the tests matters: the not-there names also start with the bus error prefix, so
// checking the prefix first would report them as RPC_S_SERVER_UNAVAILABLE instead of
// ERROR_NOT_SUPPORTED.
win32::LONG errorOf(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    for (const char* notThere : pkhelper::kNotThereErrors) {
        if (name == QLatin1String(notThere))
            return ERROR_NOT_SUPPORTED;
    }
    if (name == QLatin1String(pkhelper::kNotPrivileged))
        return win32::ERROR_ACCESS_DENIED;
    if (name.startsWith(QLatin1String(pkhelper::kBusErrorPrefix)))
        return RPC_S_SERVER_UNAVAILABLE;
    return win32::ERROR_GEN_FAILURE;
}

}  // namespace

CupsPkHelper::CupsPkHelper(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

win32::LONG CupsPkHelper::setDeviceUri(std::string_view queue, std::string_view deviceUri)
{
    // An unconnected bus, such as one whose socket does not exist, fails here without a call being
    // sent.
    if (!m_bus.isConnected())
        return ERROR_NOT_SUPPORTED;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(pkhelper::kService), QLatin1String(pkhelper::kPath),
                                                       QLatin1String(pkhelper::kInterface),
                                                       QLatin1String(pkhelper::kPrinterSetDevice));
    call << fromUtf8(queue) << fromUtf8(deviceUri);
    // This lets polkit ask the user for a password instead of refusing the call outright.
    call.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, pkhelper::kCallTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return errorOf(reply);
    // The mechanism answers the server's refusal in a text of its own.
    const QList<QVariant> arguments = reply.arguments();
    // Success needs a first argument that is an empty string; a reply without arguments or with
    // any error text gives ERROR_GEN_FAILURE.
    return !arguments.isEmpty() && arguments.front().toString().isEmpty() ? win32::ERROR_SUCCESS
                                                                         : win32::ERROR_GEN_FAILURE;
}

}  // namespace kavex::spooler
