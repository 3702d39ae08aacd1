#pragma once
// "TCP/IP Properties": the PC's adapter settings, opened when the PC and the
// chosen device lie on different subnets. Created once at start-up and shown
// modally each time; every showing reloads the adapters and their settings.

#include "discovery/tcpip/AdapterTable.h"
#include "discovery/tcpip/PlatformClass.h"
#include "discovery/tcpip/TcpipFields.h"
#include "discovery/tcpip/TcpipServices.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kavex::discovery {

class AddressFrame;

class TFormTcpip : public QDialog {
    Q_OBJECT

public:
    explicit TFormTcpip(const TcpipServices& services, QWidget* parent = nullptr);

    PlatformClass platformClass() const { return PlatformClass_; }
    // Whether the last OK restarted the adapter with new settings; cleared
    // at every showing. The main window then opens the device's page.
    bool adapterRestarted() const { return adapterRestarted_; }

signals:
    // Emitted inside OK, before the dialog closes.
    void AdapterRestarted();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QLineEdit* createEdit(QWidget* parent, const char* name, const QRect& geometry);
    AddressFrame* createAddress(QWidget* parent, int address, int top);
    void FormCreate();
    void FormShow();
    void FormActivate();
    void cbDeviceChange();
    void CheckBoxDhcpClick();
    void CheckBoxDnsClick();
    bool FormKeyDown(QKeyEvent* key);
    // Where Alt and the key move the focus: nullopt for a key that is none
    // of the dialog's letters, nullptr for a letter whose control is not
    // shown now.
    std::optional<QWidget*> altTarget(int key) const;
    // Accessible names of the address frames and fields, from their labels.
    void nameAddresses();
    void showPicture();
    void prepareFirstOpening();
    bool MemoKeyPress(int field, QKeyEvent* key);
    void MemoChange(int field);
    void MemoExit(int field);
    void bbtnOKClick();
    void RebootWindows();

    TcpipFields fieldsFromControls() const;
    void showFields(const TcpipFields& fields);
    void setMemo(int field, const QString& text);
    void advanceFrom(int field);
    void focusAndSelect(QWidget* target);
    void switchControl(QWidget* control, bool on);
    void switchAddress(int address, bool on);
    void warn(const QString& text);

    const TcpipServices services_;
    PlatformClass PlatformClass_ = PlatformClass::WinMe;
    AdapterTable AdapterTable_;
    bool adapterRestarted_ = false;
    double growth_ = 1.0;  // how much a larger font made the dialog grow
    bool preparedForOpening_ = false;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cbDevice = nullptr;
    QPushButton* bbtnOK1 = nullptr;
    QCheckBox* CheckBoxDhcp = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label55 = nullptr;
    QCheckBox* CheckBoxDns = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit* edtHost = nullptr;
    QLineEdit* edtDomain = nullptr;
    QLineEdit* edtSL = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnCancel = nullptr;
    std::array<AddressFrame*, 6> StaticText{};
    std::array<QLineEdit*, kFieldCount> Memo{};
};

}  // namespace kavex::discovery
