// The record of the game that runs: the game as it starts and each task as it ends, as the child
// saw them, handed on to program.results (game by game, task by task, so that a closed window
// loses at most the task in hand).
#pragma once

#include <string>

namespace kubolux {

struct Program;

// When a game starts, its counters reset: the date and time, the child's name, level,
// difficulty and tasks set.
void record_game_start(Program& program);
// When the current task has ended: the task (right, wrong or skipped, by the counters since the
// last record) with what it asked, its right answer and the answer given, and the game's totals,
// grade, time and ending as they stand after it. A task left unanswered by a closed window is
// not recorded, one answered before the close is. What the record says of its writes (that it
// stopped for now, that it works again) goes into the terminal.
void record_task_end(Program& program, int variant, int seconds);

// The current task's right answer as the board or the solution line shows it, and the answer
// the answer input took, as the picked box showed it: a number, a decimal as its box prints it,
// a sign, a figure's name, the two numbers of a pair "7 ; 2"; "neben den Kästchen" for a click
// beside the last box.
std::string right_answer_text(const Program& program);
std::string given_answer_text(const Program& program);

} // namespace kubolux
