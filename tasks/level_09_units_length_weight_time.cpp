// Level 9: units of length, weight and time; every answer is a decimal on the decimal board.
//
// Variants: task rows with decimal answers.
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

using namespace terms;

// The draws of a and b. A first value in half steps, h(n) = (r(n) + 1) × 0.5, is drawn into a
// as r(n) + 1 and halved by h below.
constexpr std::array<Range, 4> a10_b10 = {{{10, 1}, {10, 1}}};
constexpr std::array<Range, 4> h20_b10 = {{{20, 1}, {10, 1}}};
constexpr std::array<Range, 4> h40_b10 = {{{40, 1}, {10, 1}}};
constexpr std::array<Range, 4> h20_b40 = {{{20, 1}, {40, 1}}};
constexpr std::array<Range, 4> h40_b40 = {{{40, 1}, {40, 1}}};

constexpr const char* km_plus_m_in_km = "\n\n\n  %2.0fkm + %4.0fm = ?? km  ";
constexpr const char* kg_plus_g_in_kg = "\n\n\n  %2.0fkg + %4.0fg = ?? kg  ";

// ---- Terms: the values are doubles, computed in the order the catalogue writes them --------

double h(const Numbers& n) { return n.a * 0.5; }

FormatValue half_a(const Numbers& n) { return h(n); }
FormatValue b_x_1000(const Numbers& n) { return n.b * 1000.0; }
FormatValue b_x_500(const Numbers& n) { return n.b * 500.0; }
FormatValue b_x_5(const Numbers& n) { return n.b * 5.0; }

FormatValue a_plus_b_decimal(const Numbers& n) { return static_cast<double>(n.a) + n.b; }
FormatValue b_x_half_plus_a(const Numbers& n) { return n.b * 0.5 + n.a; }
FormatValue b_x_half_plus_h(const Numbers& n) { return n.b * 0.5 + h(n); }
FormatValue h_x_1000_plus_b_x_500(const Numbers& n) { return h(n) * 1000 + n.b * 500.0; }
FormatValue b_x_5_x_hundredth_plus_h(const Numbers& n) { return n.b * 5.0 * 0.01 + h(n); }
FormatValue h_x_100_plus_b_x_5(const Numbers& n) { return h(n) * 100 + n.b * 5.0; }
FormatValue b_x_5_x_tenth_plus_h(const Numbers& n) { return n.b * 5.0 * 0.1 + h(n); }
FormatValue h_x_10_plus_b_x_5(const Numbers& n) { return h(n) * 10 + n.b * 5.0; }
FormatValue h_x_10_plus_b_x_5_x_tenth(const Numbers& n) { return h(n) * 10 + n.b * 5.0 * 0.1; }
FormatValue h_x_tenth_plus_b_x_5_x_hundredth(const Numbers& n) {
    return h(n) * 0.1 + n.b * 5.0 * 0.01;
}

// The times: whole numbers, the answer stored as a double.
FormatValue sixty_a_plus_five_b(const Numbers& n) { return 60 * n.a + 5 * n.b; }

