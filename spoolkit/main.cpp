// `Spoolkit`: the wizard that connects a printer of the PC to the print server.

#include "common/about/AboutDesign.h"
#include "common/about/Tdialog1.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProgramFolder.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/registry/MachineFolder.h"
#include "platform/registry/Store.h"
#include "platform/shell/Shell.h"
#include "platform/spooler/EmbeddedSpooler.h"
#include "platform/system/HostSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/MakeUi.h"
#include "platform/windows/LocalSocketWindows.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/StartupProfile.h"
#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/WizardPages.h"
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

#include <QMessageBox>

#include <exception>

using namespace kavex;
using namespace kavex::spoolkit;

namespace {

const windows::WindowKey kApplicationWindow{QStringLiteral("TApplication"), kApplicationTitle};

// What another program's message does to the wizard.
void handleWindowMessage(QWidget& mainPage, windows::WindowMessage message)
{
    switch (message) {
    case windows::WindowMessage::Restore:
        if (mainPage.isMinimized())
            mainPage.showNormal();
        break;
    case windows::WindowMessage::Activate:
        mainPage.raise();
        mainPage.activateWindow();
        break;
    case windows::WindowMessage::Close:
        mainPage.close();
        break;
    case windows::WindowMessage::Destroy:
        QApplication::quit();
        break;
    }
}

// Every page but the main one, in the order of creation; the main page owns them.
void createPages(const SpoolkitServices& services, WizardPages& pages, TMainForm& main,
                 spooler::AddPortPrompt& addPortPrompt, registry::Store& registry, shell::Shell& shell)
{
    pages.VyroWizard = new TVyroWizard(services, pages, &main);
    pages.PrnForm = new TPrnForm(services, pages, &main);
    pages.Spoolkit = new TSpoolkit(services, pages, &main);
    pages.EndForm = new TEndForm(services, pages, &main);
    pages.QRepPage = new TQRepPage(services, pages, &main);
    pages.FormNoPrn = new TFormNoPrn(services, pages, &main);
    pages.FormHelpInstPrn = new TFormHelpInstPrn(services, pages, &main);
    pages.BrowVyroForm = new TBrowVyroForm(services, pages, &main);
    pages.FormServerIP = new TFormServerIP(services, pages, &main);
    pages.FormAskPrn = new TFormAskPrn(services, pages, &main);
    pages.FormHelpWizAddPrn = new TFormHelpWizAddPrn(services, pages, &main);
    pages.FormHelpCDAddPrn = new TFormHelpCDAddPrn(services, pages, &main);
    pages.FormHelpNetError = new TFormHelpNetError(services, pages, &main);
    pages.FormHelpLex = new TFormHelpLex(services, pages, &main);
    pages.FormHelpLex98 = new TFormHelpLex98(services, pages, &main);
    about::AboutDesign aboutDesign = about::AboutDesign::spoolkit();
    aboutDesign.programIcon = loadPicture(Picture::ProgramIcon);
    pages.dialog1 = new about::Tdialog1(aboutDesign, registry, shell, &main);
    pages.FormTcpPort = new TFormTcpPort(services.spooler, services.ui, addPortPrompt, &main);
}

int run(ui::Application& application)
{
    windows::LocalSocketWindows topLevelWindows;
    if (topLevelWindows.find(kApplicationWindow)) {
        topLevelWindows.send(kApplicationWindow, windows::WindowMessage::Restore);
        topLevelWindows.send(kApplicationWindow, windows::WindowMessage::Activate);
        return 0;
    }
    application.setWindowIcon(loadPicture(Picture::ProgramIcon));

    registry::Store registryStore(registry::machineFolder());
    system::HostSystem hostSystem(registryStore);
    files::FileSystem fileSystem(registry::machineFolder());
    const std::unique_ptr<ui::Ui> userInterface = ui::makeUi();
    const std::unique_ptr<shell::Shell> desktopShell = shell::makeShell();
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    spooler::EmbeddedSpooler spooler(registryStore, hostSystem.systemFolder());
    const SpoolkitServices services{registryStore, hostSystem, fileSystem, *userInterface, topLevelWindows,
                                    *desktopShell, adapters,   sockets,    spooler,        QString::fromStdString(files::programFolder().string())};

    WizardPages pages;
    TMainForm mainForm(services, pages);
    pages.MainForm = &mainForm;
    const auto applicationWindow = topLevelWindows.publish(
        kApplicationWindow, [&mainForm](windows::WindowMessage message) { handleWindowMessage(mainForm, message); });
    if (const std::optional<int> exitCode = mainForm.FormCreate())
        return *exitCode;

    AddPortDialog addPortPrompt(*userInterface, &mainForm);
    createPages(services, pages, mainForm, addPortPrompt, registryStore, *desktopShell);

    mainForm.show();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    try {
        return run(application);
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, kApplicationTitle, QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
}
