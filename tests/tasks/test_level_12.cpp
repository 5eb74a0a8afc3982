// Level 12: answers against the drawn figures and the printed numbers, the die and the wheel
// replayed from their draws, the options that fit a question once, and the draws of whole tasks.
#include "figures/diagrams.h"
#include "figures/figure_checks.h"
#include "game/answer_board.h"
#include "game/game_driver.h"
#include "game/game_loop.h"
#include "tasks/level_test_support.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// Runs each task from a random state, then lets the figure's routine draw from the same state. The
// sizes it returns give the expected answer, so a task that asks about other sizes than it shows
// fails.
TEST_F(LevelTest, LevelTwelveCountsTheCellsAndCubesTheFigureDrew) {
    struct Case {
        int code;
        const char* question;
        // The third size means different things: the cube block uses it as its depth and
        // multiplies by it, while the triangles only have to keep it at 2 or below and leave it
        // out of the count.
        int (*count)(int w, int h, int third);
        bool (*sizes_fit)(int w, int h, int third);
        DrawnSizes (*draw)(RandomSource&, LineList&, int, int, int);
    };
    const Case cases[] = {
        {12101, "\n\n\n  Wie viele kleine Quadrate enthält das Rechteck? ",
         [](int w, int h, int) { return w * h; },
         [](int w, int h, int) { return w >= 1 && w <= 9 && h >= 1 && h <= 9; },
         draw_square_grid},
        {12102, "\n\n\n  Wie viele kleine Würfel enthält der Quader? ",
         [](int w, int h, int d) { return w * h * d; },
         [](int w, int h, int d) {
             // With these bounds a block holds between 2 * 2 * 1 = 4 and 6 * 6 * 3 = 108 cubes.
             return w >= 2 && w <= 6 && h >= 2 && h <= 6 && d >= 1 && d <= 3;
         },
         draw_cube_block},
        {12103,
         "\n\n\n  Wie viele kleine Quadrate enthält das Dreieck?\n  (zwei halbe Quadrate sind "
         "ein ganzes)  ",
         [](int w, int h, int) { return w * h / 2; },
         [](int w, int h, int o) { return w == h && w % 2 == 0 && w >= 2 && w <= 8 && o <= 2; },
         draw_grid_triangle_square},
        {12104,
         "\n\n\n  Wie viele kleine Quadrate enthält das Dreieck?\n  (gehe vom Rechteck aus)  ",
         [](int w, int h, int) { return w * h / 2; },
         [](int w, int h, int o) { return w % 2 == 0 && w <= 8 && h >= 2 && h <= 9 && o <= 2; },
         draw_grid_triangle_rectangle},
    };
    // The fixed seed gives the same sequence of states in every run, so a failure can be repeated.
    // The sequence continues from one case to the next.
    std::mt19937 states(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (int round = 0; round < 200; ++round) {
            const std::uint32_t state = states();
            run(c.code, state);
            // The figure's own draws from the same state give the sizes it shows.
            RandomSource replay{state};
            LineList lines;
            const DrawnSizes sizes = c.draw(replay, lines, 250, 150, 20);
            // The triangles need an even width here: it makes w * h even, so halving loses
            // nothing. A 4 by 4 triangle has 8 squares.
            ASSERT_TRUE(c.sizes_fit(sizes.width, sizes.height, sizes.third));
            EXPECT_EQ(answer(), c.count(sizes.width, sizes.height, sizes.third));
            EXPECT_EQ(question(), c.question);
            // Equal states mean that the figure's draws are the only ones the task makes; a draw
            // before or after them would move the state on.
            EXPECT_EQ(program.random.state, replay.state);
            ASSERT_EQ(task->figure.strokes().size(), lines.strokes().size());
        }
        // The figure stands at (250, 150): its top-left corner is black.
        EXPECT_EQ(painted_figure().pixel(250, 150), rgb(0, 0, 0));
    }
}

// ---- Rows of numbers ----------------------------------------------------------------------------

bool is_palindrome(int v) {
    // Works on the decimal text, so a single digit counts as a palindrome, while a negative number
    // does not, as its minus sign has no partner at the end.
    const std::string digits = std::to_string(v);
    return std::equal(digits.begin(), digits.end(), digits.rbegin());
}

