#pragma once

#include "platform/windows/TopLevelWindows.h"

#include <QString>
#include <QTextStream>
#include <QUdpSocket>

#include <memory>
#include <optional>

// Stands in for another utility of the suite: a findable window that may hold
// the discovery port, logs every message it gets, and ends on close or destroy.
class SiblingWindow {
public:
    struct Options {
        kavex::windows::WindowKey window;
        std::optional<quint16> udpPort;  // bound, never sent from
        bool ignoreClose = false;
    };

    SiblingWindow(kavex::windows::TopLevelWindows& windows, Options options, QTextStream& log);

    // Binds the port and publishes the window; false with a reason when either fails.
    bool start(QString& error);

private:
    void handle(kavex::windows::WindowMessage message);

    kavex::windows::TopLevelWindows& windows_;
    Options options_;
    QTextStream& log_;
    QUdpSocket udp_;
    std::unique_ptr<kavex::windows::WindowRegistration> registration_;
};
