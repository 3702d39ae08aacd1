/*
 * Builds the wizard's pages and records them in the shared WizardPages table, through which the
 * pages reach one another. The wizard owns the main page through m_mainForm. Every other page is
 * allocated with new and given the main page as parent. The add-port prompt is owned here and lent
 * by reference to the TCP port page. create must succeed before mainForm() is called, since that
 * dereferences pages.MainForm.
 */
#include "spoolkit/SpoolkitWizard.h"

#include "common/about/AboutDesign.h"
#include "common/about/Tdialog1.h"
#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TFormAskPrn.h"
#include "spoolkit/pages/TFormHelpCDAddPrn.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/TFormHelpLex.h"
#include "spoolkit/pages/TFormHelpLex98.h"
#include "spoolkit/pages/TFormHelpNetError.h"
#include "spoolkit/pages/TFormHelpWizAddPrn.h"
#include "spoolkit/pages/TFormNoPrn.h"
#include "spoolkit/pages/TPrnForm.h"
#include "spoolkit/pages/TQRepPage.h"
#include "spoolkit/ports/AddPortDialog.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/resources/Pictures.h"

namespace kavex::spoolkit {

SpoolkitWizard::SpoolkitWizard(const SpoolkitServices& services)
    : m_services(services)
{
}

SpoolkitWizard::~SpoolkitWizard() = default;

std::optional<int> SpoolkitWizard::create()
{
    m_mainForm = std::make_unique<TMainForm>(m_services, pages);
    // MainForm is recorded before FormCreate runs, so start-up code can already reach the main
    // page through pages.
    pages.MainForm = m_mainForm.get();
    if (const std::optional<int> exitCode = m_mainForm->FormCreate())
        return exitCode;
    // Runs only when FormCreate asked for no exit.
    createOtherPages();
    return std::nullopt;
}

void SpoolkitWizard::createOtherPages()
{
    // Every page gets the same services and the same table, so later lookups such as
    // m_pages.VyroWizard land on these objects.
    const SpoolkitServices& services = m_services;
    TMainForm* main = m_mainForm.get();
    pages.VyroWizard = new TVyroWizard(services, pages, main);
    pages.PrnForm = new TPrnForm(services, pages, main);
    pages.Spoolkit = new TSpoolkit(services, pages, main);
    pages.EndForm = new TEndForm(services, pages, main);
    pages.QRepPage = new TQRepPage(services, pages, main);
    pages.FormNoPrn = new TFormNoPrn(services, pages, main);
    pages.FormHelpInstPrn = new TFormHelpInstPrn(services, pages, main);
    pages.BrowVyroForm = new TBrowVyroForm(services, pages, main);
    pages.FormServerIP = new TFormServerIP(services, pages, main);
    pages.FormAskPrn = new TFormAskPrn(services, pages, main);
    pages.FormHelpWizAddPrn = new TFormHelpWizAddPrn(services, pages, main);
    pages.FormHelpCDAddPrn = new TFormHelpCDAddPrn(services, pages, main);
    pages.FormHelpNetError = new TFormHelpNetError(services, pages, main);
    pages.FormHelpLex = new TFormHelpLex(services, pages, main);
    pages.FormHelpLex98 = new TFormHelpLex98(services, pages, main);
    about::AboutDesign aboutDesign = about::AboutDesign::spoolkit();
    // Replaces the icon that the spoolkit design came with by the program icon loaded here.
    aboutDesign.programIcon = loadPicture(Picture::ProgramIcon);
    pages.dialog1 = new about::Tdialog1(aboutDesign, services.registry, services.shell, main);
    // The TCP port page receives *m_addPortPrompt, so the prompt has to exist before that page is
    // built.
    m_addPortPrompt = std::make_unique<AddPortDialog>(services.ui, main);
    pages.FormTcpPort = new TFormTcpPort(services.spooler, services.ui, *m_addPortPrompt, main);
    // Runs last so that every page is sized only once all of them exist.
    main->growPagesToFit();
}

}  // namespace kavex::spoolkit