// The series check reads up to four places past its first prime. That prime has index 11 at most,
// so index 15, the 53, is the furthest one used.
constexpr int first_primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61};

int prime_index(int p) {
    for (int i = 0; i < static_cast<int>(std::size(first_primes)); ++i)
        if (first_primes[i] == p)
            return i;
    // A number that is not in the table gets an index far below the smallest one allowed, so the
    // range test in the caller fails before the table is read with it.
    return -100;
}

// Each row states how the printed numbers, s.n in reading order, and the answer must fit together,
// along with the ranges they may take. 12205 and 12206 share one equation and differ in the root
// they ask for: a sum of 10 and a product of 21 give 7 for the first and 3 for the second.
const Relation relations[] = {
    {12201, 2,
     [](const Shown& s) {
         // The total is the answer's share plus s.n[1] times as much: with an answer of 6 and a
         // factor of 4 it is 6 * 5 = 30.
         return s.n[0] == s.answer * (1 + s.n[1]) && s.answer >= 6 && s.answer <= 10 &&
                s.n[1] >= 4 && s.n[1] <= 7;
     }},
    {12202, 2,
     [](const Shown& s) {
         return s.n[1] == s.n[0] * s.answer && s.n[0] % 2 == 0 && s.n[0] <= 10 && s.answer <= 5;
     }},
    {12203, 2,
     [](const Shown& s) {
         return 2 * s.answer - s.n[0] == s.n[1] && s.answer >= 6 && s.answer <= 9;
     }},
    {12204, 2,
     [](const Shown& s) { return (s.n[0] - s.answer) - s.answer == s.n[1] && s.answer <= 4; }},
    {12205, 2,
     [](const Shown& s) { return s.answer * (s.n[0] - s.answer) == s.n[1] && s.answer >= 6; }},
    {12206, 2,
     [](const Shown& s) { return s.answer * (s.n[0] - s.answer) == s.n[1] && s.answer <= 4; }},
    {12207, 1,
     [](const Shown& s) {
         // Each pair counts once, hence the halving: 5 gives 5 * 4 / 2 = 10. One of two
         // neighbouring numbers is even, so nothing is lost.
         return s.answer == s.n[0] * (s.n[0] - 1) / 2 && s.n[0] >= 3 && s.n[0] <= 6;
     }},
    {12208, 4,
     [](const Shown& s) {
         const int v = s.n[0];
         // The answer is the sum of the four digits: 4205 gives 4 + 2 + 0 + 5 = 11. The last digit
         // may not be 0, though the inner ones may.
         return v >= 1001 && v <= 9999 && v % 10 != 0 &&
                s.answer == v / 1000 + v / 100 % 10 + v / 10 % 10 + v % 10;
     }},
    {12209, 3,
     [](const Shown& s) {
         // The question must print no number at all here, so the relation rests on the answer
         // alone: five digits that read the same both ways.
         return s.n.empty() && s.answer >= 10000 && s.answer <= 99999 && is_palindrome(s.answer);
     }},
    {12210, 2,
     [](const Shown& s) {
         return s.n[0] >= 11 && s.n[0] <= 15 && s.answer % s.n[0] == 0 && s.answer / s.n[0] >= 1 &&
                s.answer / s.n[0] <= 3;
     }},
    {12211, 1,
     [](const Shown& s) {
         const int i = prime_index(s.n[0]);
         // The test of i has to come first, as it guards the table reads after it. Index 2 is the
         // series 5, 7, 11, 13 with the answer 17, and index 11 starts at 37 and ends in 53.
         return i >= 2 && i <= 11 && s.n[1] == first_primes[i + 1] &&
                s.n[2] == first_primes[i + 2] && s.n[3] == first_primes[i + 3] &&
                s.answer == first_primes[i + 4];
     }},
    {12212, 3,
     [](const Shown& s) {
         // The distinct arrangements of the three digits that do not start with 0.
         std::array<int, 3> digits = {s.n[0], s.n[1], s.n[2]};
         // next_permutation reaches every arrangement only when it starts from the sorted one, and
         // it passes over repeats by itself: 4, 4, 7 gives 447, 474 and 744, so 3.
         std::sort(digits.begin(), digits.end());
         int three_digit = 0;
         // The body runs before the first step, so the sorted arrangement is counted too. With
         // three equal digits it is the only one.
         do
             three_digit += digits[0] != 0;
         while (std::next_permutation(digits.begin(), digits.end()));
         return s.answer == three_digit;
     }},
    {12301, 2,
     [](const Shown& s) {
         // The price is printed as two numbers, euros and 50 cents, so it is counted in halves to
         // stay in integers: 2 bottles at 3,50 give 2 * 7 = 14 halves, which is twice the answer
         // 7.
         return s.n[1] == 50 && s.n[2] % 2 == 0 && 2 * s.answer == s.n[2] * (2 * s.n[0] + 1);
     }},
    {12302, 2,
     [](const Shown& s) {
         return s.n[0] - s.n[1] == s.answer && s.answer % 10 == 0 && s.n[0] >= 300 && s.n[0] <= 390;
     }},
    {12303, 2,
     [](const Shown& s) {
         return s.answer == 60 * s.n[0] + s.n[1] && s.n[1] >= 5 && s.n[1] <= 59;
     }},
    {12304, 4,
     [](const Shown& s) {
         // The minutes may run backwards as long as the hour goes up: 15.07 to 17.05 is 60 * 2 + 5
         // - 7 = 118.
         return s.answer == 60 * (s.n[2] - s.n[0]) + s.n[3] - s.n[1] && s.n[2] > s.n[0] &&
                s.n[2] <= s.n[0] + 3;
     }},
    {12305, 2,
     [](const Shown& s) { return s.n[1] == 4 * s.n[0] + 2 * s.answer && s.answer % 25 == 0; }},
    {12306, 3,
     [](const Shown& s) { return s.n[0] - s.n[1] == s.answer * s.n[2] && s.answer % 50 == 0; }},
    {12307, 4, [](const Shown& s) { return s.answer == s.n[0] * s.n[2] + s.n[1] * s.n[3]; }},
    {12309, 2, [](const Shown& s) { return s.n[0] == 3 * (s.answer + s.n[1]); }},
    {12310, 2, [](const Shown& s) { return s.answer == 2 * s.n[0] + 4 * s.n[1]; }},
    {12311, 4,
     [](const Shown& s) {
         // Written as a product, not as a division by s.n[3], so that a remainder makes the check
         // fail where integer division would drop it.
         return s.n[0] == s.n[1] * s.n[2] + s.n[3] * s.answer && s.answer >= 1 && s.answer <= 3;
     }},
    {12312, 2, [](const Shown& s) { return s.n[0] / 4 - s.n[1] == s.answer && s.n[0] % 4 == 0; }},
    {12313, 2,
     [](const Shown& s) {
         // The gap in the row is its third term. The step comes from the first two, and the two
         // after the gap must agree with it: 3, 7, ?, 15, 19 has a step of 4 and the answer 11.
         const int d = s.n[1] - s.n[0];
         return s.answer == s.n[0] + 2 * d && s.n[2] == s.n[0] + 3 * d && s.n[3] == s.n[0] + 4 * d;
     }},
    {12314, 1,
     [](const Shown& s) {
         // A row that doubles, again with the third term left out: 3, 6, ?, 24, 48 has the answer
         // 12.
         return s.n[1] == 2 * s.n[0] && s.answer == 4 * s.n[0] && s.n[2] == 8 * s.n[0] &&
                s.n[3] == 16 * s.n[0];
     }},
    {12315, 1,
     [](const Shown& s) {
         // The same with a factor of 3: 2, 6, ?, 54, 162 has the answer 18.
         return s.n[1] == 3 * s.n[0] && s.answer == 9 * s.n[0] && s.n[2] == 27 * s.n[0] &&
                s.n[3] == 81 * s.n[0];
     }},
    {12317, 4, [](const Shown& s) { return s.n[0] == s.n[1] * s.n[2] + s.n[3] * s.answer; }},
    {12318, 1, [](const Shown& s) { return s.n[0] == 3 * s.answer - 3; }},
    {12319, 1, [](const Shown& s) { return s.n[0] == 3 * s.answer + 3; }},
    {12320, 1, [](const Shown& s) { return s.n[0] == 3 * s.answer; }},
    {12321, 2,
     [](const Shown& s) { return s.n[1] == s.n[0] * s.answer - s.answer && s.answer <= 2; }},
};

