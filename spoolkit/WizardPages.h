#pragma once
// The wizard's pages: one instance of each, created at start in this order
// and living until the program ends. Pages reach each other through this
// record; a page that opens another shows it modally over itself.

namespace kavex::about {
class Tdialog1;
}

namespace kavex::spoolkit {

class TMainForm;
class TVyroWizard;
class TPrnForm;
class TSpoolkit;
class TEndForm;
class TQRepPage;
class TFormNoPrn;
class TFormHelpInstPrn;
class TBrowVyroForm;
class TFormServerIP;
class TFormAskPrn;
class TFormHelpWizAddPrn;
class TFormHelpCDAddPrn;
class TFormHelpNetError;
class TFormHelpLex;
class TFormHelpLex98;
class TFormTcpPort;

struct WizardPages {
    TMainForm* MainForm = nullptr;
    TVyroWizard* VyroWizard = nullptr;
    TPrnForm* PrnForm = nullptr;
    TSpoolkit* Spoolkit = nullptr;
    TEndForm* EndForm = nullptr;
    TQRepPage* QRepPage = nullptr;
    TFormNoPrn* FormNoPrn = nullptr;
    TFormHelpInstPrn* FormHelpInstPrn = nullptr;
    TBrowVyroForm* BrowVyroForm = nullptr;
    TFormServerIP* FormServerIP = nullptr;
    TFormAskPrn* FormAskPrn = nullptr;
    TFormHelpWizAddPrn* FormHelpWizAddPrn = nullptr;
    TFormHelpCDAddPrn* FormHelpCDAddPrn = nullptr;
    TFormHelpNetError* FormHelpNetError = nullptr;
    TFormHelpLex* FormHelpLex = nullptr;
    TFormHelpLex98* FormHelpLex98 = nullptr;
    about::Tdialog1* dialog1 = nullptr;
    TFormTcpPort* FormTcpPort = nullptr;
};

}  // namespace kavex::spoolkit
