// The user's settings file, "kubolux.conf" in the user's settings folder: read once at start,
// written whole whenever a setting changes, with the comments a teacher wrote into it kept where
// they stand. Its keys:
//   read_aloud    "1" while VORLESEN is on, "0" once it was switched off (app/main_screen.cpp)
//   name          the child's name on the main screen
//   known_name    once for each name seen on this machine, the latest first
//   class_folder  a folder (say a shared network folder) where each machine and user keeps a
//                 results file of its own instead of the user's data folder
//   task_selection.L.D  the variants of level L, difficulty D switched off in the task selection
//                 editor, as "2,5" (settings/task_selection_setting.h); without it all are on
//   level, difficulty, task_count  the control bar's up-down controls as the last START left
//                 them
//   sound         "1" while TON is on, "0" once it was switched off
//   practice      "1" while ÜBEN is on, "0" once it was switched off
#pragma once

#include "state/user_settings.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kubolux {

struct Program;
class Files;

inline constexpr const char* user_settings_file = "kubolux.conf";
inline constexpr const char* read_aloud_setting = "read_aloud";
inline constexpr const char* sound_setting = "sound";
inline constexpr const char* practice_setting = "practice";
inline constexpr const char* level_setting = "level";
inline constexpr const char* difficulty_setting = "difficulty";
inline constexpr const char* task_count_setting = "task_count";
// What the file may hold; lines beyond are not read, longer lines are cut.
inline constexpr std::size_t user_settings_lines = 2000;
inline constexpr std::size_t longest_user_settings_line = 1000;

// The settings of a file's text: each line "key=value" (the key without spaces around it, the
// value as it stands); empty lines, lines starting with "#" and lines without "=" are passed
// over, and a key or value with a line break cannot be written.
UserSettings parse_user_settings(std::string_view text);
// The file's text of the settings: a first line that says what the file is, then each entry as
// "key=value". Line breaks inside an entry are left out.
std::string format_user_settings(const UserSettings& settings);
// The same as a new version of the file's text `before`: its comments, empty lines and lines
// that are no setting stay where they stand, each key's entries stand where its first line
// stood, and keys new to the file follow at its end. A key gone from the settings loses its
// lines.
std::string format_user_settings(const UserSettings& settings, std::string_view before);

// The settings of the settings file below the folder of `files`; empty settings without a
// folder or a file, and for a file that cannot be read.
UserSettings read_user_settings(const Files& files);

// Reads the user's settings file into program.user; without a settings folder or a file the
// settings stay empty, and a file that cannot be read is passed over (its settings are then
// the defaults).
void load_user_settings(Program& program);
// Writes program.user as the user's settings file. Without a settings folder nothing is written;
// a failure leaves the old file and says on the console which file and why. Returns whether the
// settings are in the file.
bool save_user_settings(Program& program);

} // namespace kubolux
