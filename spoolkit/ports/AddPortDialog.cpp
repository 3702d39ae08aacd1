#include "spoolkit/ports/AddPortDialog.h"

#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"

#include <QInputDialog>

namespace kavex::spoolkit {

AddPortDialog::AddPortDialog(ui::Ui& ui, QWidget* owner)
    : m_ui(ui)
    , m_owner(owner)
{
}

std::optional<std::string> AddPortDialog::printerNameOrAddress()
{
    QInputDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("AddPortDialog"));
    dialog.setWindowTitle(QStringLiteral("Add Standard TCP/IP Printer Port"));
    dialog.setLabelText(QStringLiteral("Printer Name or IP Address:"));
    dialog.setInputMode(QInputDialog::TextInput);
    if (m_ui.showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QString typed = dialog.textValue().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    return typed.toStdString();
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
    m_ui.messageBox(m_owner, text, QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace kavex::spoolkit
