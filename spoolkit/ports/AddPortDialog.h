#pragma once
// The port dialog our spooler runs for "Add Port...": one line for the
// printer name or IP address the new Standard TCP/IP port points at.

#include "platform/spooler/AddPortPrompt.h"

class QDialog;
class QWidget;

namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class AddPortDialog : public spooler::AddPortPrompt
{
public:
    // owner: the window the dialog is modal to when no modal window is open.
    AddPortDialog(ui::Ui& ui, QWidget* owner);

    std::optional<std::string> printerNameOrAddress() override;
    // A box over the owner that says why no port was added.
    void refused(const std::string& typed, spooler::AddPortRefusal why, const std::string& existingPort) override;

    // Wide enough for its whole title beside the title bar's icon and buttons.
    static int minimumWidth(const QDialog& dialog);

private:
    ui::Ui& m_ui;
    QWidget* m_owner;
};

}  // namespace kavex::spoolkit
