// Reading and writing the sound parameter file, and the numbers typed into its dialogue.
#pragma once

#include "state/sound_parameters.h"
#include "toolkit/files.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kubolux {

struct Program;

// What the parameter file may hold: twelve lines of up to 999 characters each.
inline constexpr std::size_t sound_parameter_lines = sound_parameter_count;
inline constexpr std::size_t longest_parameter_line = 999;

// One line of the parameter file as a count: a floating-point number truncated toward zero;
// a line that does not start with a number gives 0, and values beyond int are cut to its range.
int parse_parameter_line(const char* line);

// Only this many characters of a typed line count; the rest is ignored.
inline constexpr std::size_t typed_line_limit = 256;

// A number typed into the terminal as a count: leading white space, one sign, then the digits up
// to the first other character. An empty line or one without digits gives 0; a number beyond int
// saturates to its range.
int parse_typed_number(std::string_view line);

// The parameter file's text: the twelve counts, each in decimal and ended by a line feed.
std::string format_sound_parameters(const SoundParameters& sound);

// Reads the parameter file over the counts: the user's own (user_sound_parameter_file in the
// settings folder) where one can be read, else the data folder's. Where neither can, prints the
// missing file's message, waits 5 s and keeps the counts.
void load_sound_parameters(Program& program);
// Writes the counts as the new parameter file: into the user's settings folder, made where it
// is missing, and never into the installed data folder; only while the user keeps no settings
// folder (the portable run from the source tree, the tests) into the data folder it is read
// from. Returns nullopt when the file is written; else what went wrong, with the old file
// untouched and the reason also on the console.
std::optional<WriteFailure> save_sound_parameters(Program& program);

} // namespace kubolux
