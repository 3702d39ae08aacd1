#pragma once
// The environment variables that both programs read, as their --help lists
// them; each program adds its own.

namespace kavex::command_line {

extern const char kSharedEnvironmentHelp[];

}  // namespace kavex::command_line
