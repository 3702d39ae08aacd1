/*
 * start binds the optional UDP port, then publishes the window with handle as its message
 * callback. handle logs every message and quits the application on Close or Destroy unless
 * ignoreClose is set. The lines written to log are the output a driving test can read.
 */
#include "SiblingWindow.h"

#include <QCoreApplication>

using kavex::windows::WindowMessage;

SiblingWindow::SiblingWindow(kavex::windows::TopLevelWindows& windows, Options options, QTextStream& log)
    : windows_(windows), options_(std::move(options)), log_(log) {}

bool SiblingWindow::start(QString& error) {
    // Not shared: a second bind of the port must fail as it does against the real utilities.
    if (options_.udpPort && !udp_.bind(QHostAddress::AnyIPv4, *options_.udpPort, QAbstractSocket::DontShareAddress)) {
        error = QStringLiteral("cannot bind UDP port %1: %2").arg(*options_.udpPort).arg(udp_.errorString());
        return false;
    }
    // The callback captures this, and the registration is kept for as long as this object lives.
    registration_ = windows_.publish(options_.window, [this](WindowMessage message) { handle(message); });
    if (!registration_->isPublished()) {
        error = QStringLiteral("cannot publish the window: %1").arg(registration_->errorString());
        return false;
    }
    if (options_.udpPort)
        log_ << "holding udp port " << *options_.udpPort << Qt::endl;
    log_ << "ready" << Qt::endl;
    return true;
}

void SiblingWindow::handle(WindowMessage message) {
    log_ << "received " << kavex::windows::messageName(message) << Qt::endl;
    if (message != WindowMessage::Close && message != WindowMessage::Destroy)
        return;
    if (options_.ignoreClose) {
        log_ << "ignored" << Qt::endl;
        return;
    }
    // Releases the port before the event loop ends.
    udp_.close();
    log_ << "exiting" << Qt::endl;
    QCoreApplication::quit();
}
