/*
 * Gives the wizard's small dialogs their owner window and a shared OK and Cancel row wired to
 * accept and reject.
 */
#include "spoolkit/ports/SmallDialog.h"

#include "platform/ui/DialogKeys.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace kavex::spoolkit {

QWidget* askingWindow(QWidget* fallback)
{
    // An open modal window always wins; fallback, which may be null, is used only when none is
    // open.
    return QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : fallback;
}

QDialogButtonBox* addOkCancelButtons(QDialog& dialog)
{
    // Created as the dialog's child, so the dialog owns and deletes the row.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    // Clearing the icons keeps the captions plain whatever the style would add.
    ok->setIcon(QIcon());
    cancel->setIcon(QIcon());
    ui::setDialogKeys(dialog, *ok, *cancel);
    return buttons;
}

}  // namespace kavex::spoolkit
