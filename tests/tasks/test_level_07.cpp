// Level 7: every answer against its printed numbers over many draws, the pairs of difficulty 2
// with their targets, the worked draws of the catalogue, the operator board and whole games.
#include "tasks/level_test_support.h"

#include "game/answer_input.h"
#include "game/game_driver.h"
#include "game/game_loop.h"

#include <algorithm>
#include <optional>
#include <random>

namespace kubolux {
namespace {

using testing::Answer;

// Inclusive at both ends, like the ranges written in the tables below.
bool within(int value, int low, int high) { return value >= low && value <= high; }

// "x ? y = z" with the stored sign the one that gives z, and x, y in their ranges.
bool sign_fits(const Shown& s, int sign, int x_low, int x_high, int y_low, int y_high) {
    // Signs are stored as 1 plus, 2 minus, 3 times and 4 divided. The answer must be the sign the
    // row is built with, even where another sign fits as well: 2 ? 2 = 4 has to store 1 for 7101
    // and 3 for 7103.
    return s.n.size() == 3 && s.answer == sign && within(s.n[0], x_low, x_high) &&
           within(s.n[1], y_low, y_high) &&
           two_numbers_give_target(s.n[0], s.n[1], static_cast<Operation>(sign), s.n[2]);
}
// "x : y = z" built from x = a × b, y = b and z = a.
bool quotient_fits(const Shown& s, int a_low, int a_high, int b_low, int b_high) {
    // The ranges are tested on quotient and divisor, and the dividend follows from them. For 6 ? 2
    // = 3 the check is 6 == 2 * 3, which rules out a remainder.
    return s.n.size() == 3 && s.answer == 4 && within(s.n[2], a_low, a_high) &&
           within(s.n[1], b_low, b_high) && s.n[0] == s.n[1] * s.n[2];
}
// The first printed number is the total of sticks and the answer is the number of figures: with 4
// sticks for each, 12 sticks make 3 figures. Multiplying back proves that no stick is left over.
bool sticks(const Shown& s, int per_figure) {
    return s.n[0] == per_figure * s.answer && within(s.answer, 2, 9);
}

// Rows for difficulties 1 and 3 only. The 72xx codes store two numbers and a target instead of a
// single answer, so they have their own test further down.
const Relation relations[] = {
    {7101, 2, [](const Shown& s) { return sign_fits(s, 1, 1, 25, 1, 25); }},
    {7102, 2, [](const Shown& s) { return sign_fits(s, 2, 25, 49, 1, 25); }},
    {7103, 2, [](const Shown& s) { return sign_fits(s, 3, 1, 7, 2, 8); }},
    {7104, 2, [](const Shown& s) { return quotient_fits(s, 2, 7, 2, 8); }},
    {7105, 2, [](const Shown& s) { return sign_fits(s, 1, 1, 50, 1, 50); }},
    {7106, 2, [](const Shown& s) { return sign_fits(s, 2, 50, 99, 1, 50); }},
    {7107, 2, [](const Shown& s) { return sign_fits(s, 3, 3, 10, 3, 10); }},
    {7108, 2, [](const Shown& s) { return quotient_fits(s, 2, 10, 2, 10); }},
    {7301, 2,
     [](const Shown& s) {
         return s.answer == s.n[0] + s.n[1] && within(s.n[0], 10, 39) && within(s.n[1], 15, 54);
     }},
    {7302, 2,
     [](const Shown& s) {
         // The smallest result is 30 - 13 = 17, so the difference stays positive over the whole
         // range.
         return s.answer == s.n[0] - s.n[1] && within(s.n[0], 30, 59) && within(s.n[1], 10, 13);
     }},
    {7303, 3,
     [](const Shown& s) {
         // The "3" of "MP3-Player" stands between the two prices.
         return s.answer == s.n[0] - s.n[1] - s.n[3] && s.n[0] % 5 == 0 &&
                within(s.n[0], 100, 145) && within(s.n[1], 8, 11) && within(s.n[3], 28, 31);
     }},
    {7304, 1, [](const Shown& s) { return s.answer == 100 - s.n[1] && within(s.answer, 40, 59); }},
    {7305, 2,
     [](const Shown& s) { return s.answer == s.n[1] - s.n[0] && within(s.answer, 30, 39); }},
    {7306, 2,
     [](const Shown& s) {
         return s.answer == s.n[0] + s.n[1] && within(s.n[0], 40, 59) && within(s.n[1], 40, 59);
     }},
    {7307, 2,
     [](const Shown& s) {
         // The total is printed first and must divide evenly; it runs from 3 * 3 = 9 to 7 * 5 =
         // 35.
         return s.n[0] == s.answer * s.n[1] && within(s.answer, 3, 7) && within(s.n[1], 3, 5);
     }},
    {7308, 2,
     [](const Shown& s) {
         // The 50 of the banknote is printed as n[1], so the change is n[2]. With 4 kilos at 4
         // euros, 50 - 16 leaves 34.
         return s.n[2] == 50 - s.n[0] * s.answer && within(s.n[0], 2, 4) && within(s.answer, 2, 4);
     }},
    {7309, 2,
     [](const Shown& s) {
         // Half of the people are children, and the girls are taken from that half: 20 people make
         // 10 children, and 9 girls leave 1 boy. The lower bound demands at least one boy in every
         // draw.
         return s.n[0] % 4 == 0 && s.answer == s.n[0] / 2 - s.n[1] && s.answer >= 1;
     }},
    {7310, 3,
     [](const Shown& s) {
         // The cost printed last is built from the answer: 3 euros for each of 20 pupils plus the
         // 27 in the class fund make 87.
         return s.n[2] == s.answer * s.n[0] + s.n[1] && within(s.answer, 1, 3) &&
                within(s.n[0], 18, 20) && within(s.n[1], 25, 27);
     }},
    {7311, 2,
     [](const Shown& s) {
         return s.n[0] == s.answer * s.n[1] && within(s.answer, 2, 10) && within(s.n[1], 2, 5);
     }},
    {7312, 3,
     [](const Shown& s) {
         return s.answer == s.n[0] - s.n[1] - s.n[2] && s.n[0] % 2 == 0 && within(s.n[0], 20, 26);
     }},
    {7313, 2,
     [](const Shown& s) {
         // The step is read from the first two numbers and must hold up to the answer, so 3, 5, 7
         // would need 9.
         const int step = s.n[1] - s.n[0];
         return s.n[2] - s.n[1] == step && s.answer - s.n[2] == step && within(step, 2, 5);
     }},
    {7314, 1,
     [](const Shown& s) {
         const int a = s.n[0];
         return s.n[1] == 2 * a && s.n[2] == 4 * a && s.n[3] == 16 * a && s.answer == 8 * a;
     }},
    {7315, 2,
     [](const Shown& s) {
         // The sequence alternates between adding the step and taking away 1. With a step of 3 it
         // could run 5, 8, 7, 10, 9, and the answer is 12.
         const int step = s.n[1] - s.n[0];
         return within(step, 2, 4) && s.n[2] == s.n[1] - 1 && s.n[3] == s.n[2] + step &&
                s.n[4] == s.n[3] - 1 && s.answer == s.n[4] + step;
     }},
    {7316, 1, [](const Shown& s) { return sticks(s, 4); }},
    {7317, 1, [](const Shown& s) { return sticks(s, 3); }},
    {7318, 1, [](const Shown& s) { return sticks(s, 6); }},
};

TEST_F(LevelTest, LevelSevenAnswersFitTheirPrintedNumbers) {
    // The notes of 7304 and 7308 print their 100 and 50 as well.
    check_relations(relations, 7, [&](const Relation&, const Shown&) {
        // These tasks take a single number, so the second answer must keep its marker for "none";
        // otherwise a number left there would look like half of a pair.
        EXPECT_EQ(program.record.second_answer[1], no_second_answer);
        EXPECT_EQ(program.record.answer_mode, AnswerMode::one_number);
    });
}

// Difficulty 2: the printed number is the target, the stored pair gives it, and both numbers
// lie in the ranges the pair is built from.
TEST_F(LevelTest, LevelSevenPairsGiveTheirTargets) {
    // The ranges describe the two stored numbers after the generator has arranged them, not the
    // raw draws.
    struct Pair {
        int code;
        int sign;
        int first_low, first_high, second_low, second_high;
    };
    // For 7204 the first number is the product of both draws, so it runs from 2 * 2 = 4 to 9 * 10
    // = 90, while the second is the divisor from 2 to 9.
    const Pair pairs[] = {
        {7201, 1, 2, 19, 2, 19}, {7202, 2, 2, 19, 2, 19}, {7203, 3, 2, 10, 2, 9},
        {7204, 4, 4, 90, 2, 9},  {7205, 1, 2, 99, 2, 99}, {7206, 2, 2, 99, 2, 99},
    };
    std::mt19937 states(72);
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.code);
        for (int round = 0; round < 300; ++round) {
            const std::uint32_t state = states();
            run(pair.code, state);
            const std::vector<int> shown = printed_numbers(question());
            const TaskRecord& record = program.record;
            const int first = record.correct_answer[1];
            const int second = record.second_answer[1];
            const int target = record.target_result[1];
            ASSERT_EQ(shown, std::vector<int>{target}) << question();
            EXPECT_EQ(record.answer_mode, AnswerMode::two_numbers);
            EXPECT_EQ(record.operation_sign, static_cast<Operation>(pair.sign));
            EXPECT_TRUE(
                two_numbers_give_target(first, second, static_cast<Operation>(pair.sign), target))
                << first << " op" << pair.sign << " " << second << " = " << target;
            EXPECT_TRUE(within(first, pair.first_low, pair.first_high)) << first;
            EXPECT_TRUE(within(second, pair.second_low, pair.second_high)) << second;
            // This matters for the subtraction rows: the larger draw is stored first, so 5 and 12
            // become 12 - 5 = 7 and not -7.
            EXPECT_GE(target, 0);
            // Swapping a pair costs no extra draw, so two steps of the generator hold for all six
            // codes.
            EXPECT_EQ(program.random.state, state_after(state, 2));
        }
    }
}

