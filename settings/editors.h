// The two editors for teachers: the sound parameter dialogue and the task selection editor.
#pragma once

namespace kubolux {

struct Program;

void edit_sound_parameters(Program& program);
void edit_task_selection(Program& program);

} // namespace kubolux
