/*
 * Implements Shell by appending one UTF-8 text line per request to the log file, and opens
 * nothing. Each call reopens the file in append mode, so no handle is held between requests. The
 * result is true only when the whole line was written.
 */
#include "platform/shell/LoggingShell.h"

#include <QFile>

#include <utility>

namespace kavex::shell {

namespace {

bool appendLine(const QString& logPath, const QString& line)
{
    QFile log(logPath);
    // Opening fails when the file's folder does not exist, and the request then reports false.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // One write per request, so that lines of two programs sharing a log do
    // not interleave.
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // A short write counts as failure, as a failed open does.
    return log.write(bytes) == bytes.size();
}

}  // namespace

LoggingShell::LoggingShell(QString logPath) : logPath_(std::move(logPath)) {}

bool LoggingShell::open(const QString& target)
{
    QString oneLine = target;
    oneLine.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
    return appendLine(logPath_, QStringLiteral("open ") + oneLine);
}

bool LoggingShell::openAddPrinterWizard()
{
    return appendLine(logPath_, QStringLiteral("add-printer-wizard"));
}

HelpEntry LoggingShell::findHelpEntry()
{
    // The log path is copied into the entry, which returns void, so a failed write goes
    // unreported.
    return [logPath = logPath_](const QString& helpFile, unsigned command, unsigned context) {
        appendLine(logPath, QStringLiteral("help %1 %2 ").arg(command).arg(context) + helpFile);
    };
}

}  // namespace kavex::shell
