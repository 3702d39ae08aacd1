#include "platform/ui/DialogKeys.h"

#include <QDialog>
#include <QPushButton>
#include <QShortcut>

namespace kavex::ui {

void setDialogKeys(QDialog& dialog, QPushButton& mainButton, QAbstractButton& cancelButton)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        button->setAutoDefault(false);
    mainButton.setDefault(true);

    // QDialog's own Escape calls reject(), which on a page means something else.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &dialog);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, &cancelButton, [&cancelButton] {
        if (cancelButton.isEnabled() && cancelButton.isVisible())
            cancelButton.click();
    });
}

}  // namespace kavex::ui
