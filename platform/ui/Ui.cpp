/*
 * Decodes a Windows MB_* style into a request for the backend's showMessageBox; a style that
 * decodes to no request answers 0.
 */
#include "platform/ui/Ui.h"

namespace kavex::ui {

int Ui::messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style) {
    const std::optional<MessageBoxRequest> box = MessageBoxRequest::fromStyle(owner, text, caption, style);
    return box ? showMessageBox(*box) : 0;
}

}  // namespace kavex::ui
