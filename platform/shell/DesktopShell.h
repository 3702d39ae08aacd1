#pragma once
// The real shell: the desktop's URL handlers and the printer and help
// programs found on the search path.

#include "platform/shell/Shell.h"

#include <QStringList>

namespace kavex::shell {

class DesktopShell final : public Shell {
public:
    // programSearchPaths: where to look for the printer settings and the help
    // viewer; empty means $PATH.
    explicit DesktopShell(QStringList programSearchPaths = {});

    bool open(const QString& target) override;
    bool openAddPrinterWizard() override;
    HelpEntry findHelpEntry() override;

private:
    QString findProgram(const QString& name) const;

    QStringList programSearchPaths_;
};

}  // namespace kavex::shell
