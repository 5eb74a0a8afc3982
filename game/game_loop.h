// The game loop: one game of N tasks of the chosen level and difficulty.
#pragma once

#include "tasks/task.h"

#include <optional>
#include <string>

namespace kubolux {

struct GameState;
struct Program;
struct PracticeGame;
struct RandomSource;
struct Tables;
struct TaskRecord;

// One game. A practice game (ÜBEN) plays its codes in order instead of drawing the variants (a
// code of another level or difficulty, or of no variant, and a task beyond its codes draw theirs
// as the fixed game does), and its end says how the tasks that were hard came back.
void run_game(Program& program, const PracticeGame* practice = nullptr);

// The variant of the current task (game.task_index) drawn from the enabled slots of the task
// selection table; 0 when no slot is enabled.
int draw_variant(Program& program);
// The same from a random source and task selection table, for the game state's task index and
// first variant, which it sets at task 1.
int draw_variant(RandomSource& random, const Tables& tables, int level, int difficulty,
                 GameState& game);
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

// Takes a task into the record: its answers into the entries of the task index (none outside
// 1..24), its question and board settings as the current ones; the decimals and the operation
// sign only where the task has them.
void take_task(TaskRecord& record, int task_index, const Task& task);
// The steps of one task of the current level and difficulty before its board: generate_task,
// the stored time limit, the task into the record, its question printed (in its level's font)
// and its figure drawn, its options built. Uses game.task_index. Gives the task, or nothing for
// a variant that no level source knows, where no step runs.
std::optional<Task> set_up_task(Program& program, int variant);
// set_up_task, then draw_answer_board and the question read aloud.
std::optional<Task> prepare_task(Program& program, int variant);
// The rest of the task prepare_task gave: the answer input(s) and the solution line.
void answer_task(Program& program, const Task& task);

// The share of right answers that the running grade and the avatar show: right answers / N,
// 0 for N below 1.
double share_of_right_answers(const Program& program);
// The running grade as the grade area shows it after a task, without blanks around it ("1",
// "2 +", "3"): the text drawn last for the share of right answers; "" where the area shows none
// (below 0.6, and in games of up to five tasks).
std::string shown_grade(int task_count, double share);

} // namespace kubolux
