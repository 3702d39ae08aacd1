/*
 * Serves one published window's socket. The constructor listens on the abstract name.
 * `acceptConnections` takes each new peer, turns away other users and tracks the rest. Each
 * readyRead then runs `serve`, which answers complete lines one by one. Sockets are detached from
 * the server, and the handler is shared with each readyRead lambda, so the handler may destroy
 * this object mid-request without losing the socket or the function being run.
 */
#include "platform/windows/LocalWindowServer.h"

#include "platform/windows/PeerUser.h"
#include "platform/windows/WindowProtocol.h"

#include <QLocalSocket>

namespace kavex::windows {
namespace {

// The QPointer is rechecked at each step because the socket can be deleted, including while the
// handler runs.
void serve(QPointer<QLocalSocket> socket, const WindowMessageHandler& handler) {
    while (socket && socket->canReadLine()) {
        // The line is trimmed, so surrounding blanks and the line break are ignored; a "ping" is
        // answered without reaching the handler.
        const QByteArray request = socket->readLine(protocol::kMaxRequestLength + 1).trimmed();
        if (request != protocol::kPing) {
            const std::optional<WindowMessage> message = messageFromName(QString::fromLatin1(request));
            // An unknown word, including a message name in other letter case, gets no answer and
            // the connection is dropped.
            if (!message) {
                socket->abort();
                return;
            }
            if (handler)
                handler(*message);
            if (!socket)
                return;
        }
        // The answer goes out only after the handler returns, which is what lets the sender's
        // `send` report Handled.
        socket->write(QByteArray(protocol::kHandled) + '\n');
        socket->flush();
    }
    // Leftover bytes with no line break that already exceed the longest request can never form
    // one, so the connection is dropped instead of buffering an endless line.
    if (socket && socket->bytesAvailable() > protocol::kMaxRequestLength)
        socket->abort();
}

}  // namespace

LocalWindowServer::LocalWindowServer(const QString& serverName, WindowMessageHandler handler)
    : handler_(std::make_shared<const WindowMessageHandler>(std::move(handler))) {
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // The connection is made on `server_` as context, so it ends when the server does.
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { acceptConnections(); });
    // A failed listen leaves isPublished false and keeps the reason for errorString.
    if (!server_.listen(serverName))
        error_ = server_.errorString();
}

LocalWindowServer::~LocalWindowServer() {
    // deleteLater rather than delete: this destructor may run inside `serve` for one of these
    // sockets.
    for (const QPointer<QLocalSocket>& connection : connections_) {
        if (connection)
            connection->deleteLater();
    }
}

void LocalWindowServer::acceptConnections() {
    // Pointers cleared by sockets that were already deleted are dropped, so the list does not grow
    // with closed connections.
    connections_.removeAll(nullptr);
    while (QLocalSocket* accepted = server_.nextPendingConnection()) {
        // Detached from the server, so destroying `server_` does not delete a socket that is being
        // served.
        accepted->setParent(nullptr);
        QObject::connect(accepted, &QLocalSocket::disconnected, accepted, &QObject::deleteLater);
        // The peer is checked before anything is read, so another user's requests never reach
        // `serve`.
        if (!peerIsSameUser(accepted->socketDescriptor())) {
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
