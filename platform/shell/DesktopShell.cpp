/*
 * Implements Shell against the real desktop. open hands absolute URLs to QDesktopServices. The
 * printer settings and the help viewer are looked up as executables in the constructor's search
 * paths, or in $PATH when that list is empty, and are started detached. Each program table is
 * tried in order, and the first program that is found, and for the printer also starts, wins.
 */
#include "platform/shell/DesktopShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace kavex::shell {

namespace {

struct ProgramCall {
    const char* program;
    QStringList arguments;
};

// The printer settings of the common desktops, the desktop-neutral tool first.
const ProgramCall kPrinterSettings[] = {
    {"system-config-printer", {}},
    {"gnome-control-center", {QStringLiteral("printers")}},
    {"systemsettings", {QStringLiteral("kcm_printer_manager")}},
    {"systemsettings5", {QStringLiteral("kcm_printer_manager")}},
};

// Viewers that read compiled HTML help files.
const char* const kHelpViewers[] = {"kchmviewer", "xchm"};

}  // namespace

DesktopShell::DesktopShell(QStringList programSearchPaths)
    : programSearchPaths_(std::move(programSearchPaths))
{
}

bool DesktopShell::open(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::openAddPrinterWizard()
{
    for (const ProgramCall& call : kPrinterSettings) {
        const QString path = findProgram(QString::fromLatin1(call.program));
        // A printer tool that is found but fails to start does not end the search; the next entry
        // in the table is tried.
        if (!path.isEmpty() && QProcess::startDetached(path, call.arguments))
            return true;
    }
    return false;
}

HelpEntry DesktopShell::findHelpEntry()
{
    for (const char* viewer : kHelpViewers) {
        const QString path = findProgram(QString::fromLatin1(viewer));
        if (!path.isEmpty()) {
            // The lambda captures the found path by value, so the entry stays usable after this
            // DesktopShell is gone. The help file goes in as one argument with no shell in
            // between, so spaces in it need no quoting.
            return [path](const QString& helpFile, unsigned, unsigned) {
                QProcess::startDetached(path, {helpFile});
            };
        }
    }
    // An empty function tells callers that none of the viewers was found.
    return {};
}

QString DesktopShell::findProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name, programSearchPaths_);
}

}  // namespace kavex::shell
