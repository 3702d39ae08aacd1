#pragma once

#include <QProcess>
#include <QStringList>

// A running sibling-window, started and waited for until its window is published.
class SiblingProcess {
public:
    explicit SiblingProcess(const QStringList& arguments);
    ~SiblingProcess();

    bool ready() const { return ready_; }
    // Everything it printed so far, waiting up to a few seconds for `expected` to appear.
    QString outputContaining(const QString& expected);
    // Waits for the exit; true with the exit code in `code` when it ended by itself.
    bool waitForExit(int& code);
    bool running() const { return process_.state() != QProcess::NotRunning; }

private:
    QProcess process_;
    QString output_;
    bool ready_ = false;
};

// A UDP port that was free a moment ago, for a sibling to hold.
quint16 freeUdpPort();
// Whether the port can be bound now, without sharing.
bool udpPortBindable(quint16 port);
