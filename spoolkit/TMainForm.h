#pragma once
// The wizard's main page: the welcome text, the installed driver's version
// and server address with the Uninstall button, and the start of the
// program: the discovery client, the sibling utilities and the language.
// Closing it ends the program.

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/VyroInfoRecord.h"
#include "platform/system/LanguageId.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"

#include <QDialog>

#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace kavex::language {
class TLngINISupp;
class TMsgINISupp;
}
namespace kavex::ui {
class SystemMenu;
}

namespace kavex::spoolkit {

class TMainForm : public QDialog
{
    Q_OBJECT

public:
    using WizardClient = protocol::DiscoveryClient<protocol::WizardVyroInfoRecord>;

    // The services and the record of pages must outlive the page.
    TMainForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The start-up checks and the opening of the discovery client, while no
    // other page exists. An exit code means the program must end now with it.
    std::optional<int> FormCreate();

    // The search page and the server list search with it; without an open
    // socket it sends nothing.
    WizardClient& client() { return *client_; }

    // Every way of closing the page ends here: Cancel, the close box, Escape.
    void done(int result) override;

    // The window menu's command 1 opens the About box.
    void systemCommand(int command);

    // The second language pass, when TimerLang fires. Tests stop TimerLang
    // and run it by hand.
    void TimerLangTimer();

    void LoadLanguage();
    void OpenLanguageFile(const QString& path);
    // Shift-JIS for the pages and controls that have fonts of their own.
    void SetJapaneseCharset();
    void ShowAppVersion();
    void ShowDriverVersion();
    void ShowServerAddress();
    // Waits ms milliseconds, letting the windows run meanwhile when pumpMessages.
    void WaitMs(int ms, bool pumpMessages);
    // Grows every page with its font where the font's lines are taller than
    // the design's; once, when all pages exist.
    void growPagesToFit();

    system::LANGID LangID = 0;

    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QFrame* PanelUninstall = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblVer = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* lblIP = nullptr;
    QPushButton* Button2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* TimerLang = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void FormShow();
    void FormClose();
    void BtnNextClick();
    void Button2Click();
    void SpeedButton1Click();

    const SpoolkitServices& services_;
    WizardPages& pages_;
    std::unique_ptr<WizardClient> client_;
    bool FirstShow = false;
    language::TLngINISupp* LngINISupp1 = nullptr;
    language::TMsgINISupp* MsgINISupp1 = nullptr;
    ui::SystemMenu* systemMenu_ = nullptr;
};

}  // namespace kavex::spoolkit
