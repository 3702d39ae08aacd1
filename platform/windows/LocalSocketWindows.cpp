#include "platform/windows/LocalSocketWindows.h"

#include "platform/windows/LocalWindowServer.h"
#include "platform/windows/PeerUser.h"
#include "platform/windows/WindowProtocol.h"
#include "platform/windows/WindowServerName.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <unistd.h>

namespace kavex::windows {
namespace {

// Connects to the window's socket. A listener of another user is no window
// of ours: anyone may listen under any name.
bool connectToWindow(QLocalSocket& socket, const WindowKey& window, const QDeadlineTimer& deadline) {
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(windowServerName(window, geteuid()));
    return socket.waitForConnected(static_cast<int>(deadline.remainingTime()))
           && peerIsSameUser(socket.socketDescriptor());
}

// One request and its answer; the caller's thread blocks throughout.
SendResult exchange(const WindowKey& window, const QByteArray& request, std::chrono::milliseconds timeout) {
    QLocalSocket socket;
    const QDeadlineTimer deadline(timeout);
    if (!connectToWindow(socket, window, deadline))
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
    // A window that accepts the connection exists, whether or not it is free
    // to answer now: a program busy with its start-up is running all the same.
    QLocalSocket socket;
    return connectToWindow(socket, window, QDeadlineTimer(timeouts_.connect));
}

SendResult LocalSocketWindows::send(const WindowKey& window, WindowMessage message) {
    return exchange(window, messageName(message).toLatin1(), timeouts_.handled);
}

std::unique_ptr<WindowRegistration> LocalSocketWindows::publish(const WindowKey& window,
                                                                WindowMessageHandler handler) {
    return std::make_unique<LocalWindowServer>(windowServerName(window, geteuid()), std::move(handler));
}

}  // namespace kavex::windows
