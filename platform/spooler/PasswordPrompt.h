#pragma once
// Asks the user for the name and password of someone who may administer
// printers, when the CUPS server wants a password for a change. The windows
// supply it, so the spooler itself shows nothing.

#include <optional>
#include <string>
#include <string_view>

namespace kavex::spooler {

struct AdministratorLogin
{
    std::string user;
    std::string password;
};

class PasswordPrompt
{
public:
    virtual ~PasswordPrompt() = default;

    // user: the name to offer. retry: the last password was not accepted.
    // Nothing when the user cancels.
    virtual std::optional<AdministratorLogin> administratorLogin(std::string_view queue, std::string_view user,
                                                                 bool retry) = 0;
};

}  // namespace kavex::spooler
