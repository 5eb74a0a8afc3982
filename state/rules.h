// The rules a game plays by: each number beside the sentence of the game's behaviour it sets, and
// the decisions made from them, as functions of plain values.
#pragma once

#include "state/results.h"

namespace kubolux {

// ---- What the status panel shows after a task ------------------------------------------------

// The running grade ("Note") shows in games of six tasks or more; a shorter game shows none.
inline constexpr int grade_shown_from_tasks = 6;
// The avatar shows in games of twelve tasks or more, with the sound on.
inline constexpr int avatar_shown_from_tasks = 12;
// The bars of right and wrong answers and of the progress show in games of two tasks or more.
inline constexpr int bars_shown_from_tasks = 2;

constexpr bool shows_running_grade(int task_count) { return task_count >= grade_shown_from_tasks; }
constexpr bool shows_avatar(int task_count) { return task_count >= avatar_shown_from_tasks; }
constexpr bool shows_bars(int task_count) { return task_count >= bars_shown_from_tasks; }

// ---- Before each task ------------------------------------------------------------------------

// (tasks − wrong answers) / tasks, the share of the game still free of errors; 0 for a game
// without tasks.
constexpr double error_free_ratio(int task_count, int wrong_answers) {
    return task_count == 0
               ? 0.0
               : static_cast<double>(task_count - wrong_answers) / static_cast<double>(task_count);
}

// A game is over before the next task once at most half of its tasks can still be free of
// errors: half of them answered wrong. The check comes before every task, the first included,
// and none after the last, so a wrong last answer never ends a game as GAME OVER.
inline constexpr double game_over_at_most = 0.5;

constexpr bool is_game_over(double error_free_ratio) {
    return error_free_ratio <= game_over_at_most;
}

// The keep-it-up sound cheers a good game on in its stretch before the end: before task i when
// more than nine tenths of the game is still free of errors, i is among the last five tasks but
// not the first five, and at least three tasks (i itself among them) remain, so never before the
// last two. A game of twelve hears it before tasks 8 and 9; a game shorter than nine never.
inline constexpr double keep_it_up_above = 0.9;
inline constexpr int keep_it_up_within_last_tasks = 5;
inline constexpr int keep_it_up_after_first_tasks = 5;
inline constexpr int keep_it_up_stops_before_last_tasks = 2;

constexpr bool plays_keep_it_up(double error_free_ratio, int task_index, int task_count) {
    return error_free_ratio > keep_it_up_above &&
           task_index > task_count - keep_it_up_within_last_tasks &&
           task_index > keep_it_up_after_first_tasks &&
           task_index < task_count - keep_it_up_stops_before_last_tasks;
}

// ---- The end of a game -----------------------------------------------------------------------

// A champion's game asked every task, answered every one right and reached task 20 (a game of
// 19 tasks or more); it ends with the trophy (with the sound on).
inline constexpr int champion_from_task_index = 20;

// task_index is where the game stopped: task_count + 1 after its last task.
constexpr bool is_champions_game(int task_count, int right_answers, int wrong_answers,
                                 int task_index) {
    return wrong_answers == 0 && right_answers == task_count && task_index == task_count + 1 &&
           task_index >= champion_from_task_index;
}

// A game below the champion's length is done ("geschafft", with the sound on) when more than
// half of its tasks were answered right; a skipped task counts neither way, so a game mostly
// skipped ends quietly.
inline constexpr double level_done_above = 0.5;

constexpr bool is_level_done(double share_of_right_answers, int task_index) {
    return share_of_right_answers > level_done_above && task_index < champion_from_task_index;
}

// right answers / tasks, the share the running grade and the avatar show; 0 for a game without
// tasks.
constexpr double share_of_right_answers(int task_count, int right_answers) {
    return task_count < 1 ? 0.0 : static_cast<double>(right_answers) / task_count;
}

// How a game stands after task task_index as its record keeps it: finished with its last task,
// over when the check before the next task ends it, else cut short should nothing follow (the
// window closed).
constexpr GameEnding ending_after_task(int task_count, int task_index, int wrong_answers) {
    if (task_index >= task_count)
        return GameEnding::finished;
    if (is_game_over(error_free_ratio(task_count, wrong_answers)))
        return GameEnding::game_over;
    return GameEnding::cut_short;
}

// A game of twenty tasks or more opens with the big game's fanfare, a champion's chance.
inline constexpr int fanfare_from_tasks = 20;

constexpr bool opens_with_fanfare(int task_count) { return task_count >= fanfare_from_tasks; }

// ---- Waits -----------------------------------------------------------------------------------

// A game whose selection leaves no task to ask holds its message this long before it ends.
inline constexpr double selection_error_seconds = 3.5;
// After a wrong answer the child has this long to read the solution before the game goes on.
inline constexpr double wrong_answer_reading_seconds = 4;
// The big game's fanfare plays this long before the game's first picture.
inline constexpr double fanfare_seconds = 4;

// ---- The answer options ----------------------------------------------------------------------

// Every task offers six boxes unless its level says otherwise.
inline constexpr int preset_option_count = 6;
// Where two options are equal, the later one moves up to this far from the answer's side of
// zero (a random step of 1..12), the second list of a two-number board up to twice as far.
inline constexpr int distinct_step_most = 12;
inline constexpr int second_list_distinct_step_most = 24;

} // namespace kubolux
