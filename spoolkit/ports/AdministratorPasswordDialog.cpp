/*
 * Shows a modal dialog that asks for a printer administrator's name and password when the print
 * system needs one to change a printer's port, and returns what was typed. The text names the
 * queue. On a retry it opens by saying the last password was not accepted. The dialog goes over
 * the active window and runs through the Ui service.
 */
#include "spoolkit/ports/AdministratorPasswordDialog.h"

#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/ports/SmallDialog.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kavex::spoolkit {
namespace {

// Average characters per line of the request, used to set the dialog's minimum width.
constexpr int kCharactersPerLine = 56;

QString fromUtf8(std::string_view text)
{
    // The length is passed explicitly, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString requestText(std::string_view queue, bool retry)
{
    const QString request =
        QStringLiteral("Setting the port of the printer \"%1\" needs the password of a user who may "
                       "administer printers.")
            .arg(fromUtf8(queue));
    return retry ? QStringLiteral("The password was not accepted. ") + request : request;
}

}  // namespace

AdministratorPasswordDialog::AdministratorPasswordDialog(ui::Ui& ui)
    : m_ui(ui)
{
}

std::optional<spooler::AdministratorLogin> AdministratorPasswordDialog::administratorLogin(std::string_view queue,
                                                                                          std::string_view user,
                                                                                          bool retry)
{
    QWidget* owner = askingWindow(QApplication::activeWindow());
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("AdministratorPasswordDialog"));
    dialog.setWindowTitle(QStringLiteral("Printer Administration"));

    auto* request = new QLabel(requestText(queue, retry), &dialog);
    request->setObjectName(QStringLiteral("LblRequest"));
    // Plain text, so a queue name holding markup shows as typed.
    request->setTextFormat(Qt::PlainText);
    request->setWordWrap(true);
    // Prefilled with the user the print system suggests; focus goes to the password below.
    auto* userName = new QLineEdit(fromUtf8(user), &dialog);
    userName->setObjectName(QStringLiteral("EdUser"));
    auto* password = new QLineEdit(&dialog);
    password->setObjectName(QStringLiteral("EdPassword"));
    password->setEchoMode(QLineEdit::Password);
    QDialogButtonBox* buttons = addOkCancelButtons(dialog);

    // Each label is its field's buddy, so the field has its name for screen readers.
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&User name:"), userName);
    fields->addRow(QStringLiteral("&Password:"), password);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(request);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // Wide enough that the request reads in a few lines in any font.
    dialog.setMinimumWidth(request->fontMetrics().averageCharWidth() * kCharactersPerLine);
    dialog.adjustSize();
    ui::centreOver(dialog, owner);
    password->setFocus();

    // The dialog comes while a page shows the hourglass over its change.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const int answer = m_ui.showModal(dialog);
    QApplication::restoreOverrideCursor();
    if (answer != QDialog::Accepted)
        return std::nullopt;
    // Both fields are returned as typed, empty ones included; only Cancel yields no login.
    return spooler::AdministratorLogin{userName->text().toStdString(), password->text().toStdString()};
}

}  // namespace kavex::spoolkit
