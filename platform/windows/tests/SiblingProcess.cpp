/*
 * Starts SIBLING_WINDOW_PROGRAM as a child for tests, forwards its error channel and gathers its
 * standard output into output_, which only ever grows. The constructor waits for a "ready" line,
 * outputContaining and waitForExit add to the same text, and the destructor kills a child still
 * running.
 */
#include "SiblingProcess.h"

#include <QDeadlineTimer>
#include <QUdpSocket>

namespace {
// Only a guard against a hung child; no test depends on it being short.
constexpr int kPatienceMs = 10000;
}  // namespace

SiblingProcess::SiblingProcess(const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(SIBLING_WINDOW_PROGRAM), arguments);
    // The check goes through outputContaining, so the "ready" line stays in output_ for later
    // calls.
    ready_ = process_.waitForStarted(kPatienceMs) && outputContaining(QStringLiteral("ready\n")).contains("ready\n");
}

SiblingProcess::~SiblingProcess() {
    if (running()) {
        process_.kill();
        process_.waitForFinished(kPatienceMs);
    }
}

QString SiblingProcess::outputContaining(const QString& expected) {
    const QDeadlineTimer deadline(kPatienceMs);
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    // Stops once expected is in the text, the deadline passes, or no more data arrives. The whole
    // text is returned in every case, so callers must test for expected themselves.
    while (!output_.contains(expected) && !deadline.hasExpired() &&
           process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return output_;
}

bool SiblingProcess::waitForExit(int& code) {
    if (running() && !process_.waitForFinished(kPatienceMs))
        return false;
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    code = process_.exitCode();
    // A crash or kill gives false, though code is still set.
    return process_.exitStatus() == QProcess::NormalExit;
}

quint16 freeUdpPort() {
    QUdpSocket probe;
    // Port 0 lets the system pick a port. The port is released when probe goes out of scope, and 0
    // comes back if the bind failed.
    probe.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress);
    return probe.localPort();
}

bool udpPortBindable(quint16 port) {
    QUdpSocket probe;
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}
