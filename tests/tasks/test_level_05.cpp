// Level 5: every answer against its printed numbers over many draws, the worked draws of the
// catalogue, and a whole game of each difficulty answered right.
#include "game/game_driver.h"
#include "tasks/level_test_support.h"

#include <random>

namespace kubolux {
namespace {

// The ranges a and b are drawn from; ordered rows swap them so that a ≥ b.
struct Pair {
    int a_low, a_high, b_low, b_high;
};
constexpr Pair P25{1, 25, 1, 25}, P50{1, 50, 1, 50}, P60{1, 60, 1, 60}, P50s{50, 59, 50, 59},
    P90{90, 99, 1, 20}, P90r{1, 20, 90, 99}, M90{90, 119, 1, 20}, M100{100, 119, 90, 99},
    P70{70, 119, 70, 119};

// How a question shows a and b, and what it asks for.
enum class Shows {
    b_plus_a,          // "b + a = ??", answer a + b
    a_minus_b,         // "a - b = ??", answer a − b
    add_a_and_b,       // "Addiere a und b", answer a + b
    subtract_b_from_a, // "Subtrahiere b von a", answer a − b
    a_then_sum,        // "a + ?? = a + b", answer b
    a_then_difference, // "a - ?? = a − b", answer b
    b_then_difference, // "?? - b = a − b" in words, answer a
};

struct Case {
    int code;
    Pair pair;
    bool ordered;
    Shows shows;
};

// Recovers a and b from what the question shows; false when the numbers do not fit together.
bool recover(const Shown& s, Shows shows, int& a, int& b) {
    if (s.n.size() != 2)
        return false;
    switch (shows) {
    case Shows::b_plus_a:
        a = s.n[1], b = s.n[0];
        return s.answer == a + b;
    case Shows::a_minus_b:
    case Shows::add_a_and_b:
        a = s.n[0], b = s.n[1];
        return s.answer == (shows == Shows::a_minus_b ? a - b : a + b);
    case Shows::subtract_b_from_a:
        a = s.n[1], b = s.n[0];
        return s.answer == a - b;
    case Shows::a_then_sum:
        a = s.n[0], b = s.answer;
        return s.n[1] == a + b;
    case Shows::a_then_difference:
        a = s.n[0], b = s.answer;
        return s.n[1] == a - b;
    case Shows::b_then_difference:
        a = s.answer, b = s.n[0];
        return s.n[1] == a - b;
    }
    return false;
}

using enum Shows;
const Case cases[] = {
    {5101, P25, false, b_plus_a},          {5102, P50, false, b_plus_a},
    {5103, P60, false, b_plus_a},          {5104, P50s, false, b_plus_a},
    {5105, P90, false, b_plus_a},          {5106, P90r, false, b_plus_a},
    {5107, P25, true, a_minus_b},          {5108, P50, true, a_minus_b},
    {5109, P60, true, a_minus_b},          {5110, P50s, true, a_minus_b},
    {5111, M90, false, a_minus_b},         {5112, M100, false, a_minus_b},
    {5113, P60, true, add_a_and_b},        {5114, P70, true, subtract_b_from_a},
    {5201, P25, false, a_then_sum},        {5202, P50, false, a_then_sum},
    {5203, P60, false, a_then_sum},        {5204, P50s, false, a_then_sum},
    {5205, P90, false, a_then_sum},        {5206, P90r, false, a_then_sum},
    {5207, P25, true, a_then_difference},  {5208, P50, true, a_then_difference},
    {5209, P60, true, a_then_difference},  {5210, P50s, true, a_then_difference},
    {5211, M90, false, a_then_difference}, {5212, M100, false, a_then_difference},
    {5213, P60, true, a_then_sum},         {5214, P70, true, a_then_difference},
    {5301, P60, false, b_plus_a},          {5302, P50s, false, b_plus_a},
    {5303, P50s, true, a_minus_b},         {5304, M90, false, a_minus_b},
    {5305, P90, false, a_then_sum},        {5306, P90r, false, a_then_sum},
    {5307, M90, false, a_then_difference}, {5308, M100, false, a_then_difference},
    {5309, P60, true, add_a_and_b},        {5310, P70, true, subtract_b_from_a},
    {5311, P60, true, a_then_sum},         {5312, P70, true, a_then_difference},
    {5313, P60, true, a_then_sum},         {5314, P70, true, b_then_difference},
};

TEST_F(LevelTest, LevelFiveAnswersFitTheirPrintedNumbers) {
    std::mt19937 states(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(is_known_task_code(c.code));
        for (int round = 0; round < 300; ++round) {
            const std::uint32_t state = states();
            run(c.code, state);
            const Shown shown{printed_numbers(question()), answer(), question()};
            int a = 0;
            int b = 0;
            ASSERT_TRUE(recover(shown, c.shows, a, b)) << shown.text << " -> " << shown.answer;
            // Ordered rows draw both numbers from one range, so a and b stay in it.
            EXPECT_TRUE(a >= c.pair.a_low && a <= c.pair.a_high && b >= c.pair.b_low &&
                        b <= c.pair.b_high)
                << shown.text << " -> " << shown.answer;
            if (c.ordered) {
                EXPECT_GE(a, b) << shown.text;
            }
            // Sums reach 120 at most (60 + 60), differences never fall below 0.
            for (const int value : shown.n)
                EXPECT_TRUE(value >= 0 && value <= 120) << shown.text;
            EXPECT_TRUE(shown.answer >= 0 && shown.answer <= 120) << shown.answer;
            EXPECT_EQ(program.random.state, state_after(state, 2));
            EXPECT_EQ(program.record.second_answer[1], no_second_answer);
        }
    }
    // Every code of the level is in the table, and no other.
    int known = 0;
    for (const int code : known_task_codes())
        known += code / 1000 == 5;
    EXPECT_EQ(known, static_cast<int>(std::size(cases)));
}

TEST_F(LevelTest, LevelFiveWorkedDraws) {
    struct Worked {
        const char* name;
        int code;
        std::vector<Draw> draws;
        const char* question;
        int answer;
    };
    const Worked worked[] = {
        {"5107 a=3 b=17 swaps", 5107, {{25, 2}, {25, 16}}, "\n\n\n 17   -   3  = ??    ", 14},
        {"5114 a=80 b=100 swaps, subtracts 80 from 100",
         5114,
         {{50, 10}, {50, 30}},
         "\n\n\n Subtrahiere 80 von 100. Ergebnis = ?? ",
         20},
        {"5314 a=75 b=90 swaps",
         5314,
         {{50, 5}, {50, 20}},
         "\n\n\n Von welcher Zahl muss ich 75 subtrahieren, \n um  15 zu erhalten?",
         90},
        {"5103 sixty and sixty reach 120",
         5103,
         {{60, 59}, {60, 59}},
         "\n\n\n 60   +   60  = ??    ",
         120},
        {"5110 equal draws give 0", 5110, {{10, 4}, {10, 4}}, "\n\n\n 54   -   54  = ??    ", 0},
        {"5105 the largest sum below 120",
         5105,
         {{10, 9}, {20, 19}},
         "\n\n\n 20   +   99  = ??    ",
         119},
        {"5112 never swaps", 5112, {{20, 0}, {10, 9}}, "\n\n\n 100   -   99  = ??    ", 1},
        {"5207 one blank fewer after the minus",
         5207,
         {{25, 9}, {25, 3}},
         "\n\n\n 10   -  ??  = 6    ",
         4},
        {"5212 missing subtrahend", 5212, {{20, 19}, {10, 0}}, "\n\n\n 119   -   ??  = 29    ", 90},
        {"5206 missing addend", 5206, {{20, 4}, {10, 1}}, "\n\n\n 5   +  ??  = 96    ", 91},
        {"5213 in words",
         5213,
         {{60, 9}, {60, 29}},
         "\n\n\n Welche Zahl muss ich zu 30 addieren, \n um  40 zu erhalten? ",
         10},
        {"5214 in words",
         5214,
         {{50, 0}, {50, 49}},
         "\n\n\n Welche Zahl muss ich von 119 subtrahieren, \n um  49 zu erhalten?",
         70},
        {"5309 blank before the full stop",
         5309,
         {{60, 0}, {60, 1}},
         "\n\n\n Addiere 2 und 1. Ergebnis = ?? ",
         3},
        {"5310 blank before the full stop",
         5310,
         {{50, 30}, {50, 10}},
         "\n\n\n Subtrahiere 80 von 100. Ergebnis = ?? ",
         20},
        {"5313 in words",
         5313,
         {{60, 19}, {60, 4}},
         "\n\n\n Zu welcher Zahl muss ich  20 addieren, \n um  25 zu erhalten? ",
         5},
    };
    for (const Worked& w : worked) {
        SCOPED_TRACE(w.name);
        run(w.code, state_giving(w.draws));
        EXPECT_EQ(question(), w.question);
        EXPECT_EQ(answer(), w.answer);
    }
}

// A whole game of each difficulty, every task answered right. Difficulties 1 and 2 print no
// solution line; difficulty 3 prints one after each task.
TEST(LevelFiveGame, EachDifficultyPlaysToTheEndAnsweredRight) {
    expect_games_answered_right(5, 8, [](int difficulty) { return difficulty == 3 ? 8 : 0; });
}

} // namespace
} // namespace kubolux
