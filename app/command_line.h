// The game's command line: `kubolux [--read-aloud]`, and `--help`.
#pragma once

#include <span>
#include <string>

namespace kubolux {

struct CommandLine {
    bool read_aloud = false; // starts with VORLESEN on, whatever the user's setting says
    bool help = false;
    std::string error; // an argument the game does not know, said for standard error
};

// Reads the arguments after the program's name, once the Qt application has taken its own.
// --help counts wherever it stands, even beside an unknown argument.
CommandLine parse_command_line(std::span<const std::string> arguments);

extern const char* const command_line_usage;

} // namespace kubolux