// 12308 and 12316 have no row in the table; their answers are checked in the worked draws below.
// The die and the wheel, whose answers come from a figure, have tests of their own.
TEST_F(LevelTest, LevelTwelveAnswersFitTheirPrintedNumbers) {
    check_relations(relations, 1212, [&](const Relation&, const Shown&) {
        EXPECT_EQ(program.record.answer_mode, AnswerMode::one_number);
    });
    for (const int code : {12105, 12215, 12322})
        EXPECT_FALSE(is_known_task_code(code)) << code;
}

TEST_F(LevelTest, LevelTwelveWorkedDraws) {
    // Each pair gives the range of a draw and the value it should yield, in the order in which the
    // task draws. In the 12304 case {55, 2} becomes minute 7 and {55, 0} minute 5. In the 12308
    // case 109 - 2 * 32 leaves 45, which over 3 months is 15.
    const WorkedDraw cases[] = {
        {"12212 three equal digits", 12212, {{10, 4}, {10, 4}, {10, 4}}, nullptr, 1},
        {"12212 two equal digits", 12212, {{10, 4}, {10, 4}, {10, 7}}, nullptr, 3},
        // 012 and 021 are two-digit numbers: 102, 120, 201 and 210 are left.
        {"12212 a leading zero", 12212, {{10, 0}, {10, 1}, {10, 2}}, nullptr, 4},
        {"12212 two zeros", 12212, {{10, 0}, {10, 0}, {10, 5}}, nullptr, 1},
        {"12211 the first series",
         12211,
         {{10, 0}},
         "\n\n\n Welche Zahl folgt in dieser Reihe?\n 5, 7, 11, 13, ?",
         17},
        {"12211 the last series",
         12211,
         {{10, 9}},
         "\n\n\n Welche Zahl folgt in dieser Reihe?\n 37, 41, 43, 47, ?",
         53},
        {"12304 minutes below ten",
         12304,
         {{3, 0}, {55, 2}, {3, 1}, {55, 0}},
         "\n\n\n Felix sitzt von 15.07 Uhr bis 17.05 Uhr\n am Computer. Wie viele Minuten sind "
         "das? ",
         118},
        {"12321 a number of 0",
         12321,
         {{17, 3}, {3, 0}},
         "\n\n\nSamuel denkt sich eine Zahl aus. Wenn er diese Zahl\nmit 5 multipliziert und dann "
         "die\nausgedachte Zahl subtrahiert, so erhält er 0.\nWelche Zahl hat er sich ausgedacht? ",
         0},
        {"12301 one question mark",
         12301,
         {{7, 0}, {3, 0}},
         "\n\n\n Eine Flasche Saft kostet 3,50 Euro.\n Wie teuer ist ein Geschenkkarton,\n in dem "
         "2 Flaschen sind? ",
         7},
        {"12307 mountain bikes",
         12307,
         {{5, 0}, {5, 1}, {5, 0}, {5, 0}},
         "\n\n\n Ein Fahrradhändler verdient 30 EUR an einem\n Mountainbike und 50 EUR an einem "
         "Straßenrennrad.\n Wie groß ist sein Verdienst, wenn er\n 3 Mountainbikes und 4 Rennräder "
         "verkauft? ",
         290},
        // 12308: the left factor of each product is drawn first: A = 8 × 4, B = 3 × 5.
        {"12308 left factors first",
         12308,
         {{4, 3}, {2, 0}, {3, 0}, {2, 1}, {4, 0}, {4, 1}},
         "\n\n\n Lena will 109 EUR sparen. 2 Monate kann sie sich\n jeweils monatlich 32 EUR "
         "zurücklegen.\n Den Rest will sie in 3 Monaten sparen.\n Wie viel Euro sind das pro "
         "Monat? ",
         15},
    };
    check_worked_draws(cases);

    // 12316: three quarters of litres, a decimal answer shown with three decimals.
    run(12316, state_giving({{6, 0}, {6, 5}, {6, 2}}));
    EXPECT_EQ(program.record.answer_mode, AnswerMode::decimal);
    EXPECT_EQ(program.record.decimals, 3);
    // The draws 0, 5 and 2 give 0.5, 1.75 and 1.0 litres, in line with (k + 2) / 4, and 3.25 in
    // total. Quarters are exact in binary, so the sum carries no rounding.
    EXPECT_DOUBLE_EQ(program.record.decimal_answer[1], 0.5 + 1.75 + 1.0);
    EXPECT_NE(question().find("0,500 Liter Apfelsaft"), std::string::npos) << question();
}

