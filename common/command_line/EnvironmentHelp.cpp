/*
 * Holds, as one raw string, the block of --help that describes the environment variables both
 * programs share. Names are indented two spaces, descriptions are aligned in a second column, and
 * continuation lines are indented to match.
 */
#include "common/command_line/EnvironmentHelp.h"

namespace kavex::command_line {

// The raw literal prints exactly as laid out. Its last line ends in a newline, so whatever follows
// starts on a fresh line.
const char kSharedEnvironmentHelp[] = R"(  KAVEX_MACHINE       "emulated": act on the emulated Windows machine kept in
                      the machine folder; unset or anything else: on this PC
  KAVEX_MACHINE_DIR   the machine folder, which holds the settings
                      (default: $XDG_DATA_HOME/kavex/machine)
  XDG_DATA_HOME       default: $HOME/.local/share
  HOME                your home folder
  LC_ALL, LC_MESSAGES, LANG
                      the language of the windows while none is chosen
  TMPDIR              the temporary folder (default: /tmp)
  KAVEX_UI_ANSWERS    for tests: answer the message boxes from this file, one
                      answer a line (yes, no, ok, cancel, ...)
  KAVEX_UI_LOG        for tests: append every message box to this file
  KAVEX_SHELL_LOG     for tests: append the addresses and files to open to
                      this file instead of opening them
  QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY
                      where the windows open (read by Qt)
)";

}  // namespace kavex::command_line
