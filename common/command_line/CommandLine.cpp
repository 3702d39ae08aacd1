/*
 * Turns the argument list into one Action and, for the actions that end the program early, prints
 * the answer and picks the exit code. Parsing scans every argument and returns at the first one it
 * does not know. It then ranks the flags it found: help, then version, then --json without --list,
 * then list, and otherwise the window.
 */
#include "common/command_line/CommandLine.h"

#include "platform/system/ProgramVersion.h"

namespace kavex::command_line {

namespace {

Options optionsFor(Action action, bool json = false, std::string error = {})
{
    return {action, json, std::move(error)};
}

}  // namespace

Options parseOptions(std::span<const char* const> arguments, ListOption list)
{
    bool help = false;
    bool version = false;
    bool listing = false;
    bool json = false;
    // An unknown argument ends parsing at once, even after --help; for example {"--help",
    // "--verbose"} gives WrongUsage.
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h")
            help = true;
        else if (argument == "--version")
            version = true;
        else if (list == ListOption::Known && argument == "--list")
            listing = true;
        else if (list == ListOption::Known && argument == "--json")
            json = true;
        else if (argument.starts_with('-'))
            return optionsFor(Action::WrongUsage, false, "unknown option '" + std::string(argument) + "'");
        else
            return optionsFor(Action::WrongUsage, false, "unexpected argument '" + std::string(argument) + "'");
    }
    if (help)
        return optionsFor(Action::Help);
    if (version)
        return optionsFor(Action::Version);
    // Checked after help and version, so "--json --version" still gives Version.
    if (json && !listing)
        return optionsFor(Action::WrongUsage, false, "--json goes with --list");
    if (listing)
        return optionsFor(Action::List, json);
    return optionsFor(Action::OpenWindow);
}

std::optional<int> answerWithoutRunning(const Options& options, std::string_view program, std::string_view help,
                                        std::ostream& out, std::ostream& errors)
{
    switch (options.action) {
    case Action::Help:
        out << help;
        return 0;
    case Action::Version: {
        // The version is read from the program file each time, not from the arguments.
        const system::FileVersion version = system::programFileVersion();
        out << program << ' ' << version.majorVersion << '.' << version.minorVersion << '.' << version.release << '.'
            << version.build << '\n';
        return 0;
    }
    case Action::WrongUsage:
        errors << program << ": " << options.error << "\nTry '" << program << " --help' for more information.\n";
        return 2;
    // These return nullopt, which tells the caller to go on and run.
    case Action::OpenWindow:
    case Action::List:
        break;
    }
    return std::nullopt;
}

}  // namespace kavex::command_line
