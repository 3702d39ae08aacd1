/*
 * Builds the three dialogs of `discovery` as members parented to the main window, in the order the
 * members are declared, and hands each one to the main window. The TCP/IP dialog's
 * adapter-restarted signal sets a flag on the main window.
 */
#include "discovery/DiscoveryDialogs.h"

#include "discovery/DiscoveryServices.h"
#include "discovery/TFormMain.h"

#include <QIcon>

namespace kavex::discovery {
namespace {

// Starts from discovery's About design and adds the program icon to it.
about::AboutDesign aboutDesign(const QIcon& programIcon)
{
    about::AboutDesign design = about::AboutDesign::discovery();
    design.programIcon = programIcon;
    return design;
}

}  // namespace

DiscoveryDialogs::DiscoveryDialogs(TFormMain& formMain, const DiscoveryServices& services, const QIcon& programIcon)
    : formTcpip(TcpipServices{services.ui, services.networkSettings}, &formMain),
      dialog1(aboutDesign(programIcon), services.registry, services.shell, &formMain),
      formLang(services.registry, formMain, services.programFolder)
{
    // With formMain as the context object, the connection ends when the main window is destroyed.
    QObject::connect(&formTcpip, &TFormTcpip::AdapterRestarted, &formMain,
                     [&formMain] { formMain.AdapterRestarted = true; });
    formMain.setTcpipDialog(&formTcpip);
    formMain.setAboutBox(&dialog1);
    formMain.setLanguageChooser(&formLang);
}

}  // namespace kavex::discovery
