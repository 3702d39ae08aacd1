// `Spoolkit`: the wizard that connects a printer of the PC to the print server.

#include "common/command_line/CommandLine.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "common/startup/ProgramInstance.h"
#include "common/startup/SettingsReport.h"
#include "common/suite/SuiteKey.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProgramFolder.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/registry/MachineFolder.h"
#include "platform/registry/Store.h"
#include "platform/shell/Shell.h"
#include "platform/spooler/MakeSpooler.h"
#include "platform/spooler/pkhelper/CupsPkHelper.h"
#include "platform/system/HostSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/MakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/windows/LocalSocketWindows.h"
#include "spoolkit/ProgramHelp.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/SpoolkitWizard.h"
#include "spoolkit/StartupProfile.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/ports/AdministratorPasswordDialog.h"
#include "spoolkit/resources/Pictures.h"

#include <QDBusConnection>

#include <exception>
#include <iostream>
#include <vector>

using namespace kavex;
using namespace kavex::spoolkit;

namespace {

// The window key that ProgramInstance claims; a second copy that finds it held ends.
const windows::WindowKey kApplicationWindow{QStringLiteral("TApplication"), kApplicationTitle};

// The services are declared before the wizard, so they are destroyed after it, in reverse order.
int run(ui::Application& application, ui::Ui& userInterface)
{
    windows::LocalSocketWindows topLevelWindows;
    // Registered before the printers are probed and the pages made: a second
    // copy started meanwhile finds this one, and the suite's other utilities
    // can close it.
    startup::ProgramInstance instance(topLevelWindows);
    // False means another copy holds the key; this one ends with 0 without showing anything.
    if (!instance.claim(kApplicationWindow))
        return 0;
    application.setWindowIcon(loadPicture(Picture::ProgramIcon));

    registry::Store registryStore(registry::machineFolder());
    startup::reportSettings(registryStore, userInterface);
    system::HostSystem hostSystem(registryStore);
    files::FileSystem fileSystem(registry::machineFolder());
    const std::unique_ptr<shell::Shell> desktopShell = shell::makeShell();
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    spooler::CupsPkHelper printerRightsService(QDBusConnection::systemBus());
    AdministratorPasswordDialog administratorPassword(userInterface);
    // The settings point at local objects declared above, which outlive the spooler made from
    // them.
    spooler::CupsSpoolerSettings cups;
    cups.rights.service = &printerRightsService;
    cups.rights.password = &administratorPassword;
    cups.previousUriKey = suite::kPreviousDeviceUrisKey;
    const std::unique_ptr<spooler::Spooler> spooler =
        spooler::makeSpooler(registryStore, hostSystem.systemFolder(), system::chosenMachine(), cups);
    const QString programFolder = QString::fromStdString(files::programDataFolder(files::programFolder()).string());
    const SpoolkitServices services{registryStore, hostSystem, fileSystem, userInterface, topLevelWindows,
                                    *desktopShell, adapters,   sockets,    *spooler,       programFolder};

    SpoolkitWizard wizard(services);
    // A value from create ends the program with that code before any window shows.
    if (const std::optional<int> exitCode = wizard.create())
        return *exitCode;
    // An end request received while the pages were being made quits with 0.
    if (instance.endRequested())
        return 0;

    // The main form is registered as the instance's window before it is shown.
    instance.setMainWindow(wizard.mainForm());
    wizard.mainForm().show();
    // The keyboard goes to the wizard from the start, also where no window
    // manager hands it over; each page shown over it then takes it in turn.
    wizard.mainForm().activateWindow();
    return application.exec();
}

}  // namespace

// Options are parsed from argv without the program name.
int main(int argc, char** argv)
{
    // Answered before any application object exists: no display, no socket.
    const std::vector<const char*> arguments(argv + 1, argv + argc);
    const command_line::Options options = command_line::parseOptions(arguments, command_line::ListOption::Unknown);
    if (const std::optional<int> exitCode =
            command_line::answerWithoutRunning(options, "Spoolkit", programHelp(), std::cout, std::cerr))
        return *exitCode;

    ui::Application application(argc, argv);
    const std::unique_ptr<ui::Ui> userInterface = ui::makeUi();
    // The reporter holds userInterface by reference; both live until main returns.
    application.setErrorReporter([&userInterface](const QString& message) {
        userInterface->messageBox(nullptr, message, kApplicationTitle, ui::MB_OK | ui::MB_ICONERROR);
    });
    // An exception that escapes run goes to reportError, and the program exits with 1.
    try {
        return run(application, *userInterface);
    } catch (const std::exception& error) {
        application.reportError(error);
        return 1;
    }
}
