// The game loop: one game of N tasks of the chosen level and difficulty.
#pragma once

#include "tasks/level_source.h"

#include <optional>
#include <string>

namespace kubolux {

struct Program;
struct PracticeGame;

// One game. A practice game (ÜBEN) plays its codes in order instead of drawing the variants (a
// code of another level or difficulty, or of no variant, and a task beyond its codes draw theirs
// as the fixed game does), and its end says how the tasks that were hard came back.
void run_game(Program& program, const PracticeGame* practice = nullptr);

// The variant of the current task (game.task_index) drawn from the enabled slots of the task
// selection table; 0 when no slot is enabled.
int draw_variant(Program& program);
// Whether the task selection leaves a variant of settings.level and settings.difficulty on.
bool any_variant_enabled(const Program& program);
// The selection error of a level and difficulty whose variants are all switched off, in the
// terminal, with what to do (selection_error_seconds are left to read it).
void print_no_variant_enabled(Program& program);
// The line with which every game ends, and every START that makes none.
void print_restart_prompt(Program& program);
// What the generator finds before each task: no second answer, the number board, one number,
// six options, no equation of a missing sign.
void preset_task_record(Program& program);

// The steps of one task of the current level and difficulty before its board: the stored time
// limit, the settings before the generator, generate_task, the settings after it, the option
// offset and slot 1, the builders. Uses game.task_index. Gives the case-table row the task goes
// on with after its generator (asked once per task), or nothing outside the case table, where
// no step runs.
std::optional<CaseRow> set_up_task(Program& program, int variant);
// set_up_task, then draw_answer_board.
std::optional<CaseRow> prepare_task(Program& program, int variant);
// The rest of the task, by the row prepare_task gave: the answer input(s) and the solution line.
void answer_task(Program& program, const CaseRow& row);

// The share of right answers that the running grade and the avatar show: right answers / N,
// 0 for N below 1.
double share_of_right_answers(const Program& program);
// The running grade as the grade area shows it after a task, without blanks around it ("1",
// "2 +", "3"): the text drawn last for the share of right answers; "" where the area shows none
// (below 0.6, and in games of up to five tasks).
std::string shown_grade(int task_count, double share);

} // namespace kubolux
