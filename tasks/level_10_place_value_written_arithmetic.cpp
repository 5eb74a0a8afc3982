// Level 10: place value of numbers up to six digits, written column addition and subtraction, and
// multiplying and dividing by powers of ten. Every answer is a whole number shown on the decimal
// board without decimals.
//
// Variants: digit rows, a row kind of this level for the numbers built digit by digit; task rows;
// the digit at a place, 10104, as a routine.
#include "tasks/task_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kubolux {

namespace {

using namespace terms;

// ---- Numbers built digit by digit --------------------------------------------------------------

// One drawn digit: r(n) + offset; where never_zero holds, a draw of 0 becomes 1.
struct Digit {
    int n = 0; // 0: not drawn
    int offset = 0;
    bool never_zero = false;
};

constexpr Digit any_digit{10};
constexpr Digit below(int n) { return {n}; }
constexpr Digit from_five{5, 5};
constexpr Digit from_seven{3, 7};
constexpr Digit nonzero_below(int n) { return {n, 0, true}; }

// A number as printed, its digits from left to right: '1' to '9' stand for the drawn digits d1
// to d9, '0' for a fixed zero. Every drawn digit is printed by one "%d" of the template.
using DigitPattern = const char*;

// What the answer does with the printed numbers: adds them, or takes the others from the first.
enum class Combination { sum, difference };

struct DigitRow {
    int code = 0;
    const char* question = nullptr;
    std::array<Digit, 9> digits{}; // d1 to d9, drawn in this order
    std::array<DigitPattern, 3> numbers{};
    Combination combination = Combination::sum;
    int then_add = 0; // the predecessor (−1) and the successor (+1)
};

int draw_digit(const Digit& digit, TaskContext& t) {
    if (digit.n == 0)
        return 0;
    const int drawn = t.r(digit.n) + digit.offset;
    return digit.never_zero && drawn == 0 ? 1 : drawn;
}

// A number is written as a teacher writes it: where the question shows a number's digits
// together ("060206"), its leading zeros go ("60206"); a single 0 stays. The numbers are found in
// their order; digits printed apart (the place values "3T 0H") are left as they are.
std::string without_leading_zeros(std::string question, const std::array<std::string, 3>& numbers) {
    std::size_t from = 0;
    for (const std::string& digits : numbers) {
        if (digits.empty())
            continue;
        const std::size_t at = question.find(digits, from);
        if (at == std::string::npos)
            continue;
        const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        question.erase(at, zeros);
        from = at + digits.size() - zeros;
    }
    return question;
}

// Draws the digits, prints them in the template's order (as the numbers show them) and stores
// the result of the printed numbers as the decimal answer.
void run_digit_row(const DigitRow& row, TaskContext& t) {
    std::array<int, 10> d{}; // d[1] .. d[9]
    for (std::size_t k = 0; k < row.digits.size(); ++k)
        d[k + 1] = draw_digit(row.digits[k], t);

    std::array<FormatValue, 9> printed{};
    std::size_t count = 0;
    int result = 0;
    std::array<std::string, 3> digits_of; // each number's digits as the template prints them
    for (std::size_t m = 0; m < row.numbers.size() && row.numbers[m] != nullptr; ++m) {
        int number = 0;
        for (const char* place = row.numbers[m]; *place != '\0'; ++place) {
            const int digit = d[static_cast<std::size_t>(*place - '0')];
            if (*place != '0' && count < printed.size())
                printed[count++] = digit;
            digits_of[m] += static_cast<char>('0' + digit);
            number = 10 * number + digit;
        }
        const bool subtract = m > 0 && row.combination == Combination::difference;
        result = subtract ? result - number : result + number;
    }
    const std::string question = without_leading_zeros(
        format_values(row.question, std::span<const FormatValue>(printed.data(), count)),
        digits_of);
    t.ask(question.c_str());
    t.decimal_answer(result + row.then_add, 0);
}

constexpr const char* six_digits = "123456";
constexpr const char* six_digits_plus_four = "\n\n\n  %d%d000%d + %d%d%d%d = ??";

// clang-format off
constexpr DigitRow digit_rows[] = {
    // Difficulty 1: composing a number from its place values; predecessor and successor.
    {10101, "\n\n\n  Welche Zahl ist das: %dT %dH %dZ %dE ??  ",
     {any_digit, any_digit, any_digit, any_digit}, {"1234"}},
    {10102, "\n\n\n  Welche Zahl ist das: %dZT %dT %dH %dZ %dE ??  ",
     {any_digit, any_digit, any_digit, any_digit, any_digit}, {"12345"}},
    {10103, "\n\n\n  Welche Zahl ist das: %dHT %dZT %dT %dH %dZ %dE ??",
     {any_digit, any_digit, any_digit, any_digit, any_digit, any_digit}, {six_digits}},
    {10105, "\n\n\n  Gib den Vorgänger von %d%d%d%d%d%d an.",
     {any_digit, any_digit, any_digit, any_digit, any_digit, any_digit}, {six_digits},
     Combination::sum, -1},
    {10106, "\n\n\n  Gib den Nachfolger von %d%d%d%d%d%d an.",
     {any_digit, any_digit, any_digit, any_digit, any_digit, any_digit}, {six_digits},
     Combination::sum, +1},

    // Difficulty 2: written addition and subtraction, zeros at fixed places.
    {10201, six_digits_plus_four,
     {any_digit, any_digit, any_digit, nonzero_below(10), any_digit, below(6), below(5)},
     {"120007", "3456"}},
    {10202, "\n\n\n  %d%d00%d%d + %d%d%d%d = ??",
     {any_digit, any_digit, any_digit, any_digit, nonzero_below(6), below(6), below(5), below(5)},
     {"120078", "3456"}},
    {10203, six_digits_plus_four,
     {any_digit, any_digit, any_digit, nonzero_below(10), below(8), any_digit, any_digit},
     {"120007", "3456"}},
    {10204, "\n\n\n  %d0%d%d + %d%d%d%d = ??",
     {below(4), below(5), any_digit, nonzero_below(5), below(8), any_digit, any_digit},
     {"1027", "3456"}},
    {10205, "\n\n\n  %d%d0%d + %d0%d0%d + %d%d%d= ??",
     {below(5), below(4), below(4), nonzero_below(5), below(4), below(4), nonzero_below(4),
      below(6), below(4)},
     {"1203", "40506", "789"}},
    {10206, "\n\n\n  %d%d0%d - %d%d0%d = ??",
     {from_five, from_five, from_five, nonzero_below(6), below(6), below(6)},
     {"1203", "4506"}, Combination::difference},
    {10207, "\n\n\n  %d0%d0%d - %d0%d0%d = ??",
     {from_five, from_five, from_five, nonzero_below(6), below(6), below(6)},
     {"10203", "40506"}, Combination::difference},
    {10208, "\n\n\n  %d0%d%d - %d%d0%d = ??",
     {from_five, from_five, below(5), nonzero_below(6), below(6), from_five},
     {"1023", "4506"}, Combination::difference},
    {10209, "\n\n\n  %d0%d%d00 - %d%d00%d0 = ??",
     {from_five, from_five, below(5), nonzero_below(6), below(6), from_five},
     {"102300", "450060"}, Combination::difference},
    {10210, "\n\n\n  %d%d%d000 - %d000 = ??",
     {from_five, from_five, below(5), nonzero_below(10)},
     {"123000", "4000"}, Combination::difference},
    {10211, "\n\n\n  %d0%d0%d - %d0%d0%d - %d0%d0%d= ??",
     {from_seven, from_seven, from_seven, nonzero_below(4), below(4), below(4),
      nonzero_below(4), below(4), below(4)},
     {"10203", "40506", "70809"}, Combination::difference},
};
// clang-format on

// ---- Whole numbers as rows of data -------------------------------------------------------------

constexpr std::array<Range, 4> up_to(int n) { return {{{n}}}; }
constexpr std::array<Range, 4> count_of_digits = {{{5, 1}}};

// The answer x × factor (x = a) or x / divisor (x = a × step), in integers, stored as a double.
template <int factor> FormatValue product_with(const Numbers& n) {
    return static_cast<double>(n.a * factor);
}
template <int step, int divisor> FormatValue quotient_by(const Numbers& n) {
    return static_cast<double>(n.a * step / divisor);
}

FormatValue smallest_with_digits(const Numbers& n) { return std::pow(10.0, n.a - 1); }
FormatValue largest_with_digits(const Numbers& n) { return std::pow(10.0, n.a) - 1.0; }

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: the smallest and the largest number of n digits.
    {10107, "\n\n\n  Welches ist die kleinste %d-stellige Zahl", count_of_digits, {}, {a},
     smallest_with_digits},
    {10108, "\n\n\n  Welches ist die größte %d-stellige Zahl", count_of_digits, {}, {a},
     largest_with_digits},

