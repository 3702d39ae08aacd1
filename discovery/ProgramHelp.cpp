/*
 * Produces the `--help` text: the program's usage, options, exit statuses and environment
 * variables, followed by the environment help shared by the suite's commands.
 */
#include "discovery/ProgramHelp.h"

#include "common/command_line/EnvironmentHelp.h"

namespace kavex::discovery {

// The raw string keeps its line breaks and indentation exactly as written, and the option and
// variable columns are aligned by hand, so any edit must keep those columns. The exit statuses
// listed must agree with what the program returns: listDevices gives 0 after a search and 1 when
// the discovery port cannot be had. The shared environment help is appended directly after the
// final newline.
std::string programHelp()
{
    return std::string(R"(Usage: discovery
       discovery --list [--json]
       discovery --help | --version

Findwell finds the wireless routers, access points and print servers of the
suite on the local network with a broadcast on UDP port 9999, lists them and
opens their web pages. Without options it opens its window and searches.

Options:
  --list      search once as the window does, without a window, and print
              the devices that answered: product, SSID, IP address, subnet
              mask and printer, in aligned columns
  --json      with --list: print the devices as a JSON array
  -h, --help  print this help and exit
  --version   print the version and exit

Exit status:
  0  the window was closed, a running copy was brought to the front, or
     --list searched (whether or not a device answered)
  1  the discovery port could not be had: another utility of the suite holds
     it (--list never closes it) or the system refused it
  2  a wrong option

Environment:
  XDG_CURRENT_DESKTOP a desktop that names KDE: its proxy settings are read
                      from $XDG_CONFIG_HOME/kioslaverc over the system's
                      in $XDG_CONFIG_DIRS; otherwise GNOME's
  XDG_CONFIG_HOME     default: $HOME/.config
  XDG_CONFIG_DIRS     default: /etc/xdg
  http_proxy, HTTP_PROXY, all_proxy, ALL_PROXY, no_proxy, NO_PROXY
                      the browser's proxy and its exceptions when the
                      desktop's proxy settings name none
  DBUS_SYSTEM_BUS_ADDRESS, DBUS_SESSION_BUS_ADDRESS
                      the message buses where NetworkManager and the
                      desktop's settings answer (read by D-Bus and GLib)
)") + command_line::kSharedEnvironmentHelp;
}

}  // namespace kavex::discovery
