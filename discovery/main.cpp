// `discovery`: finds the suite's devices on the LAN and opens their pages.

#include "common/about/AboutDesign.h"
#include "common/about/Tdialog1.h"
#include "common/discovery_protocol/PosixSocketApi.h"
#include "discovery/DiscoveryServices.h"
#include "discovery/StartupProfile.h"
#include "discovery/TFormLang.h"
#include "discovery/TFormMain.h"
#include "discovery/tcpip/EmulatedNetworkSettings.h"
#include "discovery/tcpip/RealNetworkSettings.h"
#include "discovery/tcpip/TFormTcpip.h"
#include "platform/devices/RegistryDevices.h"
#include "platform/files/ProgramFolder.h"
#include "discovery/resources/Pictures.h"
#include "platform/net/MakeNetworkConfiguration.h"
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
#include <memory>

using namespace kavex;

namespace {

// What another program's message does to this one's windows.
void handleWindowMessage(QWidget& mainWindow, windows::WindowMessage message)
{
    switch (message) {
    case windows::WindowMessage::Restore:
        if (mainWindow.isMinimized())
            mainWindow.showNormal();
        break;
    case windows::WindowMessage::Activate:
        mainWindow.raise();
        mainWindow.activateWindow();
        break;
    case windows::WindowMessage::Close:
        mainWindow.close();
        break;
    case windows::WindowMessage::Destroy:
        QApplication::quit();
        break;
    }
}

int run(ui::Application& application, ui::Ui& userInterface)
{
    windows::LocalSocketWindows topLevelWindows;
    const windows::WindowKey mainWindowKey{QStringLiteral("TFormMain"), discovery::kProgramTitle};
    if (topLevelWindows.find(mainWindowKey)) {
        topLevelWindows.send(mainWindowKey, windows::WindowMessage::Restore);
        topLevelWindows.send(mainWindowKey, windows::WindowMessage::Activate);
        return 0;
    }

    application.setApplicationDisplayName(discovery::kProgramTitle);
    application.setWindowIcon(discovery::loadPicture(discovery::Picture::ProgramIcon));

    registry::Store registryStore(registry::machineFolder());
    system::HostSystem hostSystem(registryStore);
    const std::unique_ptr<shell::Shell> desktopShell = shell::makeShell();
    const std::unique_ptr<proxy::ProxySettings> proxySettings =
        proxy::makeProxySettings(system::chosenMachine(), registryStore, system::processEnvironment());
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    const QString programFolder = QString::fromStdString(files::programFolder().string());

    // The machine whose adapters the TCP/IP dialog reads and changes.
    devices::RegistryDevices emulatedDevices(registryStore);
    system::MonotonicClock clock;
    system::ShutdownRecorder shutdown;
    std::unique_ptr<net::NetworkConfiguration> realNetwork;
    std::unique_ptr<discovery::NetworkSettings> networkSettings;
    if (system::chosenMachine() == system::MachineKind::Emulated) {
        networkSettings = std::make_unique<discovery::EmulatedNetworkSettings>(registryStore, hostSystem,
                                                                               emulatedDevices, clock, shutdown);
    } else {
        realNetwork = net::makeNetworkConfiguration(QDBusConnection::systemBus());
        networkSettings = std::make_unique<discovery::RealNetworkSettings>(*realNetwork);
    }

    const discovery::DiscoveryServices services{registryStore, hostSystem,     userInterface, topLevelWindows,
                                                *desktopShell, *proxySettings, adapters,      sockets,
                                                *networkSettings,
                                                programFolder};

    discovery::TFormMain formMain(services);
    const auto applicationWindow = topLevelWindows.publish(
        {QStringLiteral("TApplication"), discovery::kProgramTitle},
        [&formMain](windows::WindowMessage message) { handleWindowMessage(formMain, message); });
    if (const std::optional<int> exitCode = formMain.FormCreate())
        return *exitCode;

    discovery::TFormTcpip formTcpip(discovery::TcpipServices{userInterface, *networkSettings}, &formMain);
    QObject::connect(&formTcpip, &discovery::TFormTcpip::AdapterRestarted,
                     [&formMain] { formMain.AdapterRestarted = true; });
    formMain.setTcpipDialog(&formTcpip);

    about::AboutDesign aboutDesign = about::AboutDesign::discovery();
    aboutDesign.programIcon = discovery::loadPicture(discovery::Picture::ProgramIcon);
    about::Tdialog1 dialog1(aboutDesign, registryStore, *desktopShell, &formMain);
    formMain.setAboutBox(&dialog1);
    discovery::TFormLang formLang(registryStore, formMain, programFolder);
    formMain.setLanguageChooser(&formLang);

    const auto mainWindow = topLevelWindows.publish(
        mainWindowKey, [&formMain](windows::WindowMessage message) { handleWindowMessage(formMain, message); });
    formMain.show();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    const std::unique_ptr<ui::Ui> userInterface = ui::makeUi();
    application.setErrorReporter([&userInterface](const QString& message) {
        userInterface->messageBox(nullptr, message, discovery::kProgramTitle, ui::MB_OK | ui::MB_ICONERROR);
    });
    try {
        return run(application, *userInterface);
    } catch (const std::exception& error) {
        application.reportError(error);
        return 1;
    }
}
