#include "spoolkit/ports/AddPortDialog.h"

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

}  // namespace kavex::spoolkit