// 2 ? 2 = 4 and 4 ? 2 = 2 come up among the draws: both signs count.
TEST_F(LevelTest, LevelSevenCountsEverySignThatMakesTheEquationTrue) {
    EXPECT_GT(check_missing_signs(*this, {7101, 7102, 7103, 7104, 7105, 7106, 7107, 7108}, 71), 0);
}

TEST_F(LevelTest, LevelSevenWorkedDraws) {
    // Rows of difficulty 2 add the second number and the target after the first answer. For 7202
    // the draws 3 and 10 give 5 and 12, stored as 12, 5 and 7; for 7204 they give 3 and 6, stored
    // as 18, 3 and 6.
    const WorkedDraw cases[] = {
        {"7202 a=5 b=12 swaps", 7202, {{18, 3}, {18, 10}}, "\n\n\n ??   -   ??  = 7   ", 12, 5, 7},
        {"7202 a=b=9", 7202, {{18, 7}, {18, 7}}, "\n\n\n ??   -   ??  = 0   ", 9, 9, 0},
        {"7203 pair (b, a)", 7203, {{8, 1}, {9, 5}}, "\n\n\n ??   *   ??  = 21   ", 7, 3, 21},
        {"7204 a=3 b=6", 7204, {{8, 1}, {9, 4}}, "\n\n\n ??   :   ??  = 6   ", 18, 3, 6},
        // The stored answer is the sign a row is built with; times fits 2 ? 2 = 4 as well,
        // and the equation in the record lets it count (below).
        {"7101 two plus two", 7101, {{25, 1}, {25, 1}}, "\n\n\n 2   ?   2  = 4  ", 1},
        {"7103 two times two", 7103, {{7, 1}, {7, 0}}, "\n\n\n 2   ?   2  = 4  ", 3},
        {"7104 four by two", 7104, {{6, 0}, {7, 0}}, "\n\n\n 4   ?   2  = 2  ", 4},
        {"7304 a=59",
         7304,
         {{20, 19}},
         "\n\n\n Lara kauft mit ihrer Mutter ein Paar neue Schuhe.\n Die Mutter bezahlt mit "
         "einem 100-Euro-Schein\n und bekommt 41 Euro an der Kasse zurück.\n Wie teuer waren "
         "die neuen Schuhe? ",
         59},
        {"7308 k=4 p=4",
         7308,
         {{3, 2}, {3, 2}},
         "\n\n\n Emma kauft auf dem Markt 4 Kilo Äpfel.\n Sie bezahlt mit einem 50-Euro-Schein\n"
         " und bekommt 34 Euro zurück.\n Wie viel Euro kostet ein Kilo Äpfel? ",
         4},
        {"7310 p=3 n=20 k=27",
         7310,
         {{3, 2}, {3, 2}, {3, 2}},
         "\n\n\nDie 20 Schüler einer Klasse gehen auf\nKlassenfahrt. In ihrer Klassenkasse "
         "sind 27 Euro.\nDie Fahrt kostet aber 87 Euro.\nWie viel Euro muss jeder Schüler "
         "noch bezahlen? ",
         3},
        {"7309 fewest boys",
         7309,
         {{20, 0}, {10, 9}},
         "\n\n\n An der Bushaltestelle stehen 20 Personen.\n Die Hälfte davon sind Kinder.\n "
         "Wie viele Jungen stehen an der Haltestelle,\n wenn 9 Mädchen gezählt werden? ",
         1},
    };
    check_worked_draws(cases);
}

