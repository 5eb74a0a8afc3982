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
    for (const char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            name += c;
    const auto first = std::find_if_not(name.begin(), name.end(), is_blank);
    // base() turns the reverse iterator into one past the last non-blank: "  Al " gives first at 2
    // and last at 4. With nothing but blanks, first is the end and last the beginning, so the test
    // below yields an empty name.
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
