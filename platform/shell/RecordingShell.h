#pragma once
// The shell for unit tests: remembers every request in memory and answers
// as the test arranged.

#include "platform/shell/Shell.h"

#include <QStringList>

#include <vector>

namespace kavex::shell {

class RecordingShell final : public Shell {
public:
    struct HelpRequest {
        QString helpFile;
        unsigned command = 0;
        unsigned context = 0;
        bool operator==(const HelpRequest&) const = default;
    };

    bool open(const QString& target) override;
    bool openAddPrinterWizard() override;
    // Empty when helpViewerInstalled is false.
    HelpEntry findHelpEntry() override;

    // What the test arranges.
    bool openSucceeds = true;
    bool addPrinterWizardStarts = true;
    bool helpViewerInstalled = true;

    // What the code under test asked for, in order.
    QStringList opened;
    int addPrinterWizardRequests = 0;
    std::vector<HelpRequest> helpRequests;
};

}  // namespace kavex::shell
