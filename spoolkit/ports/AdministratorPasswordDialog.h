#pragma once
// The dialog in which the user names a printer administrator and types the
// password, when the print system wants one to change a printer. Shown over
// the page that is open, through the box service, so tests script it.

#include "platform/spooler/PasswordPrompt.h"

namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class AdministratorPasswordDialog : public spooler::PasswordPrompt
{
public:
    // ui must outlive the prompt.
    explicit AdministratorPasswordDialog(ui::Ui& ui);

    std::optional<spooler::AdministratorLogin> administratorLogin(std::string_view queue, std::string_view user,
                                                                  bool retry) override;

private:
    ui::Ui& m_ui;
};

}  // namespace kavex::spoolkit
