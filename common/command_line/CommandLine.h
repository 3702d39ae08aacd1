#pragma once
// The command line of the two programs. Without arguments each opens its
// window; besides, each answers --help and --version, and `discovery`
// searches once without a window with --list. All of it is decided before an
// application object exists, so that --help and --version need no display.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kavex::command_line {

enum class Action { OpenWindow, Help, Version, List, WrongUsage };

struct Options {
    Action action = Action::OpenWindow;
    bool json = false;     // --list --json
    std::string error;     // for WrongUsage
};

// Whether the program knows --list and --json (`discovery` does).
enum class ListOption { Unknown, Known };

// arguments without the program's name. --help wins over everything else
// that is known, then --version.
Options parseOptions(std::span<const char* const> arguments, ListOption list);

// For Help, Version and WrongUsage: prints the help or the version line to
// out, or the error to errors, and gives the exit code (0, or 2 for a wrong
// usage). Nothing for the actions that run the program.
std::optional<int> answerWithoutRunning(const Options& options, std::string_view program, std::string_view help,
                                        std::ostream& out, std::ostream& errors);

}  // namespace kavex::command_line
