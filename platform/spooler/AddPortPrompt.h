#pragma once
// The port dialog that AddPort runs: asks the user for the printer name or
// IP address a new Standard TCP/IP port points at. The windows supply it, so
// the spooler itself shows nothing.

#include <optional>
#include <string>

namespace kavex::spooler {

// Why AddPort took no port for what was typed.
enum class AddPortRefusal {
    NotAnAddress,     // not a name or address a port can print to
    AddressHasAPort,  // a Standard TCP/IP port prints there already
};

class AddPortPrompt
{
public:
    virtual ~AddPortPrompt() = default;

    // The name or address typed, or nothing when the user cancelled.
    virtual std::optional<std::string> printerNameOrAddress() = 0;

    // Told before AddPort fails for what was typed, so that the dialog can say
    // why; existingPort names the port that prints there already. Stand-ins
    // may let it pass.
    virtual void refused(const std::string& typed, AddPortRefusal why, const std::string& existingPort)
    {
        static_cast<void>(typed);
        static_cast<void>(why);
        static_cast<void>(existingPort);
    }
};

}  // namespace kavex::spooler
