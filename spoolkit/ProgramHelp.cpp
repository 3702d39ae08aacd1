/*
 * Builds the --help text from a fixed usage, options, exit-status and environment section,
 * followed by the suite's shared environment help.
 */
#include "spoolkit/ProgramHelp.h"

#include "common/command_line/EnvironmentHelp.h"

namespace kavex::spoolkit {

std::string programHelp()
{
    // The raw string keeps its line breaks and quotes as written. It ends with a newline, so the
    // shared help starts on a line of its own.
    return std::string(R"(Usage: Spoolkit
       Spoolkit --help | --version

Kavex SPOOLKIT is the wizard that connects a printer of this PC to a print
server of the suite: it finds the print servers on the local network (UDP
port 9999), sets up the printer's port for the server, moves the printer to
it and prints a test page. It takes no other options.

Options:
  -h, --help  print this help and exit
  --version   print the version and exit

Exit status:
  0  the wizard ended, or a running copy was brought to the front
  1  it refused to run beside another utility of the suite that holds the
     discovery port
  2  a wrong option

Environment:
  CUPS_SERVER         the CUPS server whose printers the wizard works on
                      (default: the one CUPS is set up with); with
                      KAVEX_MACHINE=emulated, the emulated machine's spooler
  DBUS_SYSTEM_BUS_ADDRESS
                      the system bus, where cups-pk-helper answers (read by
                      D-Bus)
)") + command_line::kSharedEnvironmentHelp;
}

}  // namespace kavex::spoolkit
