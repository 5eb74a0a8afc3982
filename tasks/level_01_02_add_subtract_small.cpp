// Levels 1 and 2: adding and subtracting small numbers, with counting dots at level 1.
//
// Variants: task rows, those of 1101 to 1202 in tables whose runners add the counting dots as the
// task's figure; 2204, which picks its template by its numbers, as a routine.
#include "figures/counting_dots.h"
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

using namespace terms;

constexpr Ordering ordered = Ordering::a_at_least_b;

constexpr const char* sum = "\n\n\n %d   +   %d  = ??    ";
constexpr const char* difference = "\n\n\n %d   -   %d  = ??    ";
constexpr const char* plus_plus = "\n\n\n %d  +  %d  +  %d = ?? ";
constexpr const char* plus_minus = "\n\n\n %d  +  %d  -  %d = ?? ";
constexpr const char* minus_minus = "\n\n\n %d  -  %d  -  %d = ?? ";
constexpr const char* half_of = "\n\n\n Die Hälfte von %d = ??     ";

// clang-format off
// Level 1, difficulty 1: b + a, shown as b blue dots and, after a gap, a cyan ones. In 1102 a
// can be 0.
constexpr TaskRow sums_with_dots[] = {
    {1101, sum, {{{3, 1}, {3, 1}}}, {}, {b, a}, a_plus_b},
    {1102, sum, {{{4, 0}, {3, 1}}}, {}, {b, a}, a_plus_b},
    {1103, sum, {{{5, 1}, {5, 1}}}, {}, {b, a}, a_plus_b},
};

// Level 1, difficulty 2: a − b, shown as a blue dots with b orange ones in the row below.
constexpr TaskRow differences_with_dots[] = {
    {1201, difference, {{{4, 3}, {3, 1}}}, ordered, {a, b}, a_minus_b},
    {1202, difference, {{{5, 6}, {6, 1}}}, ordered, {a, b}, a_minus_b},
};

constexpr TaskRow rows[] = {
    // Level 1, difficulty 2: addition and subtraction up to ten; b never exceeds a in 1204.
    {1203, sum, {{{10, 1}, {10, 1}}}, ordered, {a, b}, a_plus_b},
    {1204, difference, {{{4, 7}, {7, 1}}}, {}, {a, b}, a_minus_b},

    // Level 1, difficulty 3: three numbers, doubles and halves.
    {1301, plus_plus, {{{3, 1}, {3, 1}, {3, 1}}}, {}, {a, b, c}, a_plus_b_plus_c},
    {1302, plus_plus, {{{3, 3}, {3, 0}, {3, 1}}}, {}, {a, b, c}, a_plus_b_plus_c},
    {1303, plus_minus, {{{3, 4}, {3, 1}, {5, 0}}}, {}, {a, b, c}, a_plus_b_minus_c},
    {1304, plus_minus, {{{3, 2}, {3, 2}, {3, 1}}}, {}, {a, b, c}, a_plus_b_minus_c},
    {1305, minus_minus, {{{4, 7}, {3, 1}, {5, 0}}}, {}, {a, b, c}, a_minus_b_minus_c},
    {1306, "\n\n\n Das Doppelte von %d = ??     ", {{{5, 1}}}, {}, {a}, a_times<2>},
    {1307, half_of, {{{5, 1}}}, {}, {a_times<2>}, a},

    // Level 2, difficulty 1: addition, b printed first.
    {2101, sum, {{{5, 1}, {5, 1}}}, {}, {b, a}, a_plus_b},
    {2102, sum, {{{10, 1}, {10, 1}}}, {}, {b, a}, a_plus_b},
    {2103, sum, {{{10, 5}, {10, 5}}}, {}, {b, a}, a_plus_b},

    // Level 2, difficulty 2: subtraction.
    {2201, difference, {{{10, 1}, {10, 1}}}, ordered, {a, b}, a_minus_b},
    {2202, difference, {{{5, 15}, {15, 5}}}, ordered, {a, b}, a_minus_b},
    {2203, difference, {{{10, 20}, {25, 5}}}, ordered, {a, b}, a_minus_b},

    // Level 2, difficulty 3: three numbers, dividing by two, halves.
    {2301, plus_plus, {{{5, 1}, {8, 0}, {7, 1}}}, {}, {a, b, c}, a_plus_b_plus_c},
    {2302, plus_plus, {{{6, 3}, {12, 0}, {5, 6}}}, {}, {a, b, c}, a_plus_b_plus_c},
    {2303, plus_minus, {{{3, 7}, {3, 7}, {11, 1}}}, {}, {a, b, c}, a_plus_b_minus_c},
    {2304, plus_minus, {{{9, 7}, {9, 7}, {12, 0}}}, {}, {a, b, c}, a_plus_b_minus_c},
    {2305, minus_minus, {{{11, 20}, {6, 5}, {6, 5}}}, {}, {a, b, c}, a_minus_b_minus_c},
    {2306, "\n\n\n %d  : 2 = ??     ", {{{15, 1}}}, {}, {a_times<2>}, a},
    {2307, half_of, {{{15, 1}}}, {}, {a_times<2>}, a},
};
// clang-format on

// The dots are the figure of the task, from the numbers its question printed.
void run_sum_with_dots(const TaskRow& row, TaskContext& t) {
    const Numbers n = run_task_row(row, t);
    draw_counting_dots(t.figure(), n.b, n.a, DotLayout::continued_row);
}

void run_difference_with_dots(const TaskRow& row, TaskContext& t) {
    const Numbers n = run_task_row(row, t);
    draw_counting_dots(t.figure(), n.a, n.b, DotLayout::second_row);
}

// 2204: a second number larger than the first turns the subtraction into an addition.
void subtract_or_add(TaskContext& t) {
    const int a = t.r(30) + 1;
    const int b = t.r(30) + 1;
    if (b <= a) {
        t.ask(difference, {a, b});
        t.answer(a - b);
    } else {
        t.ask(sum, {a, b});
        t.answer(a + b);
    }
}

constexpr Routine routines[] = {
    {2204, subtract_or_add},
};

// clang-format off
constexpr const char* level_one_font = "Courier New,points=20,bold";

constexpr LevelRows levels[] = {
    {1, 1, {{{.font = level_one_font, .options = near_sorted},
             {.font = level_one_font, .options = near_shuffled},
             {.font = level_one_font, .options = near_shuffled}}},
     time_limits(10, 10, 10)},
    {2, 1, {{{.options = near_sorted}, {.options = near_shuffled}, {.options = near_shuffled}}},
     time_limits(15, 10, 15)},
};
// clang-format on

constexpr VariantTable variants[] = {
    variant_table<run_sum_with_dots>(sums_with_dots),
    variant_table<run_difference_with_dots>(differences_with_dots),
    variant_table<run_task_row>(rows),
    variant_table<run_routine>(routines),
};

} // namespace

LevelSource level_01_02_source() { return {levels, variants}; }

} // namespace kubolux
