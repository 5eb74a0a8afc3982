// The child's name: the field on the main screen, the names seen, the window's title.
#include "app/child_name.h"

#include "settings/user_settings_file.h"
#include "state/program.h"

#include <algorithm>
#include <vector>

namespace kubolux {

namespace {

// Keeps one name in step across the combo box, the window title, program.settings and the user's
// settings. show_child_name goes from the stored settings to the screen, and take_child_name goes
// from the field back to the settings. Both pass the text through clean_child_name, so that what
// is shown, compared and stored has one form.
constexpr const char* name_key = "name";
constexpr const char* known_name_key = "known_name";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The length of the well-formed UTF-8 character that the text starts with; 0 where it starts
// with none (a stray byte, a cut character, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                               : lead < 0xF5                 ? 4
                                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
    // The second byte's range that rules out overlong forms, surrogates and too large values.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return length;
}

char32_t code_point_of(std::string_view character) {
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(
                                               static_cast<unsigned char>(character[k])); };
    switch (character.size()) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
               (byte(3) & 0x3F);
    }
}

// What a name never holds: the control characters (C0, DEL, C1 such as U+0085, the next line),
// the marks and overrides of the writing direction (U+202E turns the rest of a line around in a
// title, a table or a PDF), the line and paragraph separators, and the byte order mark.
bool is_left_out(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void name_in_title(Program& program, const std::string& name) {
    Toolkit& toolkit = program.toolkit;
    toolkit.set_window_title(toolkit.window_layout().title + " – " +
                             (name.empty() ? no_child_name : name));
}

std::vector<std::string> known_names(const UserSettings& user) {
    std::vector<std::string> names;
    for (const std::string& value : user.values(known_name_key)) {
        const std::string name = clean_child_name(value);
        // Cleaning can make two stored values equal, such as "Ana" and " Ana "; the first one
        // stays, which preserves the order of latest first.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

} // namespace

std::string clean_child_name(std::string_view typed) {
    std::string name;
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t length = utf8_length(typed.substr(at));
        if (length == 0) {
            ++at; // a byte of no character
            continue;
        }
        if (!is_left_out(code_point_of(typed.substr(at, length))))
            name += typed.substr(at, length);
        at += length;
    }
    const auto first = std::find_if_not(name.begin(), name.end(), is_blank);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), is_blank).base();
    name = first < last ? std::string(first, last) : std::string();
    // Cut before the first byte of the character beyond the longest name.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 &&
            ++characters > longest_child_name) {
            name.resize(i);
            break;
        }
    return name;
}

void show_child_name(Program& program) {
    const std::string name = clean_child_name(program.user.value(name_key).value_or(""));
    program.toolkit.set_combo_items(name_field, known_names(program.user));
    program.toolkit.set_combo_text(name_field, name);
    program.settings.child_name = name;
    name_in_title(program, name);
}

void take_child_name(Program& program) {
    const std::string name = clean_child_name(program.toolkit.combo_text(name_field));
    program.settings.child_name = name;
    name_in_title(program, name);

    UserSettings& user = program.user;
    std::vector<std::string> names = known_names(user);
    if (!name.empty()) {
        std::erase(names, name);
        names.insert(names.begin(), name);
        // The new name is already at the front, so a full list loses its oldest entry; min keeps
        // resize from padding a short list with empty names.
        names.resize(std::min(names.size(), most_known_names));
    }
    // The raw stored values are compared, so a stored name that cleaning alters is rewritten even
    // if the child typed nothing.
    const bool changed =
        user.value(name_key).value_or("") != name || user.values(known_name_key) != names;
    if (!changed)
        return;
    user.set_value(name_key, name);
    user.set_values(known_name_key, names);
    save_user_settings(program);
    program.toolkit.set_combo_items(name_field, names);
}

} // namespace kubolux
