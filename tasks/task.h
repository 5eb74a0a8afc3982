// A task as a value: what the generator makes of one task code and the random source, without
// printing or drawing anything. The game loop prints its question, draws its figure and sets its
// board up from it; the task selection editor's samples, kubolux-tasks and the benchmarks read it.
#pragma once

#include "figures/line_list.h"
#include "state/rules.h"
#include "state/task_record.h"
#include "tasks/level_source.h"

#include <optional>
#include <string>

namespace kubolux {

struct Task {
    int code = 0;
    // The question as the terminal shows it ("\n\n\n  7 + ?? = 12 ").
    std::string question;

    // The right answers. The correct answer is the box to click on the sign boards, the number
    // of the named figure on the figure boards (the board turns it into its box).
    int correct_answer = 0;
    int second_answer = no_second_answer;
    int target_result = 0;
    double decimal_answer = 0.0;
    // The decimals the decimal options show; none for a task without a decimal answer, which
    // leaves the decimals of the task before.
    std::optional<int> decimals;

    // The board: its kind, how its options are laid out and how many there are.
    BoardKind board_kind = BoardKind::numbers;
    AnswerMode answer_mode = AnswerMode::one_number;
    int option_count = preset_option_count;
    // Set by the two-number tasks; none leaves the sign of the task before.
    std::optional<Operation> operation_sign;
    // Set by the missing-sign tasks of the operator board, so that every sign that makes the
    // equation true counts.
    std::optional<SignEquation> sign_equation;
    // The options' settings, from the level's case row: the font of the question (nullptr: the
    // current one), how the options are built, how the answer is read and which solution line
    // follows it.
    const char* font = nullptr;
    OptionRecipe options;
    AnswerInput input = AnswerInput::number;
    SolutionLine solution = SolutionLine::integer;
    // 12210: the divisor whose multiples no option but the answer may be; 0 for other tasks.
    int divisor = 0;

    // What the task shows in the main area before its board, in main-area pixels, in painting
    // order (counting dots, a solid, a diagram, each on its backing where it has one); empty
    // for most tasks.
    LineList figure;
};

} // namespace kubolux