    // Difficulty 3: times and divided by powers of ten; every division is exact.
    {10301, "\n\n\n  %d * 10 = ??", up_to(10000), {}, {a}, product_with<10>},
    {10302, "\n\n\n  %d * 100 = ??", up_to(1000), {}, {a}, product_with<100>},
    {10303, "\n\n\n  %d * 1000 = ??", up_to(100), {}, {a}, product_with<1000>},
    {10304, "\n\n\n  %d * 10000 = ??", up_to(90), {}, {a}, product_with<10000>},
    {10305, "\n\n\n  %d : 10 = ??", up_to(10000), {}, {a_times<10>}, quotient_by<10, 10>},
    {10306, "\n\n\n  %d : 100 = ??", up_to(1000), {}, {a_times<100>}, quotient_by<100, 100>},
    {10307, "\n\n\n  %d : 1000 = ??", up_to(100), {}, {a_times<1000>}, quotient_by<1000, 1000>},
    {10308, "\n\n\n  %d : 2 = ??", up_to(10), {}, {a_times<10000>}, quotient_by<10000, 2>},
    {10309, "\n\n\n  %d : 20 = ??", up_to(20), {}, {a_times<10000>}, quotient_by<10000, 20>},
    {10310, "\n\n\n  %d : 200 = ??", up_to(20), {}, {a_times<10000>}, quotient_by<10000, 200>},
    {10311, "\n\n\n  %d : 2000 = ??", up_to(20), {}, {a_times<10000>}, quotient_by<10000, 2000>},
};
// clang-format on

