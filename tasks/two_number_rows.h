// Two-number variants as rows of data: the question prints a result, the child picks one number
// from each of two rows, and any pair that gives the result by the row's operation is right.
#pragma once

#include "tasks/level_source.h"
#include "tasks/task_rows.h"

namespace kubolux {

class TaskContext;

struct TwoNumberRow {
    int code = 0;
    const char* question = nullptr;
    std::array<Range, 2> draws{}; // a, then b
    Ordering ordering = Ordering::none;
    Operation operation = Operation::plus;
    // The pair the task is built from: the correct answer (top row) and the second answer
    // (bottom row).
    Term first = nullptr;
    Term second = nullptr;
    // What the pair gives; the one value the question prints.
    Term target = nullptr;
};

// The options of a two-number task: near, distinct and sorted in the top row, then the same
// around the second answer in the bottom row, with an offset of its own.
inline constexpr OptionRecipe near_sorted_two_lists{OptionBuilder::near, OptionOrder::sort, true};

// Draws the row's numbers, orders them, asks for the target and stores the pair, the target,
// the operation sign and the answer mode of two numbers.
void run_two_number_row(const TwoNumberRow& row, TaskContext& context);

} // namespace kubolux
