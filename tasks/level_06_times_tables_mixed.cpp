// Level 6: the full times tables up to 10 × 10, halves and doubles, factors, and expressions with
// two operations (multiplication before addition and subtraction); every division is built
// backwards from a product.
//
// Variants: task rows.
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

using namespace terms;

// a and b both drawn as r(n) + offset.
constexpr std::array<Range, 4> both(int n, int offset = 1) { return {{{n, offset}, {n, offset}}}; }

constexpr std::array<Range, 4> F10 = both(10);

constexpr const char* times = "\n\n\n %d   *   %d  = ??  ";
constexpr const char* divided = "\n\n\n %d   :   %d  = ?? ";
constexpr const char* missing_divisor = "\n\n\n %d   :   ??  = %d ";
constexpr const char* plus_minus = "\n\n\n  %d + %d - %d = ??  ";

FormatValue a_times_b_plus_c(const Numbers& n) { return n.a * n.b + n.c; }
FormatValue a_plus_b_times_c(const Numbers& n) { return n.a + n.b * n.c; }
FormatValue a_times_b_minus_c(const Numbers& n) { return n.a * n.b - n.c; }

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: repeated sums, products, halves and doubles, factors. In 6110 b is the
    // factor (2 to 5) by which the first number is larger; 6111 multiplies 0 to 10 by 0 to 10.
    {6101, "\n\n\n %d  +  %d  +  %d = ?? ", {{{33, 1}}}, {}, {a, a, a}, a_times<3>},
    {6102, times, both(7), {}, {a, b}, a_times_b},
    {6103, times, both(8), {}, {a, b}, a_times_b},
    {6104, times, both(9), {}, {a, b}, a_times_b},
    {6105, times, F10, {}, {a, b}, a_times_b},
    {6106, "\n\n\n %d  +  %d  +  %d  +  %d = ?? ", {{{25, 1}}}, {}, {a, a, a, a}, a_times<4>},
    {6107, "\n\n\n %d  +  %d  +  %d  +  %d  +  %d = ?? ", {{{20, 1}}}, {}, {a, a, a, a, a},
     a_times<5>},
    {6108, "\n\n\n %d ist die Hälfte von ?? ", {{{50, 1}}}, {}, {a}, a_times<2>},
    {6109, "\n\n\n %d ist das Doppelte von ?? ", {{{50, 1}}}, {}, {a_times<2>}, a},
    {6110, "\n\n\n Wie viel mal größer ist  %d  als  %d?", {{{20, 1}, {4, 2}}}, {},
     {a_times_b, a}, b},
    {6111, "\n\n\n Multipliziere %d mit %d; Ergebnis = ?", both(11, 0), {}, {a, b},
     a_times_b},

    // Difficulty 2: quotients; 6208 asks which part a is of a × b.
    {6201, divided, both(7), {}, {a_times_b, b}, a},
    {6202, divided, both(8), {}, {a_times_b, b}, a},
    {6203, divided, both(9), {}, {a_times_b, b}, a},
    {6204, divided, F10, {}, {a_times_b, b}, a},
    {6205, divided, both(6, 5), {}, {a_times_b, b}, a},
    {6206, "\n\n\n Teile %d durch %d; Ergebnis = ?", F10, {}, {a_times_b, b}, a},
    {6207, "\n\n\n Dividiere %d durch %d; Ergebnis = ?", F10, {}, {a_times_b, b}, a},
    {6208, "\n\n\n Der wievielte Teil ist %d von %d; Ergebnis = ?", F10, {}, {a, a_times_b}, b},

    // Difficulty 3: two operations, the missing divisor (the quotient printed is a), products.
    // The ranges keep every answer at 0 or above.
    {6301, plus_minus, {{{6, 5}, {6, 5}, {5, 1}}}, {}, {a, b, c}, a_plus_b_minus_c},
    {6302, plus_minus, {{{11, 5}, {11, 5}, {10, 1}}}, {}, {a, b, c}, a_plus_b_minus_c},
    {6303, "\n\n\n %d * %d + %d = ??   ", {{{5, 2}, {5, 2}, {13, 2}}}, {}, {a, b, c},
     a_times_b_plus_c},
    {6304, "\n\n\n %d + %d * %d = ??   ", {{{13, 2}, {5, 2}, {5, 2}}}, {}, {a, b, c},
     a_plus_b_times_c},
    {6305, "\n\n\n %d * %d - %d = ??   ", {{{6, 4}, {6, 4}, {15, 2}}}, {}, {a, b, c},
     a_times_b_minus_c},
    {6306, missing_divisor, F10, {}, {a_times_b, a}, b},
    {6307, missing_divisor, both(5, 5), {}, {a_times_b, a}, b},
    {6308, times, F10, {}, {a, b}, a_times_b},
    {6309, times, both(5, 6), {}, {a, b}, a_times_b},
    {6310, "\n\n\n Multipliziere %d mit %d und addiere %d. \n Ergebnis = ?",
     {{{10, 1}, {10, 1}, {9, 2}}}, {}, {a, b, c}, a_times_b_plus_c},
    {6311, "\n\n\n Multipliziere %d mit %d und subtrahiere %d. \n Ergebnis = ?",
     {{{4, 5}, {4, 5}, {11, 2}}}, {}, {a, b, c}, a_times_b_minus_c},
};

constexpr LevelRows levels[] = {
    {6, 2, {{{.options = near_sorted}, {.options = near_sorted}, {.options = near_sorted}}},
     time_limits(10, 10, 15)},
};
// clang-format on

constexpr VariantTable variants[] = {variant_table<run_task_row>(rows)};

} // namespace

LevelSource level_06_source() { return {levels, variants}; }

} // namespace kubolux
