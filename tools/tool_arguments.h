// The command-line arguments of the tools: an option and its value in one argument.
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

} // namespace kubolux::tools
