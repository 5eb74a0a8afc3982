// Levels 1 to 3: every variant's answer against its printed numbers over many draws, the
// worked draws of the catalogue and the counting dots of the first variants.
#include "tasks/level_test_support.h"
#include "tasks/task_generator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <vector>

namespace kubolux {
namespace {

// Each variant's answer recomputed from its printed numbers, with the ranges that matter.
const Relation relations[] = {
    {1101, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[0] >= 1; }},
    {1102, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[1] <= 3; }},
    {1103, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[1] <= 5; }},
    {1201, 2, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] && s.n[0] <= 6; }},
    {1202, 2, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] && s.n[0] <= 10; }},
    {1203, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[0] >= s.n[1]; }},
    {1204, 2, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] && s.n[0] >= 7; }},
    {1301, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] + s.n[2]; }},
    {1302, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] + s.n[2]; }},
    {1303, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] - s.n[2]; }},
    {1304, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] - s.n[2]; }},
    {1305, 3, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] - s.n[2]; }},
    {1306, 1, [](const Shown& s) { return s.answer == 2 * s.n[0] && s.answer <= 10; }},
    {1307, 1, [](const Shown& s) { return s.n[0] == 2 * s.answer && s.n[0] <= 10; }},
    {2101, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[0] <= 5; }},
    {2102, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[0] <= 10; }},
    {2103, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] && s.n[0] >= 5; }},
    {2201, 2, [](const Shown& s) { return s.answer == s.n[0] - s.n[1]; }},
    {2202, 2, [](const Shown& s) { return s.answer == s.n[0] - s.n[1]; }},
    {2203, 2, [](const Shown& s) { return s.answer == s.n[0] - s.n[1]; }},
    {2204, 2,
     [](const Shown& s) {
         // 2204 prints either a sum or a difference, so the operator has to be read from the text.
         // The spaces around the minus are part of the search, which a question such as "12   -
         // 5" satisfies and "5   +   12" does not.
         const bool minus = s.text.find(" - ") != std::string::npos;
         // The comparison in each branch ties the sign to the order of the numbers: 12 and 5 must
         // subtract to 7, 5 and 12 must add to 17. Equal numbers belong to the minus branch, so 8
         // and 8 give 0.
         return minus ? s.n[1] <= s.n[0] && s.answer == s.n[0] - s.n[1]
                      : s.n[1] > s.n[0] && s.answer == s.n[0] + s.n[1];
     }},
    {2301, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] + s.n[2]; }},
    {2302, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] + s.n[2]; }},
    {2303, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] - s.n[2]; }},
    {2304, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] - s.n[2]; }},
    {2305, 3, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] - s.n[2]; }},
    // The "2" of ": 2" is the second printed number.
    {2306, 1, [](const Shown& s) { return s.n[0] == 2 * s.answer && s.n[1] == 2 && s.n[0] <= 30; }},
    {2307, 1, [](const Shown& s) { return s.n[0] == 2 * s.answer && s.n[0] <= 30; }},
    {3101, 2, [](const Shown& s) { return s.n[0] + s.answer == s.n[1]; }},
    {3102, 2, [](const Shown& s) { return s.answer + s.n[0] == s.n[1]; }},
    {3103, 2, [](const Shown& s) { return s.n[0] - s.answer == s.n[1]; }},
    {3104, 2, [](const Shown& s) { return s.answer - s.n[0] == s.n[1]; }},
    {3105, 3, [](const Shown& s) { return s.n[0] + s.n[1] + s.answer == s.n[2]; }},
    {3106, 3, [](const Shown& s) { return s.n[0] + s.answer + s.n[1] == s.n[2]; }},
    {3107, 3, [](const Shown& s) { return s.answer + s.n[0] + s.n[1] == s.n[2]; }},
    {3108, 3, [](const Shown& s) { return s.answer - s.n[0] - s.n[1] == s.n[2]; }},
    {3109, 3, [](const Shown& s) { return s.n[0] - s.answer - s.n[1] == s.n[2]; }},
    {3110, 3, [](const Shown& s) { return s.n[0] - s.n[1] - s.answer == s.n[2]; }},
    {3201, 2, [](const Shown& s) { return s.n[0] + s.answer == s.n[1]; }},
    {3202, 2, [](const Shown& s) { return s.answer + s.n[0] == s.n[1]; }},
    {3203, 2, [](const Shown& s) { return s.n[0] - s.answer == s.n[1]; }},
    {3204, 2, [](const Shown& s) { return s.answer - s.n[0] == s.n[1]; }},
    {3205, 3, [](const Shown& s) { return s.n[0] + s.n[1] + s.answer == s.n[2]; }},
    {3206, 3, [](const Shown& s) { return s.n[0] + s.answer + s.n[1] == s.n[2]; }},
    {3207, 3, [](const Shown& s) { return s.answer + s.n[0] + s.n[1] == s.n[2]; }},
    {3208, 3, [](const Shown& s) { return s.answer - s.n[0] - s.n[1] == s.n[2] && s.n[2] >= 1; }},
    {3209, 3, [](const Shown& s) { return s.n[0] - s.answer - s.n[1] == s.n[2] && s.n[2] >= 1; }},
    {3210, 3, [](const Shown& s) { return s.n[0] - s.n[1] - s.answer == s.n[2] && s.n[2] >= 1; }},
    {3301, 2, [](const Shown& s) { return s.answer == s.n[0] + s.n[1]; }},
    {3302, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] + s.n[2]; }},
    // Children, girls: the boys outnumber the girls.
    {3303, 0, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] && s.n[1] < s.answer; }},
    {3304, 0, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] && s.answer >= 1; }},
    {3305, 2, [](const Shown& s) { return s.answer + s.n[0] == s.n[1]; }},
    {3306, 2, [](const Shown& s) { return s.answer - s.n[0] == s.n[1]; }},
    {3307, 1, [](const Shown& s) { return s.answer == 2 * s.n[0]; }},
    {3308, 1, [](const Shown& s) { return s.answer == 3 * s.n[0]; }},
    {3309, 4, [](const Shown& s) { return s.answer == s.n[0] - s.n[1] - s.n[2] - s.n[3]; }},
    // Rebecca's number is even; Pascal has twice and Mona half of it.
    {3310, 1, [](const Shown& s) { return s.n[0] % 2 == 0 && s.answer == s.n[0] * 7 / 2; }},
    {3311, 1, [](const Shown& s) { return s.n[0] == 3 * s.answer; }},
    {3312, 3, [](const Shown& s) { return s.answer == s.n[0] + s.n[1] + s.n[2] && s.n[2] >= 2; }},
    {3313, 2,
     [](const Shown& s) {
         // The step comes from the first two numbers and must repeat between the second and third
         // before it may predict the answer: 2, 5, 8 has step 3 and asks for 11.
         const int step = s.n[1] - s.n[0];
         return s.n[2] - s.n[1] == step && s.answer == s.n[2] + step;
     }},
    {3314, 1,
     [](const Shown& s) {
         // The row holds the multiples of its first number, so 4, 8, 12 asks for 16. A merely even
         // spacing such as 4, 6, 8 does not pass.
         return s.n[1] == 2 * s.n[0] && s.n[2] == 3 * s.n[0] && s.answer == 4 * s.n[0];
     }},
    // Plus b, minus k, plus b, minus k, plus b.
    {3315, 3,
     [](const Shown& s) {
         // Both hidden steps are recovered from the first three numbers, and the last two then
         // have to agree with them. For 1, 4, 2, 5, 3 the rise b is 4 - 1 = 3.
         const int b = s.n[1] - s.n[0];
         // The operands are swapped because this step falls: 4 - 2 gives k = 2 as a positive
         // amount.
         const int k = s.n[1] - s.n[2];
         // With b = 3 and k = 2 the fourth number must be 2 + 3 = 5, the fifth 5 - 2 = 3 and the
         // answer 3 + 3 = 6. Requiring k >= 1 rules out a sequence that never goes down.
         return k >= 1 && s.n[3] == s.n[2] + b && s.n[4] == s.n[3] - k && s.answer == s.n[4] + b;
     }},
};

