#include "spoolkit/ProgramHelp.h"

#include "common/command_line/EnvironmentHelp.h"

namespace kavex::spoolkit {

std::string programHelp()
{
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
  KAVEX_SPOOLER       "cups": the printers of the CUPS server; "embedded": the
                      emulated spooler of the machine folder; unset: CUPS
                      when its server answers, else the emulated spooler
  CUPS_SERVER         the CUPS server (default: the system's)
)") + command_line::kSharedEnvironmentHelp;
}

}  // namespace kavex::spoolkit
