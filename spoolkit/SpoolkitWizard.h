#pragma once
// The wizard's pages, created in their fixed order and kept until the
// program ends: the main page first, whose FormCreate runs while no other
// page exists, then every other page as a child of the main page.

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"

#include <memory>
#include <optional>

namespace kavex::spooler {
class AddPortPrompt;
}

namespace kavex::spoolkit {

class SpoolkitWizard
{
public:
    // The services must outlive the wizard.
    explicit SpoolkitWizard(const SpoolkitServices& services);
    ~SpoolkitWizard();
    SpoolkitWizard(const SpoolkitWizard&) = delete;
    SpoolkitWizard& operator=(const SpoolkitWizard&) = delete;

    // Creates the main page and runs its start-up; an exit code means the
    // program must end now with it, and no further page is created.
    std::optional<int> create();

    TMainForm& mainForm() { return *pages.MainForm; }

    WizardPages pages;

private:
    void createOtherPages();

    const SpoolkitServices& m_services;
    // Declared before the main page: the port chooser it owns uses the prompt.
    std::unique_ptr<spooler::AddPortPrompt> m_addPortPrompt;
    std::unique_ptr<TMainForm> m_mainForm;
};

}  // namespace kavex::spoolkit