template <Term whole> FormatValue as_decimal(const Numbers& n) {
    return static_cast<double>(std::get<int>(whole(n)));
}

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: lengths; the second value is printed as a whole number.
    {9101, km_plus_m_in_km, a10_b10, {}, {a, b_x_1000}, a_plus_b_decimal, 3},
    {9102, km_plus_m_in_km, a10_b10, {}, {a, b_x_500}, b_x_half_plus_a, 3},
    {9103, "\n\n\n  %2.1fkm + %4.0fm = ?? km  ", h20_b10, {}, {half_a, b_x_500}, b_x_half_plus_h, 3},
    {9104, "\n\n\n  %2.3fkm + %4.0fm = ?? m  ", h40_b10, {}, {half_a, b_x_500},
     h_x_1000_plus_b_x_500, 0},
    {9105, "\n\n\n  %2.2fm + %4.0fcm = ?? m  ", {{{20, 1}, {100, 1}}}, {}, {half_a, b_x_5},
     b_x_5_x_hundredth_plus_h, 2},
    {9106, "\n\n\n  %2.2fm + %4.0fcm = ?? cm  ", h20_b40, {}, {half_a, b_x_5}, h_x_100_plus_b_x_5, 0},
    {9107, "\n\n\n  %2.1fm + %4.0fdm = ?? m  ", h40_b40, {}, {half_a, b_x_5}, b_x_5_x_tenth_plus_h, 1},
    {9108, "\n\n\n  %2.1fm + %4.0fdm = ?? dm  ", h20_b40, {}, {half_a, b_x_5}, h_x_10_plus_b_x_5, 0},
    {9109, "\n\n\n  %2.1fcm + %4.0fmm = ?? cm  ", h40_b40, {}, {half_a, b_x_5}, b_x_5_x_tenth_plus_h,
     1},
    {9110, "\n\n\n  %2.1fcm + %4.0fmm = ?? mm  ", h20_b40, {}, {half_a, b_x_5}, h_x_10_plus_b_x_5, 0},
    {9111, "\n\n\n  %2.1fdm + %4.0fmm = ?? cm  ", h20_b40, {}, {half_a, b_x_5},
     h_x_10_plus_b_x_5_x_tenth, 1},
    {9112, "\n\n\n  %3.1fcm + %4.0fmm = ?? dm  ", {{{40, 1}, {50, 1}}}, {}, {half_a, b_x_5},
     h_x_tenth_plus_b_x_5_x_hundredth, 2},

    // Difficulty 2: weights.
    {9201, kg_plus_g_in_kg, a10_b10, {}, {a, b_x_1000}, a_plus_b_decimal, 3},
    {9202, kg_plus_g_in_kg, a10_b10, {}, {a, b_x_500}, b_x_half_plus_a, 3},
    {9203, "\n\n\n  %2.1fkg + %4.0fg = ?? kg  ", h20_b10, {}, {half_a, b_x_500}, b_x_half_plus_h, 3},
    {9204, "\n\n\n  %2.3fkg + %4.0fg = ?? g  ", h40_b10, {}, {half_a, b_x_500},
     h_x_1000_plus_b_x_500, 0},
    {9205, "\n\n\n  %2.1ft + %4.0fkg = ?? t  ", h20_b10, {}, {half_a, b_x_500}, b_x_half_plus_h, 3},
    {9206, "\n\n\n  %2.3ft + %4.0fkg = ?? kg  ", h40_b10, {}, {half_a, b_x_500},
     h_x_1000_plus_b_x_500, 0},

    // Difficulty 3: times, shown without decimals.
    {9301, "\n\n\n  Wie viele Minuten sind %d h und %d min ??  ", {{{5, 1}, {12, 1}}}, {},
     {a, b_times<5>}, as_decimal<sixty_a_plus_five_b>, 0},
    {9302, "\n\n\n  Wie viele Sekunden sind %d min und %d s ??  ", {{{5, 1}, {12, 1}}}, {},
     {a, b_times<5>}, as_decimal<sixty_a_plus_five_b>, 0},
    {9303, "\n\n\n  Wie viele Stunden sind %d Minuten ??  ", {{{10, 1}}}, {}, {a_times<60>},
     as_decimal<a>, 0},
    {9304, "\n\n\n  Wie viele Stunden sind %d Tage ?? ", {{{3, 1}}}, {}, {a},
     as_decimal<a_times<24>>, 0},
    {9305, "\n\n\n  Wie viele Tage sind %d Stunden ??  ", {{{4, 1}}}, {}, {a_times<24>},
     as_decimal<a>, 0},
    {9306, "\n\n\n  Wie viele Monate sind %d Jahre ??  ", {{{5, 1}}}, {}, {a},
     as_decimal<a_times<12>>, 0},
    {9307, "\n\n\n  Wie viele Jahre sind %d Monate ??  ", {{{5, 1}}}, {}, {a_times<12>},
     as_decimal<a>, 0},
};

// Every difficulty: near decimals, made distinct and shuffled, on the decimal board.
constexpr CaseRow decimal_row{
    .answer_mode_after = AnswerMode::decimal,
    .options = {OptionBuilder::decimal_near, OptionOrder::shuffle},
    .input = AnswerInput::decimal,
    .solution = SolutionLine::decimal,
};

constexpr LevelRows levels[] = {
    {9, 3, {{decimal_row, decimal_row, decimal_row}}, time_limits(10, 10, 10)},
};
// clang-format on

constexpr VariantTable variants[] = {variant_table<run_task_row>(rows)};

} // namespace

LevelSource level_09_source() { return {levels, variants}; }

} // namespace kubolux
