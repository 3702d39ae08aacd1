/*
 * Table-driven checks of parseOptions and answerWithoutRunning. They cover which action, JSON flag
 * and error each argument list yields for programs with and without --list, and what each action
 * writes to the two streams, together with the exit code it returns.
 */
#include "common/command_line/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kavex::command_line {
namespace {

TEST(CommandLine, ParsesWhatEachProgramKnowsAndRefusesTheRest)
{
    const struct {
        const char* name;
        // At the call, the vector converts to the std::span<const char* const> that parseOptions
        // takes.
        std::vector<const char*> arguments;
        ListOption list;
        Action action;
        bool json;
        // Empty for every case whose action is not WrongUsage.
        const char* error;
    } cases[] = {
        {"no arguments open the window", {}, ListOption::Known, Action::OpenWindow, false, ""},
        {"help", {"--help"}, ListOption::Unknown, Action::Help, false, ""},
        {"short help", {"-h"}, ListOption::Known, Action::Help, false, ""},
        {"help wins over the rest", {"--list", "--version", "--help"}, ListOption::Known, Action::Help, false, ""},
        {"version", {"--version"}, ListOption::Unknown, Action::Version, false, ""},
        {"list", {"--list"}, ListOption::Known, Action::List, false, ""},
        {"list as JSON, in either order", {"--json", "--list"}, ListOption::Known, Action::List, true, ""},
        {"json alone", {"--json"}, ListOption::Known, Action::WrongUsage, false, "--json goes with --list"},
        {"list where the program has none", {"--list"}, ListOption::Unknown, Action::WrongUsage, false,
         "unknown option '--list'"},
        {"unknown option, even beside help", {"--help", "--verbose"}, ListOption::Known, Action::WrongUsage, false,
         "unknown option '--verbose'"},
        {"Qt's own options are not taken", {"-platform", "offscreen"}, ListOption::Known, Action::WrongUsage, false,
         "unknown option '-platform'"},
        {"a file name", {"devices.txt"}, ListOption::Known, Action::WrongUsage, false,
         "unexpected argument 'devices.txt'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same arguments can give different results depending on c.list; for example, "--list"
        // is refused when the list option is Unknown.
        const Options options = parseOptions(c.arguments, c.list);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.json, c.json);
        EXPECT_EQ(options.error, c.error);
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndAWrongUsageToStandardErrorWithCodeTwo)
{
    const struct {
        const char* name;
        Action action;
        const char* error;
        // nullopt for the actions that run the program, which print nothing.
        std::optional<int> exitCode;
        // The version line must equal the program name, a space, PROJECT_VERSION_TEXT and a
        // newline, so the program file's four numbers and this macro have to agree.
        std::string out;
        const char* errors;
    } cases[] = {
        {"help", Action::Help, "", 0, "HELP TEXT\n", ""},
        {"version: the project's four numbers", Action::Version, "", 0, "discovery " PROJECT_VERSION_TEXT "\n", ""},
        {"wrong usage", Action::WrongUsage, "unknown option '--x'", 2, "",
         "discovery: unknown option '--x'\nTry 'discovery --help' for more information.\n"},
        {"the window runs", Action::OpenWindow, "", std::nullopt, "", ""},
        {"the search runs", Action::List, "", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream errors;
        // Options is built directly rather than through parseOptions, so each action is checked on
        // its own.
        const Options options{c.action, false, c.error};
        // The program name "discovery" appears both at the start of the version line and in both
        // lines of the error message.
        EXPECT_EQ(answerWithoutRunning(options, "discovery", "HELP TEXT\n", out, errors), c.exitCode);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(errors.str(), c.errors);
    }
}

}  // namespace
}  // namespace kavex::command_line
