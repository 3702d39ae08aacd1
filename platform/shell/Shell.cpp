/*
 * Picks a program's backend: a non-empty KAVEX_SHELL_LOG gives a LoggingShell on that path; unset
 * or empty gives a DesktopShell searching $PATH.
 */
#include "platform/shell/Shell.h"

#include "platform/shell/DesktopShell.h"
#include "platform/shell/LoggingShell.h"

namespace kavex::shell {

std::unique_ptr<Shell> makeShell(const QProcessEnvironment& environment)
{
    const QString logPath = environment.value(QStringLiteral("KAVEX_SHELL_LOG"));
    if (!logPath.isEmpty())
        return std::make_unique<LoggingShell>(logPath);
    return std::make_unique<DesktopShell>();
}

}  // namespace kavex::shell
