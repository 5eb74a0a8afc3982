// EINSTELLUNGEN, the settings a teacher sets once for a machine: the class folder that the
// results go to. A dialogue in the terminal, beside the two editors; what it sets is kept in
// the user's settings file.
#pragma once

namespace kubolux {

struct Program;

inline constexpr const char* class_folder_setting = "class_folder";

// Shows the class folder and asks for a new one: a whole path of a folder that is there, "-" for
// none, only ENTER to keep it, Escape to stop without a change. Returns whether the setting
// changed; it is saved where it can be, and the caller records the run's next games there.
bool edit_teacher_settings(Program& program);

} // namespace kubolux
