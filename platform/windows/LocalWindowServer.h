#pragma once

#include "platform/windows/TopLevelWindows.h"

#include <QList>
#include <QLocalServer>
#include <QPointer>

#include <memory>

class QLocalSocket;

namespace kavex::windows {

// The listening side of a published window: answers pings, hands messages to
// the handler on its own thread, and answers once the handler returns.
class LocalWindowServer : public WindowRegistration {
public:
    LocalWindowServer(const QString& serverName, WindowMessageHandler handler);
    ~LocalWindowServer() override;

    bool isPublished() const override { return server_.isListening(); }
    QString errorString() const override { return error_; }

private:
    void acceptConnections();

    QLocalServer server_;
    std::shared_ptr<const WindowMessageHandler> handler_;
    QString error_;
    // Connections live apart from the server: the handler may end the
    // registration while one of them is being served.
    QList<QPointer<QLocalSocket>> connections_;
};

}  // namespace kavex::windows
