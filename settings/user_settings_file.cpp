// Reading and writing the user's settings file.
#include "settings/user_settings_file.h"

#include "state/program.h"
#include "toolkit/files.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kubolux {

namespace {

// Converts between the settings file's text and the ordered entries of program.user. Loading joins
// the lines read and parses them; saving formats all entries and writes the file whole. Keys are
// neither checked nor merged, so repeated and unknown ones survive a load and save in their order,
// while comment lines are dropped on reading.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A break inside a key or value would split the entry into two lines at the next read.
std::string without_line_breaks(std::string text) {
    std::erase(text, '\n');
    std::erase(text, '\r');
    return text;
}

constexpr const char* file_heading = "# KUBOLUX: the settings of this user, written by the game\n";

// The key of a line that parse_user_settings takes as a setting; "" for any other line.
std::string_view key_of_line(std::string_view line) {
    line = trimmed(line);
    const std::size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
        return {};
    return trimmed(line.substr(0, equals));
}

// Calls `each` with every line of the text, without its line feed.
template <typename Each> void for_each_line(std::string_view text, Each each) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

// The settings file's lines, each with its line feed; nullopt without a settings folder or a
// file that can be read there.
std::optional<std::string> settings_text(const Files& files) {
    if (files.root().empty())
        return std::nullopt;
    const auto lines =
        files.read_lines(user_settings_file, user_settings_lines, longest_user_settings_line);
    if (!lines)
        return std::nullopt;
    std::string text;
    for (const std::string& line : *lines)
        text += line + "\n";
    return text;
}

} // namespace

UserSettings parse_user_settings(std::string_view text) {
    UserSettings settings;
    for_each_line(text, [&](std::string_view line) {
        const std::string_view key = key_of_line(line);
        if (!key.empty())
            settings.entries.emplace_back(key, trimmed(line).substr(trimmed(line).find('=') + 1));
    });
    return settings;
}

std::string format_user_settings(const UserSettings& settings) {
    return format_user_settings(settings, {});
}

std::string format_user_settings(const UserSettings& settings, std::string_view before) {
    std::string text = before.empty() ? file_heading : "";
    // Keys as they are written, without line breaks: two that differ only by one are one key.
    std::set<std::string, std::less<>> written;
    const auto write_key = [&](const std::string& key) {
        written.insert(key);
        for (const auto& [name, value] : settings.entries)
            if (without_line_breaks(name) == key)
                text += key + "=" + without_line_breaks(value) + "\n";
    };
    for_each_line(before, [&](std::string_view line) {
        const std::string key = without_line_breaks(std::string(key_of_line(line)));
        if (key.empty())
            text += without_line_breaks(std::string(line)) + "\n";
        else if (!written.contains(key))
            write_key(key);
    });
    for (const auto& entry : settings.entries)
        if (const std::string key = without_line_breaks(entry.first); !written.contains(key))
            write_key(key);
    return text;
}

UserSettings read_user_settings(const Files& files) {
    return parse_user_settings(settings_text(files).value_or(""));
}

void load_user_settings(Program& program) {
    if (const auto text = settings_text(program.toolkit.settings_files()))
        program.user = parse_user_settings(*text);
}

bool save_user_settings(Program& program) {
    const Files& files = program.toolkit.settings_files();
    if (files.root().empty())
        return false;
    // Over the file as it stands now, with what a teacher may have written into it meanwhile;
    // it holds the children's names: for the user alone.
    const std::string error = files.write_text_making_folders(
        user_settings_file, format_user_settings(program.user, settings_text(files).value_or("")),
        private_file_mode);
    if (!error.empty())
        program.toolkit.console_line(error);
    return error.empty();
}

} // namespace kubolux