// Takes the first and last code of each difficulty, so a block that begins late or ends early is
// noticed.
TEST_F(LevelTest, LevelSevenKnowsItsCodesAndNoOthers) {
    for (const int code : {7101, 7108, 7201, 7206, 7301, 7318})
        EXPECT_TRUE(is_known_task_code(code)) << code;
    // These lie just outside the three blocks, plus one from a fourth difficulty. Running such a
    // code must write no question and take no random number, so the state stays at 1234.
    for (const int code : {7100, 7109, 7200, 7207, 7319, 7401}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(is_known_task_code(code));
        run(code, 1234);
        EXPECT_EQ(question(), "");
        EXPECT_EQ(answer(), -777);
        EXPECT_EQ(program.random.state, 1234u);
    }
}

// The rows of the case table, run by the game loop for one task.
struct LevelSevenTask : LevelTest {
    // The settings come first because the variant is looked up for this level and difficulty. The
    // random state is set after the record is preset and shortly before prepare_task draws from
    // it, so the same state brings back the same question. The right and wrong counters are not
    // reset, so tests that prepare several tasks must allow for that.
    void prepare(int difficulty, int variant, std::uint32_t state) {
        program.settings.level = 7;
        program.settings.difficulty = difficulty;
        preset_task_record(program);
        program.random.state = state;
        scripted.toolkit.clear_transcript("term");
        task.reset();
        row = prepare_task(program, variant);
    }
    // Tests read single pixels from this canvas to see whether an answer box was drawn at a place.
    const Canvas& area() const { return scripted.toolkit.canvas(program.screen.main_area); }
    static constexpr Rgb yellow = rgb(255, 255, 0);
    // The row the prepared task goes on with.
    std::optional<Task> row;
};

