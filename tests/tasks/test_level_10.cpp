// Level 10: every answer against its printed numbers over many draws, the shapes of the written
// sums and differences, and the worked draws of the catalogue.
#include "tasks/level_test_support.h"

#include <cmath>
#include <random>
#include <regex>

namespace kubolux {
namespace {

// What a level 10 question shows: its printed numbers (a number of digits counts as one), the
// decimal answer and the text.
struct Shown10 {
    std::vector<int> n;
    // A double although the answers of this level are whole numbers, because the level stores them
    // in the field for decimal answers.
    double answer;
    std::string text;
};

struct Relation10 {
    int code;
    int draws;
    // The question as a regular expression over its printed digits; the ranges of the digits
    // stand at the places where they are printed.
    const char* shape;
    // Called after the text has matched the shape. It can therefore index the printed numbers
    // without checking how many there are.
    bool (*fits)(const Shown10&);
};

// An exact comparison is fine here, as a double holds the whole range of int without rounding.
bool is(double answer, int value) { return answer == static_cast<double>(value); }

// The digit at the place the question names, read from the printed six digits.
bool digit_at_named_place(const Shown10& s) {
    // Static, so the expression is compiled once and not in each of the 400 rounds. The optional
    // second blank is needed because the question has two blanks before HT but one before E.
    static const std::regex question(R"(die  ?(HT|ZT|T|H|Z|E)-Stelle: ([0-9]{6}) \?\?)");
    std::smatch match;
    if (!std::regex_search(s.text, match, question))
        return false;
    // Listed from the highest place down, in the order of the printed digits, so one index serves
    // both. In 912345 the place HT has index 0 and gives 9, while E has index 5 and gives 5.
    const std::string places[] = {"HT", "ZT", "T", "H", "Z", "E"};
    const std::string digits = match[2];
    for (std::size_t k = 0; k < 6; ++k)
        if (match[1] == places[k])
            return is(s.answer, digits[k] - '0');
    return false;
}

// The written differences of 10208 and 10209 go below zero only when the second number starts
// with 5 and a digit of at least 1 and the first one with 5 and 0.
bool negative_only_at_five_and_five(const Shown10& s, int scale) {
    // Brings both codes to four digits. For 10209 the scale of 100 turns 505000 into 5050 and
    // 510050 into 5100; the 50 that is cut off does not matter for the leading digits tested here.
    const int first = s.n[0] / scale;
    const int second = s.n[1] / scale;
    const bool can_go_below = first / 1000 == 5 && second / 1000 == 5 && second / 100 % 10 >= 1;
    // Comparing the two truth values tests both directions: a negative answer needs these digits,
    // and these digits need a negative answer. 5050 - 5509 = -459 has them; with 5005 as the
    // second number the result stays above zero.
    return (s.answer < 0) == can_go_below;
}

bool sum_of_two(const Shown10& s) { return is(s.answer, s.n[0] + s.n[1]); }
// Also demands that the result is not negative, so it does not suit 10208 and 10209, which can go
// below zero.
bool difference_of_two(const Shown10& s) { return is(s.answer, s.n[0] - s.n[1]) && s.answer >= 0; }

// "x * f = ??" with x below `below`; "x : q = ??" with x a multiple of `step` below step × below.
bool product(const Shown10& s, int factor, int below) {
    // The limit itself is excluded: with below = 90, as in 10304, the largest question is 89 *
    // 10000.
    return s.n[0] >= 0 && s.n[0] < below && is(s.answer, s.n[0] * factor);
}
bool quotient(const Shown10& s, int divisor, int step, int below) {
    // The remainder is tested as well, because the integer division would hide one. In 10311 the
    // number 190000 is 19 steps of 10000, below the limit of 20, and 190000 : 2000 is 95.
    return s.n[0] % step == 0 && s.n[0] / step < below && is(s.answer, s.n[0] / divisor) &&
           s.n[0] % divisor == 0;
}

// The shapes leave out the three line breaks in front, which the test adds. They carry the ranges
// of the single digits, while the functions behind them check the arithmetic.
const Relation10 relations[] = {
    {10101, 4, R"(  Welche Zahl ist das: \dT \dH \dZ \dE \?\?  )",
     [](const Shown10& s) {
         // The digits are printed apart and count as separate numbers, the highest place first: 0T
         // 5H 0Z 7E gives 0 + 500 + 0 + 7 = 507. A leading zero is allowed.
         return is(s.answer, 1000 * s.n[0] + 100 * s.n[1] + 10 * s.n[2] + s.n[3]);
     }},
    {10102, 5, R"(  Welche Zahl ist das: \dZT \dT \dH \dZ \dE \?\?  )",
     [](const Shown10& s) {
         return is(s.answer, 10000 * s.n[0] + 1000 * s.n[1] + 100 * s.n[2] + 10 * s.n[3] + s.n[4]);
     }},
    {10103, 6, R"(  Welche Zahl ist das: \dHT \dZT \dT \dH \dZ \dE \?\?)",
     [](const Shown10& s) {
         return is(s.answer, 100000 * s.n[0] + 10000 * s.n[1] + 1000 * s.n[2] + 100 * s.n[3] +
                                 10 * s.n[4] + s.n[5]);
     }},
    {10104, 7, R"(  Welche Ziffer hat die  ?(HT|ZT|T|H|Z|E)-Stelle: \d{6} \?\?)",
     digit_at_named_place},
    {10105, 6, R"(  Gib den Vorgänger von (?:[1-9]\d{0,5}|0) an\.)",
     [](const Shown10& s) { return is(s.answer, s.n[0] - 1); }},
    {10106, 6, R"(  Gib den Nachfolger von (?:[1-9]\d{0,5}|0) an\.)",
     [](const Shown10& s) { return is(s.answer, s.n[0] + 1); }},
    {10107, 1, R"(  Welches ist die kleinste [1-5]-stellige Zahl)",
     [](const Shown10& s) { return s.answer == std::pow(10.0, s.n[0] - 1); }},
    {10108, 1, R"(  Welches ist die größte [1-5]-stellige Zahl)",
     [](const Shown10& s) { return s.answer == std::pow(10.0, s.n[0]) - 1; }},

    // A number is shown without its leading zeros, fixed zeros after them included.
    {10201, 7, R"(  (?:[1-9]\d000[0-4]|[1-9]000[0-4]|[0-4]) \+ [1-9]?[1-9]\d[0-5] = \?\?)",
     sum_of_two},
    {10202, 8,
     R"(  (?:[1-9]\d00[0-4][0-4]|[1-9]00[0-4][0-4]|[1-4][0-4]|[0-4]) \+ (?:[1-9]\d?)?[1-5][0-5] = \?\?)",
     sum_of_two},
    {10203, 7, R"(  (?:[1-9]\d000\d|[1-9]000\d|\d) \+ [1-9]?[1-9][0-7]\d = \?\?)", sum_of_two},
    {10204, 7, R"(  (?:[1-3]0[0-4]\d|[1-4]\d|\d) \+ [1-9]?[1-4][0-7]\d = \?\?)", sum_of_two},
    {10205, 9,
     R"(  (?:[1-4][0-3]0[0-3]|[1-3]0[0-3]|[0-3]) \+ [1-4]0[0-3]0[0-3] \+ [1-3][0-5][0-3]= \?\?)",
     [](const Shown10& s) { return is(s.answer, s.n[0] + s.n[1] + s.n[2]); }},
    {10206, 6, R"(  [5-9][5-9]0[5-9] - [1-5][0-5]0[0-5] = \?\?)", difference_of_two},
    {10207, 6, R"(  [5-9]0[5-9]0[5-9] - [1-5]0[0-5]0[0-5] = \?\?)", difference_of_two},
    {10208, 6, R"(  [5-9]0[5-9][0-4] - [1-5][0-5]0[5-9] = \?\?)",
     [](const Shown10& s) {
         // The result may be negative here, so difference_of_two would reject valid questions; the
         // sign is checked by the digits instead.
         return is(s.answer, s.n[0] - s.n[1]) && negative_only_at_five_and_five(s, 1);
     }},
    {10209, 6, R"(  [5-9]0[5-9][0-4]00 - [1-5][0-5]00[5-9]0 = \?\?)",
     [](const Shown10& s) {
         // The same rule as for 10208, applied after dividing by 100 because both numbers end in
         // extra zeros or tens.
         return is(s.answer, s.n[0] - s.n[1]) && negative_only_at_five_and_five(s, 100);
     }},
    {10210, 4, R"(  [5-9][5-9][0-4]000 - [1-9]000 = \?\?)", difference_of_two},
    {10211, 9, R"(  [7-9]0[7-9]0[7-9] - [1-3]0[0-3]0[0-3] - [1-3]0[0-3]0[0-3]= \?\?)",
     [](const Shown10& s) { return is(s.answer, s.n[0] - s.n[1] - s.n[2]) && s.answer >= 0; }},

    {10301, 1, R"(  \d+ \* 10 = \?\?)", [](const Shown10& s) { return product(s, 10, 10000); }},
    {10302, 1, R"(  \d+ \* 100 = \?\?)", [](const Shown10& s) { return product(s, 100, 1000); }},
    {10303, 1, R"(  \d+ \* 1000 = \?\?)", [](const Shown10& s) { return product(s, 1000, 100); }},
    {10304, 1, R"(  \d+ \* 10000 = \?\?)", [](const Shown10& s) { return product(s, 10000, 90); }},
    {10305, 1, R"(  \d+ : 10 = \?\?)", [](const Shown10& s) { return quotient(s, 10, 10, 10000); }},
    {10306, 1, R"(  \d+ : 100 = \?\?)",
     [](const Shown10& s) { return quotient(s, 100, 100, 1000); }},
    {10307, 1, R"(  \d+ : 1000 = \?\?)",
     [](const Shown10& s) { return quotient(s, 1000, 1000, 100); }},
    {10308, 1, R"(  \d+ : 2 = \?\?)", [](const Shown10& s) { return quotient(s, 2, 10000, 10); }},
    {10309, 1, R"(  \d+ : 20 = \?\?)", [](const Shown10& s) { return quotient(s, 20, 10000, 20); }},
    {10310, 1, R"(  \d+ : 200 = \?\?)",
     [](const Shown10& s) { return quotient(s, 200, 10000, 20); }},
    {10311, 1, R"(  \d+ : 2000 = \?\?)",
     [](const Shown10& s) { return quotient(s, 2000, 10000, 20); }},
};

struct LevelTen : LevelTest {
    double decimal_answer() const { return program.record.decimal_answer[1]; }
    // Puts marks where the level stores its results. A task that stores nothing is then noticed,
    // since -777.5 is no whole number and the expected decimals are 0 and not 3.
    void run_with_marks(int code, std::uint32_t state) {
        program.record.decimal_answer[1] = -777.5;
        program.record.decimals = 3;
        run(code, state);
    }
};

// Checks the form of the text, the arithmetic and the number of draws for one generated question
// after another.
TEST_F(LevelTen, AnswersFitTheirPrintedNumbers) {
    std::mt19937 states(10);
    for (const Relation10& relation : relations) {
        SCOPED_TRACE(relation.code);
        ASSERT_TRUE(is_known_task_code(relation.code));
        // Built once per code and outside the rounds, as compiling a regular expression is slow
        // compared with matching it.
        const std::regex shape(std::string("\n\n\n") + relation.shape);
        for (int round = 0; round < 400; ++round) {
            const std::uint32_t state = states();
            run_with_marks(relation.code, state);
            const Shown10 shown{printed_numbers(question()), decimal_answer(), question()};
            // regex_match demands that the whole text fits, so surplus characters fail too. It has
            // to come before fits, which relies on the shape for the number of values.
            ASSERT_TRUE(std::regex_match(shown.text, shape)) << shown.text;
            ASSERT_TRUE(relation.fits(shown)) << shown.text << " -> " << shown.answer;
            // The draws are counted even where a drawn digit is not visible, such as a leading
            // zero in 10105, which still uses six.
            EXPECT_EQ(program.random.state, state_after(state, relation.draws));
            // A whole number, shown without decimals; a decimal task has no integer answer.
            EXPECT_EQ(shown.answer, std::floor(shown.answer));
            // The mark set before the run was 3, so a 0 here was written by the task itself.
            EXPECT_EQ(program.record.decimals, 0);
            ASSERT_TRUE(task);
            EXPECT_EQ(task->correct_answer, 0);
        }
    }
}

TEST_F(LevelTen, WorkedDraws) {
    struct Case {
        const char* name;
        int code;
        std::vector<Draw> draws;
        const char* question;
        double answer;
    };
    // A draw of 0 out of ten, by far the most frequent one below. It is kept as a constant for
    // that reason, next to the helper for the other digits.
    const Draw digit0{10, 0};
    const auto digit = [](int value) { return Draw{10, value}; };
    // The draws stand in the order in which the task takes them, not in the order of the printed
    // digits. In 10204 the draws 3, 4 and the last one, 9, make 3049, while 2, 0, 7 and 6 make
    // 2176 because the 0 is raised to 1. In 10206 the digits of the first number start at 5, so
    // {5, 2} becomes 7.
    const Case cases[] = {
        {"10101 no thousands: below 1000",
         10101,
         {digit0, digit(5), digit(0), digit(7)},
         "\n\n\n  Welche Zahl ist das: 0T 5H 0Z 7E ??  ",
         507},
        {"10103 every place",
         10103,
         {digit(1), digit(2), digit(3), digit(4), digit(5), digit(6)},
         "\n\n\n  Welche Zahl ist das: 1HT 2ZT 3T 4H 5Z 6E ??",
         123456},
        {"10104 place first, then the digits",
         10104,
         {{6, 0}, digit(9), digit(1), digit(2), digit(3), digit(4), digit(5)},
         "\n\n\n  Welche Ziffer hat die  HT-Stelle: 912345 ??",
         9},
        {"10104 the ones",
         10104,
         {{6, 5}, digit(9), digit(1), digit(2), digit(3), digit(4), digit(5)},
         "\n\n\n  Welche Ziffer hat die E-Stelle: 912345 ??",
         5},
        {"10105 leading zeros left out",
         10105,
         {digit0, digit0, digit(1), digit(2), digit(3), digit(4)},
         "\n\n\n  Gib den Vorgänger von 1234 an.",
         1233},
        {"10105 six zeros",
         10105,
         {digit0, digit0, digit0, digit0, digit0, digit0},
         "\n\n\n  Gib den Vorgänger von 0 an.",
         -1},
        {"10106 carries",
         10106,
         {digit(0), digit(9), digit(9), digit(9), digit(9), digit(9)},
         "\n\n\n  Gib den Nachfolger von 99999 an.",
         100000},
        {"10107 one digit", 10107, {{5, 0}}, "\n\n\n  Welches ist die kleinste 1-stellige Zahl", 1},
        {"10108 five digits",
         10108,
         {{5, 4}},
         "\n\n\n  Welches ist die größte 5-stellige Zahl",
         99999},
        // The last drawn digit is printed at the end of the first number; d4 = 0 becomes 1.
        {"10201 printed as the numbers show",
         10201,
         {digit(9), digit(8), digit(7), digit0, digit(6), {6, 5}, {5, 4}},
         "\n\n\n  980004 + 7165 = ??",
         987169},
        {"10202",
         10202,
         {digit(9), digit(8), digit(7), digit(6), {6, 0}, {6, 5}, {5, 3}, {5, 4}},
         "\n\n\n  980034 + 7615 = ??",
         987649},
        {"10204",
         10204,
         {{4, 3}, {5, 4}, digit(2), {5, 0}, {8, 7}, digit(6), digit(9)},
         "\n\n\n  3049 + 2176 = ??",
         5225},
        {"10205 three numbers",
         10205,
         {{5, 4}, {4, 3}, {4, 1}, {5, 0}, {4, 3}, {4, 2}, {4, 0}, {6, 5}, {4, 2}},
         "\n\n\n  4301 + 10302 + 152= ??",
         14755},
        {"10206",
         10206,
         {{5, 0}, {5, 4}, {5, 2}, {6, 0}, {6, 5}, {6, 3}},
         "\n\n\n  5907 - 1503 = ??",
         4404},
        {"10208 below zero",
         10208,
         {{5, 0}, {5, 0}, {5, 0}, {6, 5}, {6, 5}, {5, 4}},
         "\n\n\n  5050 - 5509 = ??",
         -459},
        {"10209 below zero",
         10209,
         {{5, 0}, {5, 0}, {5, 0}, {6, 5}, {6, 1}, {5, 0}},
         "\n\n\n  505000 - 510050 = ??",
         -5050},
        {"10210", 10210, {{5, 4}, {5, 0}, {5, 4}, digit0}, "\n\n\n  954000 - 1000 = ??", 953000},
        {"10211 the smallest result",
         10211,
         {{3, 0}, {3, 0}, {3, 0}, {4, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}},
         "\n\n\n  70707 - 30303 - 30303= ??",
         10101},
        {"10301 zero", 10301, {{10000, 0}}, "\n\n\n  0 * 10 = ??", 0},
        {"10304 largest", 10304, {{90, 89}}, "\n\n\n  89 * 10000 = ??", 890000},
        {"10308 zero", 10308, {{10, 0}}, "\n\n\n  0 : 2 = ??", 0},
        {"10311", 10311, {{20, 19}}, "\n\n\n  190000 : 2000 = ??", 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the marks again for each case, so that no answer is left over from the case before.
        run_with_marks(c.code, state_giving(c.draws));
        EXPECT_EQ(question(), c.question);
        // Compared without a tolerance, which whole numbers of this size allow.
        EXPECT_EQ(decimal_answer(), c.answer);
    }
}

TEST_F(LevelTen, CodesPastTheLastVariantPrintAndStoreNothing) {
    // One past the last variant of each difficulty: 10108, 10211 and 10311 are the last codes in
    // use.
    for (const int code : {10109, 10212, 10312}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(is_known_task_code(code));
        run_with_marks(code, 99);
        EXPECT_EQ(question(), "");
        // The marks set by run_with_marks must survive, together with the decimals and the
        // generator state checked below.
        EXPECT_EQ(decimal_answer(), -777.5);
        EXPECT_EQ(program.record.decimals, 3);
        EXPECT_EQ(program.random.state, 99u);
    }
}

} // namespace
} // namespace kubolux
