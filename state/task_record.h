// The task record: what the generator writes for each task of a game, and the settings of the
// current task's answer board: the board kind, the answer mode and the operation sign.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace kubolux {

inline constexpr int max_tasks = 24;
inline constexpr int no_second_answer = -1000000;

// Whether a number is a task index, 1..24, that selects an entry of the per-task arrays.
constexpr bool is_task_index(int index) { return index >= 1 && index <= max_tasks; }

// Which board shows the options. Every board but the number board answers with the number of
// the box the child picks (1 from the left).
enum class BoardKind {
    numbers = 0,          // the options, laid out by the answer mode
    comparison = 2,       // "<", "=", ">"
    operators = 3,        // "+", "-", "*", ":", in the order of Operation
    plane_figures = 4,    // square, rectangle, triangle, trapezoid, kite, rhombus
    solids = 5,           // cuboid, tetrahedron, octahedron, pyramid, cone, cylinder
    angles_and_lines = 6, // three angles, three arrangements of lines
};

constexpr bool is_figure_board(BoardKind kind) {
    return kind == BoardKind::plane_figures || kind == BoardKind::solids ||
           kind == BoardKind::angles_and_lines;
}

// How the options of the number board are built, drawn and read.
enum class AnswerMode {
    one_number = 0,        // one row of integer options
    two_numbers = 1,       // two rows; the child picks one number from each
    decimal = 4,           // one row of wide boxes with decimal options
    level_ten_decimal = 5, // as decimal; level 10's case rows set it
    count = 6,             // the numbers 1 to the option count, in blue
};

constexpr bool has_decimal_options(AnswerMode mode) {
    return mode == AnswerMode::decimal || mode == AnswerMode::level_ten_decimal;
}

// How a two-number task combines the pair the child picks. The operator board shows the signs
// in this order, so the box of a sign is its value.
enum class Operation { plus = 1, minus = 2, times = 3, divided = 4 };

struct TaskRecord {
    // Indexed by the task index 1..24; entry 0 is unused.
    std::array<int, max_tasks + 1> correct_answer{};
    std::array<int, max_tasks + 1> second_answer{};
    std::array<int, max_tasks + 1> target_result{};
    std::array<double, max_tasks + 1> decimal_answer{};

    // Settings of the current task.
    AnswerMode answer_mode = AnswerMode::one_number;
    BoardKind board_kind = BoardKind::numbers;
    int option_count = 6;
    // Set by the two-number tasks and kept until the next one sets it; none before the first.
    std::optional<Operation> operation_sign;
    int decimals = 0;
    // What the current task printed into the terminal, and on a figure board the box that shows
    // figure 1 (the others follow it).
    std::string question;
    int first_figure_box = 1;

    // Operand 1..6: working fields that figures which choose their own sizes report in.
    std::array<int, 7> operand{};
};

} // namespace kubolux
