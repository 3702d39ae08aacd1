// `discovery`: finds the suite's devices on the LAN and opens their pages.

#include "common/command_line/CommandLine.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "common/startup/ProgramInstance.h"
#include "common/startup/SettingsReport.h"
#include "discovery/DiscoveryDialogs.h"
#include "discovery/DiscoveryServices.h"
#include "discovery/ListCommand.h"
#include "discovery/ProgramHelp.h"
#include "discovery/StartupProfile.h"
#include "discovery/TFormMain.h"
#include "discovery/tcpip/EmulatedNetworkSettings.h"
#include "discovery/tcpip/RealNetworkSettings.h"
#include "platform/devices/RegistryDevices.h"
#include "discovery/resources/Pictures.h"
#include "platform/files/ProgramFolder.h"
#include "platform/net/MakeNetworkConfiguration.h"
#include "platform/net/NetworkConfigurationOnFirstUse.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/proxy/MakeProxySettings.h"
#include "platform/registry/MachineFolder.h"
#include "platform/registry/Store.h"
#include "platform/shell/Shell.h"
#include "platform/system/HostSystem.h"
#include "platform/system/MachineKind.h"
#include "platform/system/MonotonicClock.h"
#include "platform/system/ShutdownRecorder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/windows/LocalSocketWindows.h"

#include <QDBusConnection>

#include <exception>
#include <iostream>
#include <memory>
#include <vector>

using namespace kavex;

namespace {

// Builds each service the window uses from the machine kind and the registry store, then shows the
// window and runs the event loop; the result is the process's exit code. The services are locals
// declared before formMain and the dialogs, so they are destroyed after them.
int run(ui::Application& application, ui::Ui& userInterface)
{
    windows::LocalSocketWindows topLevelWindows;
    startup::ProgramInstance instance(topLevelWindows);
    // When the claim fails, this process ends with exit code 0 before any service, store or window
    // is created.
    if (!instance.claim({QStringLiteral("TFormMain"), discovery::kProgramTitle}))
        return 0;
    // The title by which the wizard finds and closes this program.
    instance.publish({QStringLiteral("TApplication"), discovery::kProgramTitle});

    // No application display name: X11 would append it to every dialog's
    // title ("TCP/IP Properties — Findwell"), and the titles are designed.
    const QIcon programIcon = discovery::loadPicture(discovery::Picture::ProgramIcon);
    application.setWindowIcon(programIcon);

    // The machine kind decides below which network settings are built: the emulated one from the
    // registry's devices, or the real one over the system bus.
    const system::MachineKind machine = system::chosenMachine();
    registry::Store registryStore(registry::machineFolder());
    // Runs before any service reads the store, and it may already show messages through the user
    // interface.
    startup::reportSettings(registryStore, userInterface);
    system::HostSystem hostSystem(registryStore);
    const std::unique_ptr<shell::Shell> desktopShell = shell::makeShell();
    const std::unique_ptr<proxy::ProxySettings> proxySettings =
        proxy::makeProxySettings(machine, registryStore, system::processEnvironment());
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    const QString programFolder = QString::fromStdString(files::programDataFolder(files::programFolder()).string());

    // The machine whose adapters the TCP/IP dialog reads and changes.
    devices::RegistryDevices emulatedDevices(registryStore);
    system::MonotonicClock clock;
    system::ShutdownRecorder shutdown;
    // Filled only for a real machine, and declared before networkSettings so that it is destroyed
    // after the RealNetworkSettings built from it.
    std::unique_ptr<net::NetworkConfiguration> realNetwork;
    std::unique_ptr<discovery::NetworkSettings> networkSettings;
    if (machine == system::MachineKind::Emulated) {
        networkSettings = std::make_unique<discovery::EmulatedNetworkSettings>(registryStore, hostSystem,
                                                                               emulatedDevices, clock, shutdown);
    } else {
        // The system bus is reached only inside the lambda, which is handed over here rather than
        // called.
        realNetwork = std::make_unique<net::NetworkConfigurationOnFirstUse>(
            [] { return net::makeNetworkConfiguration(QDBusConnection::systemBus()); });
        networkSettings = std::make_unique<discovery::RealNetworkSettings>(*realNetwork);
    }

    // Braced initialisation: the order of these references must follow the order of
    // DiscoveryServices' members.
    const discovery::DiscoveryServices services{registryStore, hostSystem,     userInterface, topLevelWindows,
                                                *desktopShell, *proxySettings, adapters,      sockets,
                                                *networkSettings, clock,  programFolder};

    discovery::TFormMain formMain(services);
    instance.setMainWindow(formMain);
    // A value from FormCreate ends the run with that code before the window is shown. An empty
    // optional carries on.
    if (const std::optional<int> exitCode = formMain.FormCreate())
        return *exitCode;
    // Checked after FormCreate and before show, so the window is never shown once the instance has
    // been asked to end.
    if (instance.endRequested())
        return 0;

    // Made before show and kept until exec returns, so the dialogs exist for the whole event loop.
    discovery::DiscoveryDialogs dialogs(formMain, services, programIcon);
    formMain.show();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before any application object exists: no display, no socket.
    const std::vector<const char*> arguments(argv + 1, argv + argc);
    // Parsed before any application object, so help and list requests need no display.
    const command_line::Options options = command_line::parseOptions(arguments, command_line::ListOption::Known);
    // An exit code from answerWithoutRunning ends the program at once; only when it gives none
    // does the program go on.
    if (const std::optional<int> exitCode =
            command_line::answerWithoutRunning(options, "discovery", discovery::programHelp(), std::cout, std::cerr))
        return *exitCode;
    // The list path hands the untouched argc and argv to listDevices and never creates
    // ui::Application. The json option picks JSON over text.
    if (options.action == command_line::Action::List) {
        using discovery::ListFormat;
        return discovery::listDevices(argc, argv, options.json ? ListFormat::Json : ListFormat::Text);
    }

    ui::Application application(argc, argv);
    const std::unique_ptr<ui::Ui> userInterface = ui::makeUi();
    // The reporter captures userInterface by reference; that pointer lives until main returns,
    // which is longer than the try block that can trigger it.
    application.setErrorReporter([&userInterface](const QString& message) {
        userInterface->messageBox(nullptr, message, discovery::kProgramTitle, ui::MB_OK | ui::MB_ICONERROR);
    });
    // Any std::exception escaping run is shown through the reporter set above and gives exit code
    // 1.
    try {
        return run(application, *userInterface);
    } catch (const std::exception& error) {
        application.reportError(error);
        return 1;
    }
}
