// Reading the game's command line.
#include "app/command_line.h"

namespace kubolux {

// Reads all arguments in one pass without stopping at a bad one: --help still counts after an
// unknown argument, the error names just the first unknown argument, and printing the usage text
// or the error is left to the caller.
const char* const command_line_usage =
    "Usage: kubolux [--read-aloud]\n"
    "Opens the KUBOLUX window. --read-aloud starts with VORLESEN on: every question is read\n"
    "aloud in German.\n";

CommandLine parse_command_line(std::span<const std::string> arguments) {
    CommandLine command_line;
    for (const std::string& argument : arguments) {
        if (argument == "--read-aloud")
            command_line.read_aloud = true;
        else if (argument == "--help" || argument == "-h")
            command_line.help = true;
        else if (command_line.error.empty())
            command_line.error = "unknown argument \"" + argument + "\"";
    }
    return command_line;
}

} // namespace kubolux
