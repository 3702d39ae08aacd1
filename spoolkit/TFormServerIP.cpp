/*
 * The dialog for typing the server address by hand. Each programmatic show centres it over the
 * main page and fills the field with the stored address, read through ServerAddress on the main
 * page's ports context. OK saves the field's text through that same ServerAddress and accepts. Any
 * reject sets the server list's ManualCancelled to 1 before closing. Because it uses
 * m_pages.MainForm and m_pages.BrowVyroForm, both must exist before the dialog is shown or
 * cancelled.
 */
#include "spoolkit/TFormServerIP.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPortsContext.h"
#include "spoolkit/ports/ServerAddress.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace kavex::spoolkit {
namespace {

// The longest dotted-decimal address.
constexpr int kAddressLength = 15;
const QColor kNavy(0, 0, 0x80);

}  // namespace

// With CustomizeWindowHint and only WindowTitleHint, the title bar has no system buttons, so the
// dialog is left only through its buttons or keys.
TFormServerIP::TFormServerIP(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormServerIP"));
    setWindowTitle(QStringLiteral("Printer Sharing Server IP address"));
    setFont(designFont());
    setFixedSize(384, 120);
    createControls();
}

void TFormServerIP::createControls()
{
    Label3 = addLabel(*this, "Label3", QStringLiteral("Server IP address"), QRect(12, 12, 200, 16));
    makeBold(*Label3);
    EdIP = new QLineEdit(this);
    EdIP->setObjectName(QStringLiteral("EdIP"));
    EdIP->setGeometry(12, 32, 200, 22);
    // This caps the typing at 15 characters, the length of 255.255.255.255.
    EdIP->setMaxLength(kAddressLength);
    EdIP->setAccessibleName(QStringLiteral("Server IP address"));
    Label3->setBuddy(EdIP);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(292, 10, 80, 26);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(292, 42, 80, 26);
    Label1 = addLabel(*this, "Label1", QStringLiteral("Please input the server's IP address manually."),
                      QRect(12, 72, 360, 16));
    Label2 = addLabel(*this, "Label2", QStringLiteral("Press OK button when done."), QRect(12, 92, 360, 16));
    for (QLabel* label : {Label1, Label2})
        setTextColour(*label, kNavy);
    ui::setDialogKeys(*this, *BtnOK, *BtnCancel);

    connect(BtnOK, &QPushButton::clicked, this, &TFormServerIP::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormServerIP::reject);
}

void TFormServerIP::showEvent(QShowEvent* event)
{
    // A restore from the task bar is a spontaneous show, so it neither recentres the dialog nor
    // reloads the field.
    if (!event->spontaneous())
        ui::centreOver(*this, m_pages.MainForm);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormServerIP::FormShow()
{
    // The field is reread on each show, so text typed before a Cancel does not come back.
    EdIP->setText(QString::fromStdString(ServerAddress(portsContextOf(m_services, m_pages.MainForm)).read()));
}

void TFormServerIP::BtnOKClick()
{
    ServerAddress(portsContextOf(m_services, m_pages.MainForm)).SaveServerAddress(EdIP->text().toStdString());
    accept();
}

void TFormServerIP::reject()
{
    // The server list reads this flag after the dialog returns, to tell a cancelled entry from an
    // accepted one.
    m_pages.BrowVyroForm->ManualCancelled = 1;
    QDialog::reject();
}

}  // namespace kavex::spoolkit
