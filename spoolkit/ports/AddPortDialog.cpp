#include "spoolkit/ports/AddPortDialog.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavex::spoolkit {

AddPortDialog::AddPortDialog(ui::Ui& ui, QWidget* owner)
    : m_ui(ui)
    , m_owner(owner)
{
}

int AddPortDialog::minimumWidth(const QDialog& dialog)
{
    // Title bars draw their text in a bold font, with the window's icon and
    // up to three buttons beside it; both grow with the font.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(dialog.windowTitle()) + 8 * metrics.height();
}

std::optional<std::string> AddPortDialog::printerNameOrAddress()
{
    // Owned by the port chooser that asks, as the system's dialog would be.
    QWidget* owner = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : m_owner;
    QDialog dialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("AddPortDialog"));
    dialog.setWindowTitle(QStringLiteral("Add Standard TCP/IP Printer Port"));

    auto* label = new QLabel(QStringLiteral("Printer Name or IP &Address:"), &dialog);
    auto* typed = new QLineEdit(&dialog);
    typed->setObjectName(QStringLiteral("PrinterNameOrAddress"));
    typed->setAccessibleName(QStringLiteral("Printer Name or IP Address"));
    label->setBuddy(typed);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    // Plain captions, as the wizard's own buttons have.
    ok->setIcon(QIcon());
    cancel->setIcon(QIcon());
    ui::setDialogKeys(dialog, *ok, *cancel);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(typed);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(minimumWidth(dialog));
    dialog.adjustSize();
    ui::centreOver(dialog, owner);

    if (m_ui.showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QString text = typed->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

void AddPortDialog::refused(const std::string& typed, spooler::AddPortRefusal why, const std::string& existingPort)
{
    const QString address = QString::fromStdString(typed);
    const QString text =
        why == spooler::AddPortRefusal::AddressHasAPort
            ? QStringLiteral("No port was added: the port \"%1\" prints to \"%2\" already. Please select it in the list.")
                  .arg(QString::fromStdString(existingPort), address)
            : QStringLiteral("No port was added: \"%1\" is not a printer name or IP address. A name or address has "
                             "letters, digits, dots and hyphens only.")
                  .arg(address);
    // Over the port chooser that asked, as the dialog was.
    QWidget* owner = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : m_owner;
    m_ui.messageBox(owner, text, QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace kavex::spoolkit
