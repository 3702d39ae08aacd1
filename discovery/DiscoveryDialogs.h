#pragma once
// The dialogs of `discovery`, made after the main window in the order the
// program fixes (the TCP/IP dialog, the About box, the language chooser) and
// handed to it. The program and the tests that need every window make them
// here, so that both have the same windows.

#include "common/about/Tdialog1.h"
#include "discovery/TFormLang.h"
#include "discovery/tcpip/TFormTcpip.h"

class QIcon;

namespace kavex::discovery {

class TFormMain;
struct DiscoveryServices;

class DiscoveryDialogs
{
public:
    // formMain and the services must outlive the dialogs.
    DiscoveryDialogs(TFormMain& formMain, const DiscoveryServices& services, const QIcon& programIcon);

    TFormTcpip formTcpip;
    about::Tdialog1 dialog1;
    TFormLang formLang;
};

}  // namespace kavex::discovery
