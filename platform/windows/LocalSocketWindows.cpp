#include "platform/windows/LocalSocketWindows.h"

#include "platform/windows/LocalWindowServer.h"
#include "platform/windows/WindowProtocol.h"
#include "platform/windows/WindowServerName.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <unistd.h>

namespace kavex::windows {
namespace {

// One request and its answer; the caller's thread blocks throughout.
SendResult exchange(const WindowKey& window, const QByteArray& request, std::chrono::milliseconds timeout) {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(windowServerName(window, geteuid()));
    const QDeadlineTimer deadline(timeout);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return socket.error() == QLocalSocket::SocketTimeoutError ? SendResult::NoAnswer : SendResult::NoWindow;
    socket.write(request + '\n');
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return SendResult::NoAnswer;
    }
    return socket.readLine(protocol::kMaxRequestLength).trimmed() == protocol::kHandled ? SendResult::Handled
                                                                                         : SendResult::NoAnswer;
}

}  // namespace

bool LocalSocketWindows::find(const WindowKey& window) {
    return exchange(window, protocol::kPing, timeouts_.findAnswer) == SendResult::Handled;
}

SendResult LocalSocketWindows::send(const WindowKey& window, WindowMessage message) {
    return exchange(window, messageName(message).toLatin1(), timeouts_.handled);
}

std::unique_ptr<WindowRegistration> LocalSocketWindows::publish(const WindowKey& window,
                                                                WindowMessageHandler handler) {
    return std::make_unique<LocalWindowServer>(windowServerName(window, geteuid()), std::move(handler));
}

}  // namespace kavex::windows
