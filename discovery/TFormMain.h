#pragma once
// The main window of `discovery`: the list of every device that answered the
// last search, with Configure, Search and Exit.

#include "common/about/Tdialog1.h"
#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/VyroInfoRecord.h"
#include "discovery/AddressList.h"
#include "discovery/DiscoveryServices.h"
#include "discovery/SortedDeviceRows.h"
#include "discovery/resources/Pictures.h"
#include "discovery/tcpip/PlatformClass.h"
#include "discovery/webpage/DeviceWebPage.h"
#include "platform/shell/Shell.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;

namespace kavex::ui {
class SystemMenu;
}
namespace kavex::language {
class TLngINISupp;
class TMsgINISupp;
}

namespace kavex::discovery {

class DeviceSearch;

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    using DiscoveryClient = protocol::DiscoveryClient<protocol::VyroInfoRecord>;

    explicit TFormMain(DiscoveryServices services, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The start-up checks and the opening of the discovery client. An exit
    // code means the program must end now with it.
    std::optional<int> FormCreate();

    // The windows created after this one.
    void setAboutBox(about::Tdialog1* aboutBox) { aboutBox_ = aboutBox; }
    void setLanguageChooser(QDialog* languageChooser) { languageChooser_ = languageChooser; }
    void setTcpipDialog(QDialog* tcpipDialog) { tcpipDialog_ = tcpipDialog; }

    // Set by the TCP/IP dialog when it has put new settings into effect
    // without a restart of Windows.
    bool AdapterRestarted = false;

    // Hands the language file to the language components and takes the
    // translated column captions and status prefix from its messages.
    void OpenLanguageFile(const QString& path);
    // "128" switches the windows' fonts to the Shift-JIS character set, any
    // other text back to the default set.
    void SetJapaneseCharset(const QString& charset);
    // Columns 0, 2, 3 and 4 take ColDevice, ColIPAddress, ColSubnetMask and
    // ColPrinter; the SSID column keeps its caption.
    void applyColumnCaptions();

    // The window menu's commands: 1 the language chooser, 2 the About box.
    void systemCommand(int command);

    // The end of a search's wait, when Timer1 fires. Tests stop Timer1 and
    // tick it by hand.
    void Timer1Timer();

    discovery::PlatformClass platformClass() const { return PlatformClass; }
    bool canChangeIP() const { return CanChangeIP; }
    DiscoveryClient* client() const { return client_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FormShow();
    void LoadLanguage();
    void FormResize();
    // The designed size, or what the buttons' captions need in their font.
    QSize buttonSize() const;
    void bbtnSearchClick();
    void ListView1DblClick();
    // The IP Address and Subnet Mask texts of the selected row; empty without one.
    std::pair<QString, QString> selectedDevice() const;
    void updateConfigureButtons();
    void addDeviceRow(const protocol::VyroInfoRecord& record);
    const QIcon& deviceImage(int imageIndex);
    void setStatusText(const QString& text);
    void showAddressRows(const std::vector<AddressRow>& rows);
    void ShowAppVersion();
    void showHelp();
    void centreOnScreen();

    DiscoveryServices services_;
    std::unique_ptr<DiscoveryClient> client_;
    std::unique_ptr<DeviceSearch> search_;

    discovery::PlatformClass PlatformClass = discovery::PlatformClass::WinMe;
    bool CanChangeIP = true;
    bool FirstShow = true;
    QString ColDevice;
    QString ColIPAddress;
    QString ColSubnetMask;
    QString ColPrinter;
    QString StatusPrefix;
    shell::HelpEntry HelpEntry;
    SortedDeviceRows rows_;

    QPointer<about::Tdialog1> aboutBox_;
    QPointer<QDialog> languageChooser_;
    QPointer<QDialog> tcpipDialog_;
    DeviceWebPage webPage_;
    language::TLngINISupp* LngINISupp1 = nullptr;
    language::TMsgINISupp* MsgINISupp1 = nullptr;
    ui::SystemMenu* systemMenu_ = nullptr;

    QTreeWidget* ListView1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* bbtnConfig = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnExit = nullptr;
    QPushButton* btnRefresh = nullptr;
    QComboBox* cbAdapterList = nullptr;
    QComboBox* cbIpAddr = nullptr;
    QComboBox* cbSubMask = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    // The device icons by image index. Each is read when a row first needs
    // it: reading one takes longer than adding its row.
    std::array<QIcon, kDeviceImages.size()> ImageList1;
    QAction* Search1 = nullptr;
    QAction* Config1 = nullptr;
};

}  // namespace kavex::discovery
