// Level 6: every answer against its printed numbers over many draws, the worked draws of the
// catalogue, and a whole game of each difficulty answered right.
#include "game/game_driver.h"
#include "tasks/level_test_support.h"

#include <random>

namespace kubolux {
namespace {

// Both bounds count as inside, so the low and high given in the relations below are values a draw
// can really take.
bool in(int value, int low, int high) { return value >= low && value <= high; }

// "k copies of x + ... = ??" with x from 1 to high.
bool repeated(const Shown& s, int copies, int high) {
    // The size test comes first and short-circuits, so n[0] is not read when nothing was printed.
    if (static_cast<int>(s.n.size()) != copies || !in(s.n[0], 1, high))
        return false;
    // The answer alone could agree by chance with unequal numbers, so each printed copy must equal
    // the first. For 33 + 33 + 33 that means three numbers of 33 and the answer 99.
    for (const int value : s.n)
        if (value != s.n[0])
            return false;
    return s.answer == copies * s.n[0];
}
// "a * b = ??".
bool product(const Shown& s, int low, int high) {
    // Both factors share one range, and the size test in front guards the two index reads.
    return s.n.size() == 2 && s.answer == s.n[0] * s.n[1] && in(s.n[0], low, high) &&
           in(s.n[1], low, high);
}
// "a × b : b = ??", answer a.
bool quotient(const Shown& s, int low, int high) {
    return s.n.size() == 2 && s.n[0] == s.answer * s.n[1] && in(s.answer, low, high) &&
           in(s.n[1], low, high);
}
// "a × b : ?? = a", answer b.
bool divisor(const Shown& s, int low, int high) {
    return s.n.size() == 2 && s.n[0] == s.n[1] * s.answer && in(s.n[1], low, high) &&
           in(s.answer, low, high);
}
// Three printed numbers a, b, c within their ranges.
bool three(const Shown& s, int a_low, int a_high, int b_low, int b_high, int c_low, int c_high) {
    // Looks at count and ranges only. Callers put it in front of their own arithmetic with &&, so
    // the reads of n[0] to n[2] there happen only once three numbers are known to exist.
    return s.n.size() == 3 && in(s.n[0], a_low, a_high) && in(s.n[1], b_low, b_high) &&
           in(s.n[2], c_low, c_high);
}

// Each row gives a task code, how many random numbers its generator takes, and the rule that ties
// question to answer. A new level 6 code needs a row here, or the count at the end of the test no
// longer matches.
const Relation relations[] = {
    {6101, 1, [](const Shown& s) { return repeated(s, 3, 33); }},
    {6102, 2, [](const Shown& s) { return product(s, 1, 7); }},
    {6103, 2, [](const Shown& s) { return product(s, 1, 8); }},
    {6104, 2, [](const Shown& s) { return product(s, 1, 9); }},
    {6105, 2, [](const Shown& s) { return product(s, 1, 10); }},
    {6106, 1, [](const Shown& s) { return repeated(s, 4, 25); }},
    {6107, 1, [](const Shown& s) { return repeated(s, 5, 20); }},
    {6108, 1, [](const Shown& s) { return s.answer == 2 * s.n[0] && in(s.n[0], 1, 50); }},
    {6109, 1, [](const Shown& s) { return s.n[0] == 2 * s.answer && in(s.answer, 1, 50); }},
    {6110, 2,
     [](const Shown& s) {
         // The larger number is printed first: in "100 als 20" the answer 5 times 20 gives 100.
         return s.n[0] == s.answer * s.n[1] && in(s.answer, 2, 5) && in(s.n[1], 1, 20);
     }},
    {6111, 2, [](const Shown& s) { return product(s, 0, 10); }},
    {6201, 2, [](const Shown& s) { return quotient(s, 1, 7); }},
    {6202, 2, [](const Shown& s) { return quotient(s, 1, 8); }},
    {6203, 2, [](const Shown& s) { return quotient(s, 1, 9); }},
    {6204, 2, [](const Shown& s) { return quotient(s, 1, 10); }},
    {6205, 2, [](const Shown& s) { return quotient(s, 5, 10); }},
    {6206, 2, [](const Shown& s) { return quotient(s, 1, 10); }},
    {6207, 2, [](const Shown& s) { return quotient(s, 1, 10); }},
    {6208, 2,
     [](const Shown& s) {
         // The part is printed before the whole, so the product sits in n[1]: 3 von 21 has the
         // answer 7, as 3 * 7 = 21.
         return s.n[1] == s.n[0] * s.answer && in(s.n[0], 1, 10) && in(s.answer, 1, 10);
     }},
    {6301, 3,
     [](const Shown& s) {
         return three(s, 5, 10, 5, 10, 1, 5) && s.answer == s.n[0] + s.n[1] - s.n[2];
     }},
    {6302, 3,
     [](const Shown& s) {
         // The smallest possible result is 5 + 5 - 10 = 0, so these ranges never lead to a
         // negative answer.
         return three(s, 5, 15, 5, 15, 1, 10) && s.answer == s.n[0] + s.n[1] - s.n[2];
     }},
    {6303, 3,
     [](const Shown& s) {
         return three(s, 2, 6, 2, 6, 2, 14) && s.answer == s.n[0] * s.n[1] + s.n[2];
     }},
    {6304, 3,
     [](const Shown& s) {
         // Multiplication binds before addition: 2 + 3 * 4 has to give 14, not 20.
         return three(s, 2, 14, 2, 6, 2, 6) && s.answer == s.n[0] + s.n[1] * s.n[2];
     }},
    {6305, 3,
     [](const Shown& s) {
         // The subtrahend may reach 16, the smallest product 4 * 4, so the answer can fall to
         // exactly 0.
         return three(s, 4, 9, 4, 9, 2, 16) && s.answer == s.n[0] * s.n[1] - s.n[2];
     }},
    {6306, 2, [](const Shown& s) { return divisor(s, 1, 10); }},
    {6307, 2, [](const Shown& s) { return divisor(s, 5, 9); }},
    {6308, 2, [](const Shown& s) { return product(s, 1, 10); }},
    {6309, 2, [](const Shown& s) { return product(s, 6, 10); }},
    {6310, 3,
     [](const Shown& s) {
         // 10 * 10 + 10 = 110 is the largest answer in the table and sets the upper bound the test
         // applies to every row.
         return three(s, 1, 10, 1, 10, 2, 10) && s.answer == s.n[0] * s.n[1] + s.n[2];
     }},
    {6311, 3,
     [](const Shown& s) {
         return three(s, 5, 8, 5, 8, 2, 12) && s.answer == s.n[0] * s.n[1] - s.n[2];
     }},
};

TEST_F(LevelTest, LevelSixAnswersFitTheirPrintedNumbers) {
    // The fixed seed gives the same sequence of states in each run, so a failing draw can be
    // reproduced.
    std::mt19937 states(6);
    for (const Relation& relation : relations) {
        SCOPED_TRACE(relation.code);
        ASSERT_TRUE(is_known_task_code(relation.code));
        for (int round = 0; round < 300; ++round) {
            const std::uint32_t state = states();
            run(relation.code, state);
            const Shown shown{printed_numbers(question()), answer(), question()};
            // Some rules, such as those of 6108 and 6109, read n[0] without a size test, so an
            // empty question must stop the test before the rule is called.
            ASSERT_FALSE(shown.n.empty()) << shown.text;
            ASSERT_TRUE(relation.fits(shown)) << shown.text << " -> " << shown.answer;
            EXPECT_TRUE(in(shown.answer, 0, 110)) << shown.text << " -> " << shown.answer;
            // The generator must move the random state by exactly the draws named in the row; one
            // more or one fewer would shift whatever is drawn next.
            EXPECT_EQ(program.random.state, state_after(state, relation.draws));
            EXPECT_EQ(program.record.second_answer[1], no_second_answer);
        }
    }
    int known = 0;
    for (const int code : known_task_codes())
        known += code / 1000 == 6;
    EXPECT_EQ(known, static_cast<int>(std::size(relations)));
}

TEST_F(LevelTest, LevelSixWorkedDraws) {
    // Each draw is written as {size of range, zero-based value}. For 6304, {13, 0}, {5, 1} and {5,
    // 2} are each added to the low bound 2 and give 2, 3 and 4.
    const WorkedDraw cases[] = {
        {"6304 multiplies first", 6304, {{13, 0}, {5, 1}, {5, 2}}, "\n\n\n 2 + 3 * 4 = ??   ", 14},
        {"6305 down to 0", 6305, {{6, 0}, {6, 0}, {15, 14}}, "\n\n\n 4 * 4 - 16 = ??   ", 0},
        {"6108 half of 100", 6108, {{50, 49}}, "\n\n\n 50 ist die Hälfte von ?? ", 100},
        {"6109 double of 50", 6109, {{50, 49}}, "\n\n\n 100 ist das Doppelte von ?? ", 50},
        {"6111 zero first",
         6111,
         {{11, 0}, {11, 7}},
         "\n\n\n Multipliziere 0 mit 7; Ergebnis = ?",
         0},
        {"6208 a=3 b=7",
         6208,
         {{10, 2}, {10, 6}},
         "\n\n\n Der wievielte Teil ist 3 von 21; Ergebnis = ?",
         7},
        {"6110 twenty times five",
         6110,
         {{20, 19}, {4, 3}},
         "\n\n\n Wie viel mal größer ist  100  als  20?",
         5},
        {"6101 three times 33", 6101, {{33, 32}}, "\n\n\n 33  +  33  +  33 = ?? ", 99},
        {"6205 ten by five", 6205, {{6, 5}, {6, 0}}, "\n\n\n 50   :   5  = ?? ", 10},
        {"6307 missing divisor", 6307, {{5, 4}, {5, 0}}, "\n\n\n 45   :   ??  = 9 ", 5},
        {"6310 in words",
         6310,
         {{10, 9}, {10, 9}, {9, 8}},
         "\n\n\n Multipliziere 10 mit 10 und addiere 10. \n Ergebnis = ?",
         110},
        {"6311 in words",
         6311,
         {{4, 0}, {4, 0}, {11, 10}},
         "\n\n\n Multipliziere 5 mit 5 und subtrahiere 12. \n Ergebnis = ?",
         13},
    };
    check_worked_draws(cases);
}

// A whole game of each difficulty, every task answered right, each with its solution line.
TEST(LevelSixGame, EachDifficultyPlaysToTheEndAnsweredRight) {
    expect_games_answered_right(6, 8, [](int) { return 8; });
}

} // namespace
} // namespace kubolux
