// Level 5: adding and subtracting two numbers below 120: sums and differences, the missing second
// number, and both mixed, each difficulty ending with questions in words.
//
// Variants: task rows.
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

using namespace terms;

// The pairs of ranges of a and b. In M90 and M100 a is always the larger number.
constexpr std::array<Range, 4> P25 = {{{25, 1}, {25, 1}}};
constexpr std::array<Range, 4> P50 = {{{50, 1}, {50, 1}}};
constexpr std::array<Range, 4> P60 = {{{60, 1}, {60, 1}}};
constexpr std::array<Range, 4> P50s = {{{10, 50}, {10, 50}}};
constexpr std::array<Range, 4> P90 = {{{10, 90}, {20, 1}}};
constexpr std::array<Range, 4> P90r = {{{20, 1}, {10, 90}}};
constexpr std::array<Range, 4> M90 = {{{30, 90}, {20, 1}}};
constexpr std::array<Range, 4> M100 = {{{20, 100}, {10, 90}}};
constexpr std::array<Range, 4> P70 = {{{50, 70}, {50, 70}}};

constexpr Ordering ordered = Ordering::a_at_least_b;

constexpr const char* sum = "\n\n\n %d   +   %d  = ??    ";
constexpr const char* difference = "\n\n\n %d   -   %d  = ??    ";
constexpr const char* missing_addend = "\n\n\n %d   +  ??  = %d    ";
constexpr const char* missing_subtrahend = "\n\n\n %d   -   ??  = %d    ";
// As missing_subtrahend with one blank fewer after the minus sign.
constexpr const char* missing_subtrahend_close = "\n\n\n %d   -  ??  = %d    ";

constexpr const char* which_to_add =
    "\n\n\n Welche Zahl muss ich zu %d addieren, \n um  %d zu erhalten? ";
constexpr const char* which_to_subtract =
    "\n\n\n Welche Zahl muss ich von %d subtrahieren, \n um  %d zu erhalten?";

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: sums (b printed first) and differences.
    {5101, sum, P25, {}, {b, a}, a_plus_b},
    {5102, sum, P50, {}, {b, a}, a_plus_b},
    {5103, sum, P60, {}, {b, a}, a_plus_b},
    {5104, sum, P50s, {}, {b, a}, a_plus_b},
    {5105, sum, P90, {}, {b, a}, a_plus_b},
    {5106, sum, P90r, {}, {b, a}, a_plus_b},
    {5107, difference, P25, ordered, {a, b}, a_minus_b},
    {5108, difference, P50, ordered, {a, b}, a_minus_b},
    {5109, difference, P60, ordered, {a, b}, a_minus_b},
    {5110, difference, P50s, ordered, {a, b}, a_minus_b},
    {5111, difference, M90, {}, {a, b}, a_minus_b},
    {5112, difference, M100, {}, {a, b}, a_minus_b},
    {5113, "\n\n\n Addiere %d und %d. Ergebnis = ?? ", P60, ordered, {a, b}, a_plus_b},
    {5114, "\n\n\n Subtrahiere %d von %d. Ergebnis = ?? ", P70, ordered, {b, a}, a_minus_b},

    // Difficulty 2: the missing second number.
    {5201, missing_addend, P25, {}, {a, a_plus_b}, b},
    {5202, missing_addend, P50, {}, {a, a_plus_b}, b},
    {5203, missing_addend, P60, {}, {a, a_plus_b}, b},
    {5204, missing_addend, P50s, {}, {a, a_plus_b}, b},
    {5205, missing_addend, P90, {}, {a, a_plus_b}, b},
    {5206, missing_addend, P90r, {}, {a, a_plus_b}, b},
    {5207, missing_subtrahend_close, P25, ordered, {a, a_minus_b}, b},
    {5208, missing_subtrahend, P50, ordered, {a, a_minus_b}, b},
    {5209, missing_subtrahend, P60, ordered, {a, a_minus_b}, b},
    {5210, missing_subtrahend, P50s, ordered, {a, a_minus_b}, b},
    {5211, missing_subtrahend, M90, {}, {a, a_minus_b}, b},
    {5212, missing_subtrahend, M100, {}, {a, a_minus_b}, b},
    {5213, which_to_add, P60, ordered, {a, a_plus_b}, b},
    {5214, which_to_subtract, P70, ordered, {a, a_minus_b}, b},

    // Difficulty 3: mixed; the texts in words carry a blank before the full stop.
    {5301, sum, P60, {}, {b, a}, a_plus_b},
    {5302, sum, P50s, {}, {b, a}, a_plus_b},
    {5303, difference, P50s, ordered, {a, b}, a_minus_b},
    {5304, difference, M90, {}, {a, b}, a_minus_b},
    {5305, missing_addend, P90, {}, {a, a_plus_b}, b},
    {5306, missing_addend, P90r, {}, {a, a_plus_b}, b},
    {5307, missing_subtrahend, M90, {}, {a, a_minus_b}, b},
    {5308, missing_subtrahend, M100, {}, {a, a_minus_b}, b},
    {5309, "\n\n\n Addiere %d und %d. Ergebnis = ?? ", P60, ordered, {a, b}, a_plus_b},
    {5310, "\n\n\n Subtrahiere %d von %d. Ergebnis = ?? ", P70, ordered, {b, a}, a_minus_b},
    {5311, which_to_add, P60, ordered, {a, a_plus_b}, b},
    {5312, which_to_subtract, P70, ordered, {a, a_minus_b}, b},
    {5313, "\n\n\n Zu welcher Zahl muss ich  %d addieren, \n um  %d zu erhalten? ", P60, ordered,
     {a, a_plus_b}, b},
    {5314, "\n\n\n Von welcher Zahl muss ich %d subtrahieren, \n um  %d zu erhalten?", P70, ordered,
     {b, a_minus_b}, a},
};

// Difficulties 1 and 2 print no solution line after the answer.
constexpr LevelRows levels[] = {
    {5, 2, {{{.options = near_sorted, .solution = SolutionLine::none},
             {.options = near_sorted, .solution = SolutionLine::none},
             {.options = near_sorted}}},
     time_limits(10, 15, 15)},
};
// clang-format on

constexpr VariantTable variants[] = {variant_table<run_task_row>(rows)};

} // namespace

LevelSource level_05_source() { return {levels, variants}; }

} // namespace kubolux
