// Level 8: doubles, halves, quarters and thirds, comparing numbers, the four operations with
// multiples of five, ten and fifty, the missing operator and the two missing operands.
//
// Variants: task rows, the missing operators as missing-sign rows on the operator board; the two
// missing operands as two-number rows; the comparison 8105 as a routine.
#include "tasks/task_generator.h"
#include "tasks/two_number_rows.h"

#include "state/task_record.h"

#include <algorithm>

namespace kubolux {

namespace {

using namespace terms;

// The draws: a multiple of fifty from 50 to 500 is 50 × a with a from 1 to 10, and so on.
constexpr Range one_to_ten{10, 1};
constexpr std::array<Range, 4> fifties = {{one_to_ten, one_to_ten}};
// 5 × a with a from 1 to 6 and 10 × b with b from 1 to 3.
constexpr std::array<Range, 4> fives_and_tens = {{{6, 1}, {3, 1}}};

constexpr const char* missing_operator = "\n\n\n  %d ? %d = %d  ";
constexpr const char* pair_plus = "\n\n\n ??   +   ??  = %d   ";
constexpr const char* pair_minus = "\n\n\n ??   -   ??  = %d   ";

FormatValue fifty_a_plus_fifty_b(const Numbers& n) { return 50 * n.a + 50 * n.b; }
FormatValue fifty_a_minus_fifty_b(const Numbers& n) { return 50 * n.a - 50 * n.b; }

// The factors 5a and 10b, ordered: the larger one first.
int larger_factor(const Numbers& n) { return std::max(5 * n.a, 10 * n.b); }
int smaller_factor(const Numbers& n) { return std::min(5 * n.a, 10 * n.b); }
FormatValue larger(const Numbers& n) { return larger_factor(n); }
FormatValue smaller(const Numbers& n) { return smaller_factor(n); }
FormatValue product(const Numbers& n) { return larger_factor(n) * smaller_factor(n); }

// 8301 and 8302: the operands 10 × a + 50 and 10 × b + 50, from 60 to 150.
int operand_a(const Numbers& n) { return 10 * n.a + 50; }
int operand_b(const Numbers& n) { return 10 * n.b + 50; }
FormatValue first_operand(const Numbers& n) { return operand_a(n); }
FormatValue second_operand(const Numbers& n) { return operand_b(n); }
FormatValue operands_sum(const Numbers& n) { return operand_a(n) + operand_b(n); }
FormatValue operands_difference(const Numbers& n) { return operand_a(n) - operand_b(n); }

// 8303 to 8306.
FormatValue ten_a_plus_ten_b(const Numbers& n) { return 10 * n.a + 10 * n.b; }
FormatValue ten_a_minus_ten_b(const Numbers& n) { return 10 * n.a - 10 * n.b; }
FormatValue b_times_ten_a(const Numbers& n) { return n.b * (10 * n.a); }
FormatValue ten_a_times_b(const Numbers& n) { return 10 * n.a * n.b; }

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: the double of 50 × a, the half of 100 × a, a quarter of 100 × a and a
    // third of 30 × a.
    {8101, "\n\n\n Das Doppelte von %d  = ??  ", {{one_to_ten}}, {}, {a_times<50>}, a_times<100>},
    {8102, "\n\n\n Die Hälfte von %d  = ??  ", {{one_to_ten}}, {}, {a_times<100>}, a_times<50>},
    {8103, "\n\n\n Ein Viertel von %d  = ??  ", {{one_to_ten}}, {}, {a_times<100>}, a_times<25>},
    {8104, "\n\n\n Ein Drittel von %d  = ??  ", {{one_to_ten}}, {}, {a_times<30>}, a_times<10>},

    // Difficulty 2: the four operations.
    {8201, "\n\n\n  %d + %d = ??  ", fifties, {}, {a_times<50>, b_times<50>}, fifty_a_plus_fifty_b},
    {8202, "\n\n\n  %d - %d = ??  ", fifties, Ordering::a_at_least_b, {a_times<50>, b_times<50>}, fifty_a_minus_fifty_b},
    {8203, "\n\n\n  %d * %d = ??  ", fives_and_tens, {}, {larger, smaller}, product},
    {8204, "\n\n\n  %d : %d = ??  ", fives_and_tens, {}, {product, smaller}, larger},
};

// Difficulty 2: the missing operator of a complete equation, on the operator board.
constexpr TaskRow operator_rows[] = {
    {8205, missing_operator, fifties, {}, {a_times<50>, b_times<50>, fifty_a_plus_fifty_b}, plus_sign},
    {8206, missing_operator, fifties, Ordering::a_at_least_b, {a_times<50>, b_times<50>, fifty_a_minus_fifty_b}, minus_sign},
    {8207, missing_operator, fives_and_tens, {}, {larger, smaller, product}, times_sign},
    {8208, missing_operator, fives_and_tens, {}, {product, smaller, larger}, divided_sign},
};

// Difficulty 3: the two operands of a printed result. 8305 is built from the one-digit factor
// b and the multiple of ten 10 × a, 8306 from the dividend 10 × a × b and the divisor 10 × a.
constexpr TwoNumberRow pairs[] = {
    {8301, pair_plus, {one_to_ten, one_to_ten}, {}, Operation::plus, first_operand, second_operand, operands_sum},
    {8302, pair_minus, {one_to_ten, one_to_ten}, Ordering::a_at_least_b, Operation::minus, first_operand, second_operand, operands_difference},
    {8303, pair_plus, {{{50, 1}, {50, 1}}}, {}, Operation::plus, a_times<10>, b_times<10>, ten_a_plus_ten_b},
    {8304, pair_minus, {{{50, 1}, {50, 1}}}, Ordering::a_at_least_b, Operation::minus, a_times<10>, b_times<10>, ten_a_minus_ten_b},
    {8305, "\n\n\n ??   *   ??  = %d   ", {{{8, 1}, {9, 1}}}, {}, Operation::times, b, a_times<10>, b_times_ten_a},
    {8306, "\n\n\n ??   :   ??  = %d   ", {{{9, 1}, {9, 1}}}, {}, Operation::divided, ten_a_times_b, a_times<10>, b},
};
// clang-format on

// 8105: which sign stands between two numbers from 101 to 1099.
void compare_numbers(TaskContext& context) {
    const int a = context.r(999) + 101;
    const int b = context.r(999) + 101;
    context.ask("\n\n\n  %d  ??  %d  ", {a, b});
    context.answer(a < b ? 1 : a == b ? 2 : 3);
    context.task().option_count = 3;
    context.task().board_kind = BoardKind::comparison;
}

constexpr Routine routines[] = {
    {8105, compare_numbers},
};

// clang-format off
constexpr LevelRows levels[] = {
    {8, 3, {{
        {.options = {OptionBuilder::upward, OptionOrder::shuffle}},
        {.option_count_before = 6, .board_kind_before = BoardKind::numbers, .options = near_shuffled},
        {.board_kind_before = BoardKind::numbers,
         .options = near_sorted_two_lists,
         .input = AnswerInput::two_number, .solution = SolutionLine::two_numbers},
    }}, time_limits(10, 15, 10)},
};
// clang-format on

constexpr VariantTable variants[] = {
    variant_table<run_task_row>(rows),
    variant_table<run_missing_sign_row>(operator_rows),
    variant_table<run_two_number_row>(pairs),
    variant_table<run_routine>(routines),
};

} // namespace

LevelSource level_08_source() { return {levels, variants}; }

} // namespace kubolux
