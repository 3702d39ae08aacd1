#pragma once
// The port dialog our spooler runs for "Add Port...": one line for the
// printer name or IP address the new Standard TCP/IP port points at.

#include "platform/spooler/AddPortPrompt.h"

class QWidget;

namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class AddPortDialog : public spooler::AddPortPrompt
{
public:
    // owner: the window the dialog is modal to.
    AddPortDialog(ui::Ui& ui, QWidget* owner);

    std::optional<std::string> printerNameOrAddress() override;
    // A box over the owner that says why no port was added.
    void refused(const std::string& typed, spooler::AddPortRefusal why, const std::string& existingPort) override;

private:
    ui::Ui& m_ui;
    QWidget* m_owner;
};

}  // namespace kavex::spoolkit
