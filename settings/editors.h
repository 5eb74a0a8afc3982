// The two editors for teachers: the sound parameter dialogue and the task selection editor.
#pragma once

#include <functional>
#include <string>

namespace kubolux {

struct Program;

// The question a task code asks, as the game prints it; the task selection editor shows one of
// each variant it explains.
using VariantSample = std::function<std::string(int code)>;

void edit_sound_parameters(Program& program);
// The task selection editor on the main graphic area, for the level and difficulty the up-down
// controls show: a box per variant to switch it off and on, a sample of each (from
// sample_question, when given) in the terminal, the changes kept in the user's settings.
void edit_task_selection(Program& program, const VariantSample& sample_question = {});

} // namespace kubolux
