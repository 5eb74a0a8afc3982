// The command-line arguments of the tools: an option and its value in one argument, and what the
// tools say of arguments they cannot use.
#pragma once

#include <optional>
#include <string>

namespace kubolux::tools {

// "--name=value" leaves "--name" in the argument and gives "value"; any other argument stays as
// it is, without a value.
inline std::optional<std::string> split_option_value(std::string& argument) {
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string::npos)
        return std::nullopt;
    std::string value = argument.substr(equals + 1);
    argument.erase(equals);
    return value;
}

// The messages for arguments a tool cannot use, in German.
inline std::string unknown_argument(const std::string& argument) {
    return "Unbekanntes Argument „" + argument + "“";
}
inline std::string takes_no_value(const std::string& option) {
    return "Die Option " + option + " nimmt keinen Wert";
}
inline std::string needs_a_value(const std::string& option) {
    return "Die Option " + option + " braucht einen Wert";
}
inline std::string needs_a_file(const std::string& option) {
    return "Die Option " + option + " braucht einen Dateinamen";
}
// The line after such a message.
inline std::string help_hint(const std::string& tool) {
    return tool + " --help zeigt, wie das Programm aufgerufen wird.";
}

} // namespace kubolux::tools
