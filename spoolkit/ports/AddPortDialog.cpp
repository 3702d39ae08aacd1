/*
 * Asks for the printer name or IP address of a new Standard TCP/IP port in a small modal dialog,
 * and tells the user in an error box why a typed value was refused. Both go over the window
 * askingWindow picks from the owner, and both run through the Ui service, so tests can script
 * them.
 */
#include "spoolkit/ports/AddPortDialog.h"

#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/ports/SmallDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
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
    // Bold title width plus eight line heights for the icon and buttons: a 240-pixel title at a
    // 15-pixel height gives 240 + 120 = 360.
    return metrics.horizontalAdvance(dialog.windowTitle()) + 8 * metrics.height();
}

std::optional<std::string> AddPortDialog::printerNameOrAddress()
{
    QWidget* owner = askingWindow(m_owner);
    // Title and close button only; no minimise, maximise or help buttons.
    QDialog dialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("AddPortDialog"));
    dialog.setWindowTitle(QStringLiteral("Add Standard TCP/IP Printer Port"));

    auto* label = new QLabel(QStringLiteral("Printer Name or IP &Address:"), &dialog);
    auto* typed = new QLineEdit(&dialog);
    typed->setObjectName(QStringLiteral("PrinterNameOrAddress"));
    typed->setAccessibleName(QStringLiteral("Printer Name or IP Address"));
    // The label's &A shortcut moves focus to the field.
    label->setBuddy(typed);
    QDialogButtonBox* buttons = addOkCancelButtons(dialog);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(typed);
    layout->addWidget(buttons);
    // The minimum width is set before adjustSize, so the size it takes covers the whole title.
    dialog.setMinimumWidth(minimumWidth(dialog));
    dialog.adjustSize();
    ui::centreOver(dialog, owner);

    // Cancel and an entry that is empty after trimming both return no value, so no port is added.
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
    // Any refusal other than AddressHasAPort gets the invalid-name text.
    const QString text =
        why == spooler::AddPortRefusal::AddressHasAPort
            ? QStringLiteral("No port was added: the port \"%1\" prints to \"%2\" already. Please select it in the list.")
                  .arg(QString::fromStdString(existingPort), address)
            : QStringLiteral("No port was added: \"%1\" is not a printer name or IP address. A name or address has "
                             "letters, digits, dots and hyphens only.")
                  .arg(address);
    m_ui.messageBox(askingWindow(m_owner), text, QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace kavex::spoolkit
