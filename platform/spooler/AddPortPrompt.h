#pragma once
// The port dialog that AddPort runs: asks the user for the printer name or
// IP address a new Standard TCP/IP port points at. The windows supply it, so
// the spooler itself shows nothing.

#include <optional>
#include <string>

namespace kavex::spooler {

class AddPortPrompt
{
public:
    virtual ~AddPortPrompt() = default;

    // The name or address typed, or nothing when the user cancelled.
    virtual std::optional<std::string> printerNameOrAddress() = 0;
};

}  // namespace kavex::spooler
