// The task record: what the generator writes for each task of a game, and the settings of the
// current task's answer board.
#pragma once

#include <array>

namespace kubolux {

inline constexpr int max_tasks = 24;
inline constexpr int no_second_answer = -1000000;

// Whether a number is a task index, 1..24, that selects an entry of the per-task arrays.
constexpr bool is_task_index(int index) { return index >= 1 && index <= max_tasks; }

struct TaskRecord {
    // Indexed by the task index 1..24; entry 0 is unused.
    std::array<int, max_tasks + 1> correct_answer{};
    std::array<int, max_tasks + 1> second_answer{};
    std::array<int, max_tasks + 1> target_result{};
    std::array<double, max_tasks + 1> decimal_answer{};

    // Settings of the current task.
    int answer_mode = 0;
    int board_kind = 0;
    int option_count = 6;
    int operation_sign = 0;
    int decimals = 0;

    // Operand 1..6: working fields that figures which choose their own sizes report in.
    std::array<int, 7> operand{};
};

} // namespace kubolux