// Runs each table row from 300 start states and judges the result from the printed question alone,
// so the generator's own variables are never consulted.
TEST_F(LevelTest, EveryAnswerFitsItsPrintedNumbers) {
    // Level 3 has 10 + 10 + 15 = 35 variants, levels 1 and 2 have 3 + 4 + 7 = 14 each. A variant
    // added to these levels needs its own row here and a new total.
    EXPECT_EQ(std::size(relations), 35u + 14u + 14u);
    // The fixed seed makes every run of the test try the same start states, so a failure can be
    // repeated.
    std::mt19937 states(2024);
    for (const Relation& relation : relations) {
        SCOPED_TRACE(relation.code);
        // An assertion, because an unknown code yields no task and the checks below would have
        // nothing meaningful to look at.
        ASSERT_TRUE(is_known_task_code(relation.code));
        for (int round = 0; round < 300; ++round) {
            const std::uint32_t state = states();
            run(relation.code, state);
            // The relations index the printed numbers without looking at how many there are, so a
            // row may only use positions that its question really prints.
            const Shown shown{printed_numbers(question()), answer(), question()};
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a prefix test: three line breaks and a space.
            ASSERT_EQ(shown.text.rfind("\n\n\n ", 0), 0u) << shown.text;
            // Stops at the first misfit and shows the question with its answer, instead of
            // repeating the same failure for up to 300 rounds.
            ASSERT_TRUE(relation.fits(shown)) << shown.text << " -> " << shown.answer;
            // Many relations, such as the plain difference of 2201, would also hold for a negative
            // result; this bound covers them all.
            EXPECT_GE(shown.answer, 0);
            for (const int number : shown.n)
                EXPECT_GE(number, 0) << shown.text;
            // A count of 0 marks 3303 and 3304, which draw again when a number does not suit, so
            // their number of draws varies with the state.
            if (relation.draws > 0) {
                // The state left behind must be the start state advanced by exactly the row's
                // count. One draw more or less would change every task that follows from the same
                // source.
                EXPECT_EQ(program.random.state, state_after(state, relation.draws));
            }
            // One-number tasks on the ordinary board: the presets stay.
            EXPECT_EQ(program.record.second_answer[1], no_second_answer);
            EXPECT_EQ(program.record.answer_mode, AnswerMode::one_number);
            EXPECT_EQ(program.record.board_kind, BoardKind::numbers);
            EXPECT_EQ(program.record.option_count, 6);
        }
    }
}

