/*
 * Implements Shell for tests by storing each request in public members and answering with the
 * outcomes the test set beforehand. The help entry captures this, so it must not outlive the
 * RecordingShell.
 */
#include "platform/shell/RecordingShell.h"

namespace kavex::shell {

bool RecordingShell::open(const QString& target)
{
    opened.append(target);
    return openSucceeds;
}

bool RecordingShell::openAddPrinterWizard()
{
    ++addPrinterWizardRequests;
    return addPrinterWizardStarts;
}

HelpEntry RecordingShell::findHelpEntry()
{
    if (!helpViewerInstalled)
        return {};
    return [this](const QString& helpFile, unsigned command, unsigned context) {
        helpRequests.push_back({helpFile, command, context});
    };
}

}  // namespace kavex::shell
