// Level 4: multiplying and dividing in the small times tables, every division built backwards
// from a product.
//
// The model of a level source (tasks/level_source.h): the named ranges and templates, one task
// row a variant, the case rows, and the table of variants.
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

using namespace terms;

// The pairs of ranges of a and b.
constexpr std::array<Range, 4> F4 = {{{4, 1}, {4, 1}}};
constexpr std::array<Range, 4> F5 = {{{5, 1}, {5, 1}}};
constexpr std::array<Range, 4> F6 = {{{6, 1}, {6, 1}}};
constexpr std::array<Range, 4> F7 = {{{7, 1}, {7, 1}}};
constexpr std::array<Range, 4> F5x10 = {{{5, 1}, {10, 1}}};
constexpr std::array<Range, 4> F10x5 = {{{10, 1}, {5, 1}}};
constexpr std::array<Range, 4> one_to_ten = {{{10, 1}}};

constexpr const char* times = "\n\n\n %d   *   %d  = ??  ";
constexpr const char* divided = "\n\n\n %d   :   %d  = ?? ";
constexpr const char* missing_divisor = "\n\n\n %d   :   ??  = %d ";
constexpr const char* missing_dividend = "\n\n\n ??   :   %d  = %d ";

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: repeated sums and products.
    {4101, "\n\n\n %d  +  %d  +  %d = ?? ", one_to_ten, {}, {a, a, a}, a_times<3>},
    {4102, times, F4, {}, {a, b}, a_times_b},
    {4103, times, {{{5, 1}, {5, 5}}}, {}, {a, b}, a_times_b},
    {4104, times, F6, {}, {a, b}, a_times_b},
    {4105, times, F7, {}, {a, b}, a_times_b},
    {4106, times, F5x10, {}, {a, b}, a_times_b},
    {4107, times, F10x5, {}, {a, b}, a_times_b},
    {4108, "\n\n\n %d  +  %d  +  %d  +  %d = ?? ", one_to_ten, {}, {a, a, a, a}, a_times<4>},
    {4109, "\n\n\n %d  +  %d  +  %d  +  %d  +  %d = ?? ", one_to_ten, {}, {a, a, a, a, a}, a_times<5>},

    // Difficulty 2: quotients.
    {4201, divided, F4, {}, {a_times_b, b}, a},
    {4202, divided, F5, {}, {a_times_b, b}, a},
    {4203, divided, F6, {}, {a_times_b, b}, a},
    {4204, divided, F7, {}, {a_times_b, b}, a},
    {4205, divided, F5x10, {}, {a_times_b, b}, a},
    {4206, divided, F10x5, {}, {a_times_b, b}, a},

    // Difficulty 3: the missing divisor (the quotient printed is a), the missing dividend, and
    // a quotient in words.
    {4301, missing_divisor, F4, {}, {a_times_b, a}, b},
    {4302, missing_divisor, F5, {}, {a_times_b, a}, b},
    {4303, missing_divisor, F6, {}, {a_times_b, a}, b},
    {4304, missing_divisor, F7, {}, {a_times_b, a}, b},
    {4305, missing_divisor, F5x10, {}, {a_times_b, a}, b},
    {4306, missing_divisor, F10x5, {}, {a_times_b, a}, b},
    {4307, missing_dividend, F4, {}, {a, b}, a_times_b},
    {4308, missing_dividend, F5, {}, {a, b}, a_times_b},
    {4309, missing_dividend, F6, {}, {a, b}, a_times_b},
    {4310, missing_dividend, F7, {}, {a, b}, a_times_b},
    {4311, missing_dividend, F5x10, {}, {a, b}, a_times_b},
    {4312, missing_dividend, F10x5, {}, {a, b}, a_times_b},
    {4313, "\n\n\n Teile %d durch %d. Ergebnis = ?? ", F7, {}, {a_times_b, a}, b},
};

constexpr LevelRows levels[] = {
    {4, 2, {{{.options = near_shuffled}, {.options = near_shuffled}, {.options = near_sorted}}},
     time_limits(10, 10, 15)},
};
// clang-format on

constexpr VariantTable variants[] = {variant_table<run_task_row>(rows)};

} // namespace

LevelSource level_04_source() { return {levels, variants}; }

} // namespace kubolux
