// The answer options: builders that fill slots 2..n of the option lists of the current task
// around the correct answer in slot 1, make them distinct, shuffle or sort them.
#pragma once

namespace kubolux {

struct GameState;
struct OptionLists;
struct Program;
struct RandomSource;
struct Task;
struct TaskRecord;

// What the builders work on: the current task (game.task_index) with its answers, option count
// and decimals in the record, its option lists, the option offset in the game state, and the
// random source the builders draw from.
struct OptionWork {
    RandomSource& random;
    TaskRecord& record;
    OptionLists& options;
    GameState& game;
};

// The work of the program's current task.
OptionWork option_work(Program& program);

// The options of a task, as its recipe names them: the offset and slot 1, the builder, the
// distinct step, the level's own step, the order, and the second list of a two-number task.
// Nothing without a builder.
void build_options(OptionWork work, const Task& task);

// The builders that place options on both sides of the answer (near, digit, tenfold, scaled)
// mirror a value that falls on the other side of zero than the answer, and the distinct steps move
// away from zero: an amount's options are never negative, a negative answer's never positive.

// Draws the option offset O = (random mod 2n) − n and copies the correct answer into slot 1.
void start_options(OptionWork work);
// The same for the second option list of a two-number task (a fresh offset, the second answer).
void start_second_options(OptionWork work);
// The same for the decimal option list (the decimal answer into slot 1).
void start_decimal_options(OptionWork work);

void build_near_options(OptionWork work);
void build_upward_options(OptionWork work);
void build_count_options(OptionWork work);
void build_near_second_options(OptionWork work);
// The decimal builders and the decimal distinct step take two values as equal when they print
// alike with the task's number of decimals (shown_alike in game/answer_board.h).
void build_near_decimal_options(OptionWork work);
void build_digit_options(OptionWork work);
void build_tenfold_options(OptionWork work);
void build_scaled_decimal_options(OptionWork work);
void make_options_distinct(OptionWork work);
void make_second_options_distinct(OptionWork work);
void make_decimal_options_distinct(OptionWork work);
void shuffle_options(OptionWork work);
void shuffle_decimal_options(OptionWork work);
void sort_options(OptionWork work);
void sort_second_options(OptionWork work);

// How many passes the distinct step makes at most: the smallest p with 1 + p·count > 100
// (17 for six options); a count below 1 is taken as 1.
int distinct_pass_limit(int count);
// The step between the distractors of build_scaled_decimal_options: 1 for an answer up to 10,
// 5 up to 500, 10 up to 5000, 100 up to 50000, 500 up to 500000, 1000 above.
double scaled_option_step(double decimal);

} // namespace kubolux
