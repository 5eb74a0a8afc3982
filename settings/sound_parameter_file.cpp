// Reading and writing the sound parameter file, and the typed numbers of its dialogue.
#include "settings/sound_parameter_file.h"

#include "state/program.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kubolux {

// Turns the sound parameter file's text into counts and back. Loading prefers the user's copy over
// the data folder's and parses it line by line; saving formats the counts and replaces the file in
// one of those two places. The text holds no names, only line order, so values() and lines() must
// list the counts in the same order for a saved file to load back correctly. The two number
// parsers differ: a file line may be a fraction, a typed line is read as whole digits only.
int parse_parameter_line(const char* line) {
    char* end = nullptr;
    const double value = std::strtod(line, &end);
    if (end == line || !std::isfinite(value))
        return 0;
    // The range is checked before the cast because converting a double outside int's range is
    // undefined; within it, 3.9 gives 3 and -2.7 gives -2.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value); // truncates toward zero
}

int parse_typed_number(std::string_view line) {
    line = line.substr(0, typed_line_limit);
    std::size_t at = 0;
    const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (at < line.size() && is_space(line[at]))
        ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        negative = line[at] == '-';
        ++at;
    }
    // Capped at the largest magnitude the sign allows, so long digit runs cannot overflow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    // Capping after each digit keeps value * 10 well inside long long. "-2147483649" reaches
    // 2147483649, is cut to 2147483648 and comes out as INT_MIN.
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at)
        value = std::min(value * 10 + (line[at] - '0'), limit);
    return static_cast<int>(negative ? -value : value);
}

std::string format_sound_parameters(const SoundParameters& sound) {
    std::string text;
    for (const int value : sound.values())
        text += std::to_string(value) + "\n";
    return text;
}

void load_sound_parameters(Program& program) {
    Toolkit& toolkit = program.toolkit;
    // Twelve lines of up to 999 characters are all the file may hold; the rest is not read.
    const auto read_from = [](const Files& files, const char* relative) {
        return files.read_lines(relative, sound_parameter_lines, longest_parameter_line);
    };
    std::optional<std::vector<std::string>> lines;
    if (!toolkit.settings_files().root().empty())
        lines = read_from(toolkit.settings_files(), user_sound_parameter_file);
    if (!lines)
        lines = read_from(toolkit.files(), sound_parameter_file);
    if (!lines) {
        toolkit.print(terminal, "Datei soundparameter fehlt! ");
        toolkit.wait(5);
        return;
    }
    const auto counts = program.sound.lines();
    // Every count is overwritten: a file of three lines sets the first three and zeroes the rest,
    // so no old value survives a short file.
    for (std::size_t i = 0; i < counts.size(); ++i)
        *counts[i] = i < lines->size() ? parse_parameter_line(lines->at(i).c_str()) : 0;
}

std::optional<WriteFailure> save_sound_parameters(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const std::string text = format_sound_parameters(program.sound);
    const Files& settings = toolkit.settings_files();
    const auto failure =
        settings.root().empty()
            ? toolkit.files().replace_text(sound_parameter_file, text)
            : settings.replace_text(user_sound_parameter_file, text, Files::MissingFolders::make);
    if (failure)
        toolkit.console_line(failure->message() + "\n");
    return failure;
}

} // namespace kubolux