// Worked draws: the exact question, the answer and how many draws the variant took.
TEST_F(LevelTest, WorkedDrawsGiveTheCataloguedQuestions) {
    struct Case {
        const char* name;
        int code;
        // Each pair is the number of possible outcomes and the outcome counted from 0. The variant
        // adds its own lower bound: {3, 2} gives a = 3 in 1101, while {5, 1} gives a = 7 in 1202,
        // whose first number starts at 6.
        std::vector<Draw> draws;
        const char* question;
        int answer;
    };
    // The rows favour boundaries: swapped or equal operands, top values, and redraws. In 3303, {3,
    // 0} makes 6 boys, {4, 3} makes 6 girls and is rejected since girls must be fewer, and {4, 1}
    // makes 4, hence 10 children.
    const Case cases[] = {
        {"1101 a=3 b=1 prints b first", 1101, {{3, 2}, {3, 0}}, "\n\n\n 1   +   3  = ??    ", 4},
        {"1201 equal numbers stay", 1201, {{4, 0}, {3, 2}}, "\n\n\n 3   -   3  = ??    ", 0},
        {"1203 a=2 b=9 is reordered", 1203, {{10, 1}, {10, 8}}, "\n\n\n 9   +   2  = ??    ", 11},
        {"2204 larger second number adds",
         2204,
         {{30, 4}, {30, 11}},
         "\n\n\n 5   +   12  = ??    ",
         17},
        {"2204 smaller second number subtracts",
         2204,
         {{30, 11}, {30, 4}},
         "\n\n\n 12   -   5  = ??    ",
         7},
        {"2204 equal numbers subtract", 2204, {{30, 7}, {30, 7}}, "\n\n\n 8   -   8  = ??    ", 0},
        {"3101 a=15 b=15", 3101, {{15, 14}, {15, 14}}, "\n\n\n 15  +  ?  = 30 ", 15},
        {"3103 a=15 b=15", 3103, {{15, 0}, {15, 14}}, "\n\n\n 15  -  ?  = 0 ", 15},
        {"3303 a=6 redraws b=6",
         3303,
         {{3, 0}, {4, 3}, {4, 1}},
         "\n\n\n Auf dem Spielplatz spielen 10 Kinder,\n 4  sind Mädchen.\n Wie viele Jungen "
         "sind auf dem Spielplatz? ",
         6},
        {"3304 a=5 redraws b=5 twice",
         3304,
         {{5, 0}, {3, 2}, {3, 2}, {3, 0}},
         "\n\n\n Martin hat 5 Spielautos, Julia hat 3 Autos weniger.\n Wie viele Spielautos hat "
         "Julia? ",
         2},
        {"3315 a=1 b=3 k=2",
         3315,
         {{3, 0}, {3, 0}, {2, 1}},
         "\n\n\n Welche Zahl folgt als nächste? \n Zahlenreihe: 1, 4, 2, 5, 3, ? ",
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works backwards from the wanted draws to a start state that produces them in this order,
        // rejected ones included.
        const std::uint32_t state = state_giving(c.draws);
        run(c.code, state);
        EXPECT_EQ(question(), c.question);
        EXPECT_EQ(answer(), c.answer);
        // Rejected draws count too: 3304 needs two numbers but lists four draws, and the state
        // must have moved on by all four.
        EXPECT_EQ(program.random.state, state_after(state, static_cast<int>(c.draws.size())));
    }
}

// Expected at places without a dot, which is how the tests below see where a row ends.
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb blue = rgb(0, 0, 255);
constexpr Rgb cyan = rgb(0, 255, 255);
constexpr Rgb orange = rgb(255, 100, 0);

// Samples one pixel per dot place. Place k lies at x = 30 * k + 20, so 50 is the first place and
// 200 the sixth; the second row of dots is read at y = 150.
TEST_F(LevelTest, DotVariantsDrawTheirNumbers) {
    // 1101 with a = 3, b = 1: one blue dot, a gap, three cyan dots.
    run(1101, state_giving({{3, 2}, {3, 0}}));
    // The figure belongs to the latest run, so it has to be painted anew after each one.
    Canvas canvas = painted_figure();
    EXPECT_EQ(canvas.pixel(50, 100), blue);
    EXPECT_EQ(canvas.pixel(80, 100), white);
    for (const int x : {110, 140, 170})
        EXPECT_EQ(canvas.pixel(x, 100), cyan) << x;
    // The sixth place must be empty, or more than three cyan dots were drawn.
    EXPECT_EQ(canvas.pixel(200, 100), white);

    // 1202 with a = 7, b = 5: the minuend as seven blue dots, five orange ones below.
    run(1202, state_giving({{5, 1}, {6, 4}}));
    // The pixel places below are worked out for 7 and 5, so any other question ends the test here.
    ASSERT_EQ(question(), "\n\n\n 7   -   5  = ??    ");
    canvas = painted_figure();
    // The last expected dot and the empty place after it together fix the length of the row: x =
    // 230 is the seventh dot, x = 260 the blank eighth place.
    EXPECT_EQ(canvas.pixel(30 * 7 + 20, 100), blue);
    EXPECT_EQ(canvas.pixel(30 * 8 + 20, 100), white);
    EXPECT_EQ(canvas.pixel(30 * 5 + 20, 150), orange);
    EXPECT_EQ(canvas.pixel(30 * 6 + 20, 150), white);
}

} // namespace
} // namespace kubolux