// ---- The die and the wheel ----------------------------------------------------------------------

// What the die task should do with the draws from a state: the faces F1 to F6, the answer, and
// how many draws it takes. A throw is thrown again when two numbers tie for the highest count.
struct DieThrow {
    // Index 0 holds face F1, so face n is found at n - 1.
    std::array<int, 6> faces{};
    int answer = 0;
    // Counts the draws of rejected throws as well, because the tests use it to work out the random
    // state after the task.
    int draws = 0;
    int rejected = 0;
};

// Has to ask for the same ranges in the same order as the task, since each draw changes the state
// the next one starts from. One extra or missing call would shift everything after it.
DieThrow replay_die(std::uint32_t state) {
    RandomSource random{state};
    DieThrow result;
    const auto r = [&](int n) {
        ++result.draws;
        return random.r(n);
    };
    // One throw in twenty puts x on four faces. With four of six faces x wins even if y and z are
    // equal, so there is no tie to look for, and the throw takes 4 draws in all.
    if (r(20) == 0) {
        const int x = r(6) + 1, y = r(6) + 1, z = r(6) + 1;
        result.faces = {x, y, x, x, z, x};
        result.answer = x;
        return result;
    }
    int x, q, s, t, u;
    for (;;) {
        x = r(6) + 1;
        q = r(6) + 1;
        s = r(6) + 1;
        t = r(6) + 1;
        u = r(6) + 1;
        std::map<int, int> counts;
        // x stands in the list twice because it fills two faces: five draws make six faces.
        for (const int face : {x, q, s, t, u, x})
            ++counts[face];
        int highest = 0, holders = 0;
        for (const auto& [number, count] : counts) {
            // A higher count starts the holders again from 0, and the line after the block then
            // counts the current number itself. Counts of 2, 3 and 1 end with one holder; counts
            // of 2, 1, 2 and 1 end with two holders, which is a tie.
            if (count > highest) {
                highest = count;
                holders = 0;
                result.answer = number;
            }
            holders += count == highest;
        }
        // The answer set during a tied throw does no harm: highest starts at 0 again, so the first
        // number of the next throw overwrites it.
        if (holders == 1)
            break;
        ++result.rejected;
    }
    // Seven ways to place the same six numbers, which leave the counts and the answer unchanged.
    // The layout is drawn only after a throw is accepted, so a die with one rejected throw takes 1
    // + 5 + 5 + 1 = 12 draws.
    const std::array<std::array<int, 6>, 7> layouts = {{{x, q, s, t, u, x},
                                                        {q, x, s, t, u, x},
                                                        {q, s, x, t, u, x},
                                                        {q, s, t, x, u, x},
                                                        {q, s, x, t, x, u},
                                                        {q, s, u, t, x, x},
                                                        {q, s, u, x, x, t}}};
    result.faces = layouts[static_cast<std::size_t>(r(7))];
    return result;
}

