#pragma once
// A shell that opens nothing and appends every request to a file, one line
// each, so that a test can start a real program and read what it asked for:
//   open <target>
//   help <command> <context> <help file>
//   add-printer-wizard
// Line breaks inside a target are written as \n so that one request stays
// one line.

#include "platform/shell/Shell.h"

namespace kavex::shell {

class LoggingShell final : public Shell {
public:
    explicit LoggingShell(QString logPath);

    bool open(const QString& target) override;
    bool openAddPrinterWizard() override;
    // Always available: a test checks what help was asked for, not a viewer.
    HelpEntry findHelpEntry() override;

private:
    QString logPath_;
};

}  // namespace kavex::shell