TEST_F(LevelSevenTask, TheMissingSignIsAnsweredOnTheOperatorBoard) {
    // An arbitrary value set beforehand, so that a drawn offset would show up as a change.
    program.game.option_offset = 99;
    // The draws give a quotient of 3 and a divisor of 2, hence the printed dividend 6.
    const std::uint32_t state = state_giving({{6, 1}, {7, 0}}); // 7104: 6 ? 2 = 3
    prepare(1, 4, state);
    EXPECT_EQ(question(), "\n\n\n 6   ?   2  = 3  ");
    EXPECT_EQ(program.record.board_kind, BoardKind::operators);
    // No options: no offset drawn, nothing drawn after the generator's two numbers.
    EXPECT_EQ(program.game.option_offset, 99);
    EXPECT_EQ(program.random.state, state_after(state, 2));
    // Boxes lie 120 pixels apart, and the point 15 pixels into each one must be yellow. The check
    // below that a fifth position is not yellow shows that the board has exactly four.
    for (const int box : {0, 1, 2, 3})
        EXPECT_EQ(area().pixel(120 * box + 15, 40), yellow) << box;
    EXPECT_NE(area().pixel(120 * 4 + 15, 40), yellow);

    // The fourth box, ":", is right; a plus is not.
    testing::click_box(scripted.toolkit, 3);
    // The click has to be made before answer_task, which then judges the picked box against the
    // prepared row.
    answer_task(program, *row);
    EXPECT_EQ(program.game.right_answers, 1);
    // The solution line names the sign, not the number of its box.
    EXPECT_TRUE(question().ends_with(" \n LSG = : ")) << question();

    // The same state brings back 6 ? 2 = 3. Plus would give 8, minus 4 and times 12, so ":" is the
    // only sign the solution may name.
    prepare(1, 4, state);
    testing::click_box(scripted.toolkit, 0);
    answer_task(program, *row);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_NE(question().find("\n Lösung war: :"), std::string::npos);
}