TEST_F(LevelTest, TheDieShowsItsDrawsOnTheNetAndRejectsTiedThrows) {
    std::mt19937 states(13);
    int rejected = 0, four_faces = 0, answer_not_first = 0;
    for (int round = 0; round < 400; ++round) {
        // The first round is forced into the one-in-twenty branch, so the check for four equal
        // faces does not depend on luck.
        const std::uint32_t state = round == 0 ? state_giving({{20, 0}}) : states();
        const DieThrow expected = replay_die(state);
        run(12213, state);
        ASSERT_EQ(answer(), expected.answer) << state;
        // The task must have used exactly as many draws as the replay, with the rejected throws
        // included.
        EXPECT_EQ(program.random.state, state_after(state, expected.draws));
        EXPECT_EQ(program.record.answer_mode, AnswerMode::count);
        EXPECT_EQ(question(),
                  "\n\n\nWelche Ziffer wird bei diesem Würfel\nam häufigsten geworfen?");
        rejected += expected.rejected;
        four_faces +=
            std::count(expected.faces.begin(), expected.faces.end(), expected.answer) >= 4;
        answer_not_first +=
            expected.answer != expected.faces[5] && expected.answer != expected.faces[0];

        // The net at (100, 120) with faces of 50 and each face's number 15 right of and 8 below
        // its corner.
        if (round % 20 != 0)
            continue;
        // Reached in each twentieth round, the first among them, so 20 of the 400 nets are painted
        // and compared.
        LineList lines;
        draw_cube_net(lines, 100, 120, 50);
        for (int face = 1; face <= 6; ++face) {
            const Point corner = cube_net_face_corner(100, 120, 50, face);
            draw_number_label(lines, corner.x + 15, corner.y + 8, expected.faces[face - 1]);
        }
        const Canvas area = painted_figure();
        Canvas painted(area.width(), area.height(), 0xFFFFFF);
        paint_lines(painted, lines, &program.toolkit.font());
        EXPECT_TRUE(
            std::equal(area.data(), area.data() + area.width() * area.height(), painted.data()))
            << state;
    }
    // These totals guard the test itself: without them it could pass although no round had reached
    // the case in question.
    EXPECT_GT(rejected, 0) << "some throws tie";
    EXPECT_GT(four_faces, 0) << "the throw with one number on four faces";
    EXPECT_GT(answer_not_first, 0) << "a number other than x can win";
}