// ---- The digit at a place ----------------------------------------------------------------------

// By place k = 1 (hundred thousands) to 6 (ones).
constexpr const char* place_questions[] = {
    "\n\n\n  Welche Ziffer hat die  HT-Stelle: %d%d%d%d%d%d ??",
    "\n\n\n  Welche Ziffer hat die ZT-Stelle: %d%d%d%d%d%d ??",
    "\n\n\n  Welche Ziffer hat die T-Stelle: %d%d%d%d%d%d ??",
    "\n\n\n  Welche Ziffer hat die H-Stelle: %d%d%d%d%d%d ??",
    "\n\n\n  Welche Ziffer hat die Z-Stelle: %d%d%d%d%d%d ??",
    "\n\n\n  Welche Ziffer hat die E-Stelle: %d%d%d%d%d%d ??",
};

void ask_digit_at_place(TaskContext& t) {
    const int place = t.r(6) + 1;
    std::array<FormatValue, 6> digits{};
    for (FormatValue& digit : digits)
        digit = t.r(10);
    const auto k = static_cast<std::size_t>(place - 1);
    t.ask(place_questions[k], digits);
    t.decimal_answer(std::get<int>(digits[k]), 0);
}

constexpr Routine routines[] = {
    {10104, ask_digit_at_place},
};

// ---- The case table ----------------------------------------------------------------------------

// The decimal board with whole numbers; the answer mode is set after the generator.
constexpr CaseRow decimal_row(OptionBuilder builder) {
    return {.answer_mode_after = AnswerMode::level_ten_decimal,
            .options = {builder},
            .input = AnswerInput::decimal,
            .solution = SolutionLine::decimal};
}

// The digit at a place has its own options: single digits around the answer.
CaseRow place_value_row(const Task&, int code) {
    return decimal_row(code == 10104 ? OptionBuilder::digit : OptionBuilder::decimal_near);
}

constexpr CaseRow place_value = [] {
    CaseRow row = decimal_row(OptionBuilder::decimal_near);
    row.after_generator = place_value_row;
    return row;
}();

constexpr LevelRows levels[] = {
    {10, 4,
     {{place_value, decimal_row(OptionBuilder::decimal_near), decimal_row(OptionBuilder::tenfold)}},
     time_limits(10, 10, 10)},
};

constexpr VariantTable variants[] = {
    variant_table<run_digit_row>(digit_rows),
    variant_table<run_task_row>(rows),
    variant_table<run_routine>(routines),
};

} // namespace

LevelSource level_10_source() { return {levels, variants}; }

} // namespace kubolux
