// The child's name on the main screen: the field "Name:" that offers the names seen on this
// machine, kept in the user's settings ("name", and "known_name" once for each name seen).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kubolux {

struct Program;

inline constexpr const char* name_field = "cbName";
// A name is kept to this many characters, and this many names seen, the latest first.
inline constexpr std::size_t longest_child_name = 40;
inline constexpr std::size_t most_known_names = 30;

// A name as it is kept, wherever it goes (the title, the settings, the record of results and so
// the report): well-formed UTF-8 without control characters, marks and overrides of the writing
// direction, line and paragraph separators, and the blanks around it, cut to longest_child_name
// characters.
std::string clean_child_name(std::string_view typed);

// Puts the kept name into the field, the names seen into its items, and the name into the
// window's title.
void show_child_name(Program& program);
// Takes the name in the field as the child's (program.settings.child_name), first among the
// names seen; the settings are saved when either changed, and the window's title names it.
void take_child_name(Program& program);

} // namespace kubolux