TEST_F(LevelTest, TheWheelsAnswerIsTheNumberOfItsLargestSector) {
    for (int layout = 1; layout <= wheel_layout_count; ++layout) {
        SCOPED_TRACE(layout);
        // The draw counts from 0 and the layouts from 1, hence the subtraction. Forcing it visits
        // each layout once without a search for seeds.
        run(12214, state_giving({{10, layout - 1}}));
        const Canvas area = painted_figure();
        EXPECT_EQ(program.record.answer_mode, AnswerMode::count);
        LineList lines;
        draw_wheel_of_fortune(lines, 250, 200, 90, 0.0, 360.0, layout);
        Canvas painted(area.width(), area.height(), 0xFFFFFF);
        paint_lines(painted, lines, &program.toolkit.font());
        EXPECT_TRUE(
            std::equal(area.data(), area.data() + area.width() * area.height(), painted.data()));
        // The expected answer is read back from the drawn lines, by finding the largest sector and
        // the label in it, and not from a list of answers that would have to be kept in step with
        // the layouts.
        const WheelSectors wheel = wheel_sectors(lines, 250, 200, wheel_red);
        EXPECT_EQ(answer(), largest_sector_label(lines, wheel, program.toolkit.font()));
    }
}

// ---- Whole tasks: options and draws -------------------------------------------------------------

// A program at task 1 of level 12, difficulty 2, that prepares tasks as the game loop does.
struct PuzzleTask : LevelTest {
    PuzzleTask() {
        program.settings.level = 12;
        program.settings.difficulty = 2;
    }
    // The offset and the state are set after the preset, so prepare_task starts from exactly these
    // values whatever the preset left behind.
    void prepare(int variant, std::uint32_t state, int offset_before) {
        preset_task_record(program);
        program.game.option_offset = offset_before;
        program.random.state = state;
        prepare_task(program, variant);
    }
    std::vector<int> options() const {
        // Slot 0 is skipped, as the options start at 1. The result is a copy, which the tests can
        // sort without touching the program.
        const auto& slots = program.options.numbers[1];
        return {slots.begin() + 1, slots.begin() + 1 + program.record.option_count};
    }
    // Exactly one option fits, it is the answer, and no two options are equal.
    ::testing::AssertionResult one_fitting_option(bool (*fits)(int value, int divisor),
                                                  int divisor) const {
        const std::vector<int> shown = options();
        int fitting = 0;
        for (const int value : shown) {
            if (!fits(value, divisor))
                continue;
            ++fitting;
            if (value != answer())
                return ::testing::AssertionFailure() << value << " fits besides " << answer();
        }
        // adjacent_find sees only neighbours, so the copy is sorted first. This also catches the
        // answer shown twice, which the loop above lets through.
        std::vector<int> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return ::testing::AssertionFailure() << "two equal options";
        // By now only a count of 0 can fail: either the answer is not among the options or it does
        // not fit its own question.
        if (fitting != 1)
            return ::testing::AssertionFailure() << fitting << " options fit";
        return ::testing::AssertionSuccess();
    }
};

