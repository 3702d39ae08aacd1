#include "platform/windows/LocalWindowServer.h"

#include "platform/windows/WindowProtocol.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace kavex::windows {
namespace {

// The abstract namespace has no file permissions; this check keeps other
// users from closing our windows.
bool peerIsSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
}

void serve(QPointer<QLocalSocket> socket, const WindowMessageHandler& handler) {
    while (socket && socket->canReadLine()) {
        const QByteArray request = socket->readLine(protocol::kMaxRequestLength + 1).trimmed();
        if (request != protocol::kPing) {
            const std::optional<WindowMessage> message = messageFromName(QString::fromLatin1(request));
            if (!message) {
                socket->abort();
                return;
            }
            if (handler)
                handler(*message);
            if (!socket)
                return;
        }
        socket->write(QByteArray(protocol::kHandled) + '\n');
        socket->flush();
    }
    if (socket && socket->bytesAvailable() > protocol::kMaxRequestLength)
        socket->abort();
}

}  // namespace

LocalWindowServer::LocalWindowServer(const QString& serverName, WindowMessageHandler handler)
    : handler_(std::make_shared<const WindowMessageHandler>(std::move(handler))) {
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { acceptConnections(); });
    if (!server_.listen(serverName))
        error_ = server_.errorString();
}

LocalWindowServer::~LocalWindowServer() {
    for (const QPointer<QLocalSocket>& connection : connections_) {
        if (connection)
            connection->deleteLater();
    }
}

void LocalWindowServer::acceptConnections() {
    connections_.removeAll(nullptr);
    while (QLocalSocket* accepted = server_.nextPendingConnection()) {
        accepted->setParent(nullptr);
        QObject::connect(accepted, &QLocalSocket::disconnected, accepted, &QObject::deleteLater);
        if (!peerIsSameUser(*accepted)) {
            accepted->abort();
            accepted->deleteLater();
            continue;
        }
        const QPointer<QLocalSocket> socket(accepted);
        connections_.append(socket);
        QObject::connect(accepted, &QLocalSocket::readyRead, accepted,
                         [socket, handler = handler_] { serve(socket, *handler); });
    }
}

}  // namespace kavex::windows
