// Reading and writing the user's settings file.
#include "settings/user_settings_file.h"

#include "state/program.h"

#include <algorithm>

namespace kubolux {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string without_line_breaks(std::string text) {
    std::erase(text, '\n');
    std::erase(text, '\r');
    return text;
}

} // namespace

UserSettings parse_user_settings(std::string_view text) {
    UserSettings settings;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (!key.empty())
            settings.entries.emplace_back(key, line.substr(equals + 1));
    }
    return settings;
}

std::string format_user_settings(const UserSettings& settings) {
    std::string text = "# KUBOLUX: the settings of this user, written by the game\n";
    for (const auto& [key, value] : settings.entries)
        text += without_line_breaks(key) + "=" + without_line_breaks(value) + "\n";
    return text;
}

std::optional<UserSettings> read_user_settings(const Files& settings_files) {
    if (settings_files.root().empty())
        return std::nullopt;
    const auto lines = settings_files.read_lines(user_settings_file, user_settings_lines,
                                                 longest_user_settings_line);
    if (!lines)
        return std::nullopt;
    std::string kept;
    for (const std::string& line : *lines)
        kept += line + "\n";
    return parse_user_settings(kept);
}

void load_user_settings(Program& program) {
    if (std::optional<UserSettings> read = read_user_settings(program.toolkit.settings_files()))
        program.user = std::move(*read);
}

bool save_user_settings(Program& program) {
    const Files& files = program.toolkit.settings_files();
    if (files.root().empty())
        return false;
    // The file holds the children's names: for the user alone.
    const std::string error = files.write_text_making_folders(
        user_settings_file, format_user_settings(program.user), private_file_mode);
    if (!error.empty())
        program.toolkit.console_line(error);
    return error.empty();
}

} // namespace kubolux