// For each combination of the first draws, a state that gives it.
std::map<std::vector<int>, std::uint32_t> states_of_all_draws(const std::vector<int>& moduli) {
    std::size_t combinations = 1;
    for (const int n : moduli)
        combinations *= static_cast<std::size_t>(n);
    std::map<std::vector<int>, std::uint32_t> found;
    // Tries the states from 0 upward until each combination has turned up, which for {9, 10, 10}
    // means 900 of them. It ends only if the generator can produce them all.
    for (std::uint32_t state = 0; found.size() < combinations; ++state) {
        RandomSource random{state};
        std::vector<int> draws;
        for (const int n : moduli)
            draws.push_back(random.r(n));
        // emplace keeps the entry already there, so each combination maps to the smallest state
        // that gives it.
        found.emplace(draws, state);
    }
    return found;
}

TEST_F(PuzzleTask, OnlyTheAnswerIsAPalindromeWhateverTheDrawsAndTheOffset) {
    for (const auto& [draws, state] : states_of_all_draws({9, 10, 10})) {
        // These twelve offsets are the whole range of r(12) - 6. With the 900 digit combinations
        // that makes 10800 tasks.
        for (int offset = -6; offset <= 5; ++offset) {
            prepare(9, state, offset);
            ASSERT_TRUE(one_fitting_option([](int v, int) { return is_palindrome(v); }, 0))
                << "digits " << draws[0] + 1 << draws[1] << draws[2] << " offset " << offset;
            ASSERT_EQ(program.game.option_offset, offset) << "no offset is drawn";
        }
    }
}

TEST_F(PuzzleTask, OnlyTheAnswerIsAMultipleWhateverTheDrawsAndTheOffset) {
    std::mt19937 more_states(10);
    // Gives the two draws that fix the divisor and the factor, so that other states with the same
    // pair can be picked out.
    const auto first_draws = [](std::uint32_t s) {
        RandomSource random{s};
        const int divisor = random.r(5);
        return std::vector<int>{divisor, random.r(3)};
    };
    for (const auto& [draws, state] : states_of_all_draws({5, 3})) {
        const int divisor = draws[0] + 11;
        for (int offset = -6; offset <= 5; ++offset) {
            // Other states with the same first two draws vary the raises of the distinct step.
            for (int variation = 0; variation < 30; ++variation) {
                std::uint32_t s = variation == 0 ? state : more_states();
                // About one state in 15 matches a given pair, so the search is short. Draws after
                // the second are left to vary.
                while (first_draws(s) != draws)
                    s = more_states();
                prepare(10, s, offset);
                // 0 also leaves no remainder, so an option of 0 would count as a second fitting
                // one and fail.
                ASSERT_TRUE(one_fitting_option([](int v, int t) { return v % t == 0; }, divisor))
                    << "t " << divisor << " k " << draws[1] + 1 << " offset " << offset;
            }
        }
    }
}