// A child who picks another sign that makes the equation true is right; a wrong pick is told
// every sign that counts.
TEST_F(LevelSevenTask, EverySignThatMakesTheEquationTrueIsRight) {
    // For a wrong pick, solution holds the full list of signs the child must be told, joined by
    // "oder"; it stays empty where the pick is right.
    struct Case {
        const char* name;
        int variant;
        std::vector<Draw> draws;
        const char* question;
        int box; // clicked, 0 plus .. 3 divided
        bool right;
        const char* solution; // after a wrong pick
    };
    // The draws are chosen so that the equations are ambiguous: 2 and 2 give 4 by plus and by
    // times, 4 and 2 give 2 by minus and by division. The last row is the counterexample, since 3
    // * 2 is 6 and only plus gives 5.
    const Case cases[] = {
        {"7101 plus built, times picked", 1, {{25, 1}, {25, 1}}, "2   ?   2  = 4", 2, true, ""},
        {"7103 times built, plus picked", 3, {{7, 1}, {7, 0}}, "2   ?   2  = 4", 0, true, ""},
        {"7105 divided picked", 5, {{50, 1}, {50, 1}}, "2   ?   2  = 4", 3, false, "+ oder *"},
        {"7104 divided built, minus picked", 4, {{6, 0}, {7, 0}}, "4   ?   2  = 2", 1, true, ""},
        {"7108 plus picked", 8, {{9, 0}, {9, 0}}, "4   ?   2  = 2", 0, false, "- oder :"},
        {"7101 one sign only", 1, {{25, 2}, {25, 1}}, "3   ?   2  = 5", 2, false, "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // prepare leaves the counters alone, so they start at 0 for each row; otherwise the checks
        // for exactly 1 and 0 would count earlier rows too.
        program.game.right_answers = 0;
        program.game.wrong_answers = 0;
        prepare(1, c.variant, state_giving(c.draws));
        ASSERT_NE(question().find(c.question), std::string::npos) << question();
        testing::click_box(scripted.toolkit, c.box);
        answer_task(program, *row);
        EXPECT_EQ(program.game.right_answers, c.right ? 1 : 0);
        EXPECT_EQ(program.game.wrong_answers, c.right ? 0 : 1);
        // The closing " \n" belongs to the search. Without it the expected "+" would also be found
        // in "+ oder *", and a solution naming too many signs would pass.
        EXPECT_EQ(question().find("Lösung war: " + std::string(c.solution) + " \n") !=
                      std::string::npos,
                  !c.right)
            << question();
    }
}

TEST_F(LevelSevenTask, PairsAreBuiltAsTwoSortedRowsAndAnsweredTwice) {
    // 7204 with a = 3, b = 6: "?? : ?? = 6", built from 18 : 3.
    const std::uint32_t state = state_giving({{8, 1}, {9, 4}});
    // Difficulty 2 with variant 4 selects 7204, and the two draws become 3 and 6, so the stored
    // pair is 18 and 3 with the target 6.
    prepare(2, 4, state);
    const auto& top = program.options.numbers[1];
    const auto& bottom = program.options.second_numbers[1];
    // The options sit at indexes 1 to 6 and index 0 is not one of them, which is why the search
    // runs from begin + 1 up to begin + 7.
    const auto holds = [](const auto& list, int value) {
        return std::find(list.begin() + 1, list.begin() + 7, value) != list.begin() + 7;
    };
    EXPECT_TRUE(holds(top, 18));
    EXPECT_TRUE(holds(bottom, 3));
    // Both rows must ascend, so the right number has no fixed box and has to be searched for
    // before clicking.
    EXPECT_TRUE(std::is_sorted(top.begin() + 1, top.begin() + 7));
    EXPECT_TRUE(std::is_sorted(bottom.begin() + 1, bottom.begin() + 7));
    EXPECT_EQ(area().pixel(15, 75), yellow) << "the bottom row is drawn";

    // The pair it was built from is right, and the solution names it.
    const auto box_of = [](const auto& list, int value) {
        // Turns a list index counted from 1 into a box number counted from 0, so a value at index
        // 2 is box 1. A missing value would give 6, one past the last box, so the value must be
        // known to be in the row.
        return static_cast<int>(std::find(list.begin() + 1, list.begin() + 7, value) -
                                list.begin()) -
               1;
    };
    // The last argument picks the row, 1 for the top and 2 for the bottom. The dividend is clicked
    // first, because the order of the pair matters for a division.
    testing::click_box(scripted.toolkit, box_of(top, 18), 1);
    testing::click_box(scripted.toolkit, box_of(bottom, 3), 2);
    answer_task(program, *row);
    EXPECT_EQ(program.game.right_answers, 1);
    // The hint shown after the first pick stays in the text, and the solution line follows it with
    // the whole equation and not just the two numbers.
    EXPECT_TRUE(question().ends_with(
        "\n 1. Reihe: 18 – jetzt ein Kästchen in der 2. Reihe\n LSG = 18 : 3 = 6"))
        << question();

    // 19 : 3 leaves a remainder, so it does not give 6, though 19 / 3 truncates to 6.
    prepare(2, 4, state);
    // Overwrites the first option, which is box 0, with a number that does not belong to the pair.
    // The board is then drawn again so that what it shows agrees with the changed list.
    program.options.numbers[1][1] = 19;
    draw_answer_board(program);
    testing::click_box(scripted.toolkit, 0, 1);
    testing::click_box(scripted.toolkit, box_of(bottom, 3), 2);
    answer_task(program, *row);
    EXPECT_EQ(program.game.wrong_answers, 1);
    // The count of 1 comes from the first half of the test, as the counters run on; it shows that
    // the second pair added nothing to it.
    EXPECT_EQ(program.game.right_answers, 1);
}

// ---- Whole games ----------------------------------------------------------------------------

TEST(LevelSevenGame, EveryDifficultyPlaysToTheEndAnsweredRight) {
    // Difficulty 2 answers pairs; every task prints its solution line.
    expect_games_answered_right(
        7, 12, [](int) { return 12; }, 2);
}

// Plays six tasks with one wrong answer and one skip, which leaves four right. Skipping is a third
// outcome, so right and wrong together make only 5 of 6.
TEST(LevelSevenGame, AWrongPairCountsWrongAndASkippedPairCountsNothing) {
    testing::ScriptedProgram s;
    set_up_main_screen(*s.program);
    // The answers are scripted before the game starts, because start_game plays it through and the
    // checks directly after it already read the final counts.
    testing::script_board_answers(s, 6, [](int i) {
        return i == 2 ? Answer::wrong : i == 4 ? Answer::skip : Answer::right;
    });
    testing::start_game(s, 7, 2, 6);
    EXPECT_EQ(s.program->game.wrong_answers, 1);
    EXPECT_EQ(s.program->game.right_answers, 4); // the skipped task counts neither way
    // The sounds are counted apart from the counters, so a skipped task that played either sound
    // would show up here.
    EXPECT_EQ(testing::count_sounds(s.toolkit, "RIGHT/right-"), 4);
    EXPECT_EQ(testing::count_sounds(s.toolkit, "WRONG/wrong-"), 1);
    // Six solution lines for six tasks: the wrong and the skipped one get theirs as well.
    EXPECT_EQ(testing::count_of(s.toolkit.transcript(), "\n LSG = "), 6);
    // Ending on the question for a new game shows that neither the wrong pair nor the skip stopped
    // the round early.
    EXPECT_TRUE(s.toolkit.transcript().ends_with("\n\n neu starten? \n  "));
}

} // namespace
} // namespace kubolux
