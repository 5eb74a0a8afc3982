// The task record: what the game keeps of each task's value (tasks/task.h) for its answers, and
// the settings of the current task's answer board: the board kind, the answer mode, the
// operation sign and the equation of a missing sign.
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

// The complete equation of a missing-sign task: left ? right = result.
struct SignEquation {
    int left = 0;
    int right = 0;
    int result = 0;
};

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
    // Set by the missing-sign tasks of the operator board, so that every sign that makes the
    // equation true counts; none for every other task.
    std::optional<SignEquation> sign_equation;
    int decimals = 0;
    // The question as the terminal shows it; what is read aloud.
    std::string question;
    // Figure boards: the box (1..6) that shows figure 1, drawn with the board.
    int first_figure_box = 1;
};

} // namespace kubolux