TEST_F(PuzzleTask, DrawsOfAWholeTaskFollowItsAnswerMode) {
    // Answer mode 0: the variant's draw, the offset of the task before (no draw), six distinct
    // upward options, the shuffle's twelve draws.
    const std::uint32_t chess = state_giving({{4, 2}});
    prepare(7, chess, 3);
    EXPECT_EQ(answer(), 10);
    EXPECT_EQ(program.game.option_offset, 3);
    EXPECT_EQ(program.random.state, state_after(chess, 1 + 12));
    std::vector<int> shown = options();
    std::sort(shown.begin(), shown.end());
    // The five wrong options are 10 + 3 + k for k from 1 to 5, where 3 is the offset handed in.
    // Sorting takes out the shuffle's order, which is not checked here.
    EXPECT_EQ(shown, (std::vector<int>{10, 14, 15, 16, 17, 18}));

    // The wheel: its layout, a fresh offset (which the count options ignore), the shuffle.
    const std::uint32_t wheel = 4242;
    prepare(14, wheel, 3);
    RandomSource replay{wheel};
    // Passes over the layout's draw, so that the next one is the offset's.
    replay.r(10);
    EXPECT_EQ(program.game.option_offset, replay.r(12) - 6);
    EXPECT_EQ(program.random.state, state_after(wheel, 1 + 1 + 12));
    shown = options();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(program.record.answer_mode, AnswerMode::count);

    // The die: its own draws, then the same as the wheel.
    for (const std::uint32_t die : {99u, state_giving({{20, 0}})}) {
        prepare(13, die, 3);
        EXPECT_EQ(program.random.state, state_after(die, replay_die(die).draws + 1 + 12));
    }

    // Difficulty 3, the decimal answer of 12316: a fresh offset after its three draws.
    program.settings.difficulty = 3;
    const std::uint32_t punch = 777;
    prepare(16, punch, 3);
    RandomSource litres{punch};
    // The three litre draws come before the offset and have to be used up first.
    for (int k = 0; k < 3; ++k)
        litres.r(6);
    EXPECT_EQ(program.game.option_offset, litres.r(12) - 6);
    const auto& decimals = program.options.decimals[1];
    // The options fill slots 1 to 6, so begin() + 7 is the end of the search. Exact comparison
    // works here because the litres are whole quarters.
    EXPECT_NE(
        std::find(decimals.begin() + 1, decimals.begin() + 7, program.record.decimal_answer[1]),
        decimals.begin() + 7)
        << "the answer is among the six options";
}

// The punch's litres, each of the 216 draws: no box offers a negative amount, and the six boxes
// read apart.
TEST_F(PuzzleTask, ThePunchOffersNoNegativeLitres) {
    program.settings.difficulty = 3;
    for (const auto& [draws, state] : states_of_all_draws({6, 6, 6})) {
        prepare(16, state, 0);
        const auto& decimals = program.options.decimals[1];
        // The texts are collected, not the values: two amounts that differ only beyond the third
        // decimal would look the same to the player and leave the set with fewer than six entries.
        std::set<std::string> shown;
        for (int k = 1; k <= 6; ++k) {
            ASSERT_GE(decimals[k], 0) << "litres " << program.record.decimal_answer[1];
            shown.insert(*decimal_box_text(3, decimals[k]));
        }
        ASSERT_EQ(shown.size(), 6u) << "litres " << program.record.decimal_answer[1];
    }
}

TEST(LevelTwelveGames, TheRightBoxOfEveryPuzzleAndCountingTaskCountsAsRight) {
    for (const int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        // The answers are scripted before the game starts, one for each of its 24 tasks.
        script_answers(s, 24, [](int) { return Answer::right; });
        start_game(s, 12, difficulty, 24);
        EXPECT_EQ(s.program->game.right_answers, 24);
        EXPECT_EQ(s.program->game.wrong_answers, 0);
    }
}

// A game of 12316 answered wrong: the solution and its line show the litres with the task's three
// decimals, after a comma, as the boxes do.
TEST(LevelTwelveGames, TheLitresOfAWrongPunchAreSolvedWithTheirDecimalComma) {
    ScriptedProgram s;
    set_up_main_screen(*s.program);
    // Sets every selection slot of level 12, difficulty 3 to zero except the sixteenth, which
    // leaves 12316 as the task to be chosen. Slots without an entry come back as null and are
    // skipped.
    for (int k = 1; k <= selection_slots; ++k)
        if (int* slot = s.program->tables.selection_slot(12, 3, k); slot != nullptr && k != 16)
            *slot = 0;
    script_answers(s, 1, [](int) { return Answer::wrong; });
    start_game(s, 12, 3, 1);
    const std::string& transcript = s.toolkit.transcript();
    EXPECT_EQ(s.program->game.wrong_answers, 1);
    // Both sides must read 3,000: a decimal point or a bare 3 would not match.
    EXPECT_NE(transcript.find("\n Lösung war: 3,000 LSG = 3,000 "), std::string::npos)
        << transcript;
}

} // namespace
} // namespace kubolux
