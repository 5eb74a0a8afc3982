// Level 8: every answer against its printed numbers over many draws, the operands of difficulty
// 3 with their targets, the worked draws of the catalogue, the boards of each difficulty and
// whole games.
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

// Both ends count as inside, so within(9, 1, 9) is true. The range tests of this file go through
// here.
bool within(int value, int low, int high) { return value >= low && value <= high; }
// A multiple of step from low to high.
bool step_of(int value, int step, int low, int high) {
    // The value must be a multiple of step itself, not low plus some steps, so low and high should
    // be multiples of step if the ends are to be reachable. step_of(30, 5, 5, 30) holds, while 0
    // fails because it lies below low.
    return value % step == 0 && within(value, low, high);
}
// The factors of 8203, 8204, 8207 and 8208: 5, 10, ..., 30 and 10, 20, 30, in either order.
bool factors(int x, int y) {
    // One of the two must be a multiple of ten. The pair 30 and 5 passes through the second half
    // of the test, because 5 is no multiple of ten but 30 is; 5 and 15 fails both halves.
    const auto five = [](int v) { return step_of(v, 5, 5, 30); };
    const auto ten = [](int v) { return step_of(v, 10, 10, 30); };
    return (five(x) && ten(y)) || (ten(x) && five(y));
}
// Looks at the first two printed numbers alone. A third one, such as the result in 8205, is left
// to sign_fits.
bool fifties(const Shown& s) {
    return step_of(s.n[0], 50, 50, 500) && step_of(s.n[1], 50, 50, 500);
}
// "x ? y = z": the stored sign gives z from x and y.
bool sign_fits(const Shown& s, int sign) {
    // The size is tested first so that n[2] is read here only after three numbers were found. The
    // sign codes follow the operations: 2 is minus, 3 is times and 4 is divided by, as the worked
    // draws of 8206 to 8208 and 8305 show.
    return s.n.size() == 3 && s.answer == sign &&
           two_numbers_give_target(s.n[0], s.n[1], static_cast<Operation>(sign), s.n[2]);
}

// The second column is the number of random draws one question uses up. The ranges are tested on
// the value that was drawn, which is not always the printed one: 8102 draws the answer, so an
// answer of 250 is printed as 500.
const Relation relations[] = {
    {8101, 1,
     [](const Shown& s) { return step_of(s.n[0], 50, 50, 500) && s.answer == 2 * s.n[0]; }},
    {8102, 1,
     [](const Shown& s) { return step_of(s.answer, 50, 50, 500) && s.n[0] == 2 * s.answer; }},
    {8103, 1,
     [](const Shown& s) { return step_of(s.answer, 25, 25, 250) && s.n[0] == 4 * s.answer; }},
    {8104, 1,
     [](const Shown& s) { return step_of(s.answer, 10, 10, 100) && s.n[0] == 3 * s.answer; }},
    {8105, 2,
     [](const Shown& s) {
         // The answer is the number of the sign that belongs between the two numbers: 1 for
         // smaller, 2 for equal, 3 for larger. 501 and 501 give 2, 102 and 101 give 3.
         const int sign = s.n[0] < s.n[1] ? 1 : s.n[0] == s.n[1] ? 2 : 3;
         return within(s.n[0], 101, 1099) && within(s.n[1], 101, 1099) && s.answer == sign;
     }},
    {8201, 2, [](const Shown& s) { return fifties(s) && s.answer == s.n[0] + s.n[1]; }},
    {8202, 2,
     [](const Shown& s) { return fifties(s) && s.answer == s.n[0] - s.n[1] && s.answer >= 0; }},
    {8203, 2,
     [](const Shown& s) {
         // The larger factor has to be printed first. Draws that give 5 and 30 must therefore come
         // out as 30 * 5, with the answer 150.
         return factors(s.n[0], s.n[1]) && s.n[0] >= s.n[1] && s.answer == s.n[0] * s.n[1];
     }},
    {8204, 2,
     [](const Shown& s) {
         // The division is checked backwards as a product, which also proves that it leaves no
         // remainder: 150 : 5 = 30 passes because 30 * 5 is 150. The quotient takes the place of
         // the larger factor.
         return factors(s.answer, s.n[1]) && s.answer >= s.n[1] && s.n[0] == s.answer * s.n[1];
     }},
    {8205, 2, [](const Shown& s) { return fifties(s) && sign_fits(s, 1); }},
    {8206, 2, [](const Shown& s) { return fifties(s) && sign_fits(s, 2) && s.n[2] >= 0; }},
    {8207, 2,
     [](const Shown& s) { return factors(s.n[0], s.n[1]) && s.n[0] >= s.n[1] && sign_fits(s, 3); }},
    {8208, 2,
     [](const Shown& s) { return factors(s.n[2], s.n[1]) && s.n[2] >= s.n[1] && sign_fits(s, 4); }},
};

// The board a variant asks for, and its number of boxes.
BoardKind board_of(int code) {
    // 8105 needs its own test because the range test below can yield only the other two boards.
    if (code == 8105)
        return BoardKind::comparison;
    // Holds for the codes of the table above. It must not be asked about difficulty 3, whose codes
    // also lie above 8205 although 8306 is answered on the number board.
    return code >= 8205 ? BoardKind::operators : BoardKind::numbers;
}

// The relation functions cover the numbers of the question; the callback adds what the game needs
// to know to build and judge the board.
TEST_F(LevelTest, LevelEightAnswersFitTheirPrintedNumbers) {
    check_relations(relations, 8, [&](const Relation& relation, const Shown&) {
        // These tasks ask for a single value, so the slot of the second answer has to hold its
        // marker for "none" and not an operand.
        EXPECT_EQ(program.record.second_answer[1], no_second_answer);
        EXPECT_EQ(program.record.board_kind, board_of(relation.code));
        // The count stays at 6 for the missing operators as well, although their answers run only
        // from 1 to 4. Just the comparison lowers it.
        EXPECT_EQ(program.record.option_count, relation.code == 8105 ? 3 : 6);
    });
}

// Here the question prints the target and hides both operands, so the ranges are tested on the
// stored answers instead of the printed numbers.
TEST_F(LevelTest, LevelEightOperandsGiveTheirTargets) {
    struct Operands {
        int code;
        int sign;
        // Plain function pointers are enough because the lambdas in the table capture nothing.
        bool (*first_fits)(int);
        bool (*second_fits)(int);
    };
    // The two ranges of a row are tested separately, and the target ties them together. For 8306
    // the dividend may go up to 810, which is the largest divisor 90 times the largest quotient 9.
    const Operands cases[] = {
        {8301, 1, [](int v) { return step_of(v, 10, 60, 150); },
         [](int v) { return step_of(v, 10, 60, 150); }},
        {8302, 2, [](int v) { return step_of(v, 10, 60, 150); },
         [](int v) { return step_of(v, 10, 60, 150); }},
        {8303, 1, [](int v) { return step_of(v, 10, 10, 500); },
         [](int v) { return step_of(v, 10, 10, 500); }},
        {8304, 2, [](int v) { return step_of(v, 10, 10, 500); },
         [](int v) { return step_of(v, 10, 10, 500); }},
        // The one-digit factor first, the multiple of ten second.
        {8305, 3, [](int v) { return within(v, 1, 9); },
         [](int v) { return step_of(v, 10, 10, 80); }},
        // The dividend first, the divisor second.
        {8306, 4, [](int v) { return step_of(v, 10, 10, 810); },
         [](int v) { return step_of(v, 10, 10, 90); }},
    };
    // A fixed seed makes the run repeatable. The generator is shared by the cases, so inserting a
    // row changes the states that the later rows are tried with.
    std::mt19937 states(83);
    for (const Operands& c : cases) {
        SCOPED_TRACE(c.code);
        for (int round = 0; round < 300; ++round) {
            const std::uint32_t state = states();
            run(c.code, state);
            const TaskRecord& record = program.record;
            // Index 1 is the slot of the first task, where run leaves its results. For these codes
            // the correct answer is the first operand and the second answer the other one.
            const int first = record.correct_answer[1];
            const int second = record.second_answer[1];
            const int target = record.target_result[1];
            ASSERT_EQ(printed_numbers(question()), std::vector<int>{target}) << question();
            EXPECT_EQ(record.answer_mode, AnswerMode::two_numbers);
            EXPECT_EQ(record.operation_sign, static_cast<Operation>(c.sign));
            EXPECT_TRUE(
                two_numbers_give_target(first, second, static_cast<Operation>(c.sign), target))
                << first << " op" << c.sign << " " << second << " = " << target;
            EXPECT_TRUE(c.first_fits(first)) << first;
            EXPECT_TRUE(c.second_fits(second)) << second;
            // Keeps the differences from going below zero: in 8304 the draws for 10 and 20 must be
            // swapped to 20 - 10.
            EXPECT_GE(target, 0);
            // The ranges of dividend and divisor alone would let 810 : 10 = 81 through, so the
            // quotient gets its own bound.
            if (c.code == 8306) {
                EXPECT_TRUE(within(target, 1, 9)) << "a one-digit quotient";
            }
            // Two draws and no more may be taken from the generator, or the worked draws and the
            // numbers of later tasks would shift.
            EXPECT_EQ(program.random.state, state_after(state, 2));
        }
    }
}

TEST_F(LevelTest, LevelEightCountsEverySignThatMakesTheEquationTrue) {
    // These are the four codes that hide the sign of a finished equation, the same ones board_of
    // gives the operator board.
    check_missing_signs(*this, {8205, 8206, 8207, 8208}, 82);
}

TEST_F(LevelTest, LevelEightWorkedDraws) {
    // A draw is written as the number of possible values and the value taken, counted from 0. For
    // 8105, {999, 400} gives 101 + 400 = 501; for 8202, {10, 4} gives 50 * (4 + 1) = 250. The rows
    // of difficulty 3 add the second operand and the target after the first operand. 8305 draws
    // the multiple of ten first, yet stores the one-digit factor 9 as the first operand and 80 as
    // the second.
    const WorkedDraw cases[] = {
        {"8105 equal", 8105, {{999, 400}, {999, 400}}, "\n\n\n  501  ??  501  ", 2},
        {"8105 smaller", 8105, {{999, 0}, {999, 998}}, "\n\n\n  101  ??  1099  ", 1},
        {"8105 larger", 8105, {{999, 1}, {999, 0}}, "\n\n\n  102  ??  101  ", 3},
        {"8202 equal draws", 8202, {{10, 4}, {10, 4}}, "\n\n\n  250 - 250 = ??  ", 0},
        {"8206 equal draws", 8206, {{10, 9}, {10, 9}}, "\n\n\n  500 ? 500 = 0  ", 2},
        {"8203 5 and 30 swap", 8203, {{6, 0}, {3, 2}}, "\n\n\n  30 * 5 = ??  ", 150},
        {"8204 5 and 30 swap", 8204, {{6, 0}, {3, 2}}, "\n\n\n  150 : 5 = ??  ", 30},
        {"8208 5 and 30 swap", 8208, {{6, 0}, {3, 2}}, "\n\n\n  150 ? 5 = 30  ", 4},
        {"8302 equal draws", 8302, {{10, 3}, {10, 3}}, "\n\n\n ??   -   ??  = 0   ", 90, 90, 0},
        {"8304 equal draws", 8304, {{50, 49}, {50, 49}}, "\n\n\n ??   -   ??  = 0   ", 500, 500, 0},
        {"8304 swap", 8304, {{50, 0}, {50, 1}}, "\n\n\n ??   -   ??  = 10   ", 20, 10, 10},
        {"8305 a=80 b=9", 8305, {{8, 7}, {9, 8}}, "\n\n\n ??   *   ??  = 720   ", 9, 80, 720},
        {"8306 a=90 b=9", 8306, {{9, 8}, {9, 8}}, "\n\n\n ??   :   ??  = 9   ", 810, 90, 9},
    };
    check_worked_draws(cases);
}

// Tries the first and last code of each difficulty and then the neighbours just outside them,
// where a wrong limit would show.
TEST_F(LevelTest, LevelEightKnowsItsCodesAndNoOthers) {
    for (const int code : {8101, 8105, 8201, 8208, 8301, 8306})
        EXPECT_TRUE(is_known_task_code(code)) << code;
    for (const int code : {8100, 8106, 8200, 8209, 8300, 8307}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(is_known_task_code(code));
        // Running an unknown code must leave no trace: no text, no answer, the default board and
        // an unmoved generator.
        run(code, 1234);
        EXPECT_EQ(question(), "");
        EXPECT_EQ(answer(), -777);
        EXPECT_EQ(program.record.board_kind, BoardKind::numbers);
        EXPECT_EQ(program.random.state, 1234u);
    }
}

// The rows of the case table, run by the game loop for one task.
struct LevelEightTask : LevelTest {
    // Does not reset the task record. A test can therefore leave values of an earlier task in it
    // and see whether the new task overwrites them; preset_and_prepare is the way to a fresh
    // record.
    void prepare(int difficulty, int variant, std::uint32_t state) {
        program.settings.level = 8;
        program.settings.difficulty = difficulty;
        // Has to be set before prepare_task, which takes the draws of the task and of its options
        // from this state.
        program.random.state = state;
        // Empties the text printed so far, so that a look at the question finds nothing of an
        // earlier task.
        scripted.toolkit.clear_transcript("term");
        task.reset();
        // The returned row is kept because answer_task needs it to go on with the same task.
        row = prepare_task(program, variant);
    }
    void preset_and_prepare(int difficulty, int variant, std::uint32_t state) {
        preset_task_record(program);
        prepare(difficulty, variant, state);
    }
    std::vector<int> options() const {
        // The options start at index 1 and index 0 is skipped. The length follows option_count, so
        // a comparison yields three values and a number board six.
        const auto& list = program.options.numbers[1];
        return {list.begin() + 1, list.begin() + 1 + program.record.option_count};
    }
    // Turns a place in the list, counted from 1, into a box number counted from 0, as click_box
    // expects it. A value in slot 1 is in box 0.
    int box_of(const std::array<int, option_slots + 1>& list, int value) const {
        return static_cast<int>(std::find(list.begin() + 1, list.begin() + 7, value) -
                                list.begin()) -
               1;
    }
    bool box_drawn(int box, int top = 5) const {
        // One yellow pixel stands for the whole box. Boxes lie 120 pixels apart, so box 2 is
        // probed at x = 255 and y = 40; with top = 70 the same box of the lower row is probed at y
        // = 105.
        return scripted.toolkit.canvas(program.screen.main_area).pixel(120 * box + 15, top + 35) ==
               rgb(255, 255, 0);
    }
    // The row the prepared task goes on with.
    std::optional<Task> row;
};

// Difficulty 1 builds its options upwards from the answer, then shuffles them.
TEST_F(LevelEightTask, HalvesAndDoublesOfferOptionsAboveTheAnswer) {
    std::mt19937 states(81);
    int shuffled = 0;
    for (int round = 0; round < 200; ++round) {
        // Goes through the variants 1 to 4 in turn, 50 rounds for each, which covers 8101 to 8104.
        const int variant = 1 + round % 4;
        preset_and_prepare(1, variant, states());
        // The offset is chosen anew while the task is prepared, so it has to be read afterwards.
        const int offset = program.game.option_offset;
        if (offset < 0)
            continue; // a negative offset can land on the answer, which the distinct step moves
        const int a = answer();
        std::vector<int> expected{a};
        // Slot 1 holds the answer itself, hence the start at k = 2. With offset 0 an answer of 100
        // is joined by 110, 120, ..., 150, while an answer of 50 is still small enough for steps
        // of one: 51 to 55.
        for (int k = 2; k <= 6; ++k)
            expected.push_back(a > 50 ? a + 10 * offset + 10 * k - 10 : a + offset + k - 1);
        std::vector<int> shown = options();
        // Must be counted before the sort below destroys the order on the board.
        shuffled += !std::is_sorted(shown.begin(), shown.end());
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << program.random.state;
    }
    // A shuffle may leave the options in order by chance, so a single round proves nothing; over
    // the whole run at least one has to be out of order.
    EXPECT_GT(shuffled, 0);
}

TEST_F(LevelEightTask, TheComparisonSignIsAnsweredOnThreeBoxes) {
    // Finds a generator state whose next draws are these two, which prints 501 on both sides and
    // makes "=" the right answer.
    const std::uint32_t equal = state_giving({{999, 400}, {999, 400}});
    preset_and_prepare(1, 5, equal);
    EXPECT_EQ(program.record.board_kind, BoardKind::comparison);
    EXPECT_EQ(program.record.option_count, 3);
    EXPECT_TRUE(box_drawn(0) && box_drawn(1) && box_drawn(2));
    EXPECT_FALSE(box_drawn(3));

    // "=" is the middle box.
    testing::click_box(scripted.toolkit, 1);
    // The click is scripted beforehand, so it is already waiting when answer_task asks for input.
    answer_task(program, *row);
    EXPECT_EQ(program.game.right_answers, 1);
    // The solution line shows the sign itself and not its number 2.
    EXPECT_TRUE(question().ends_with(" \n LSG = = ")) << question();

    // A click right of the three boxes still hits position 4, the value 5: wrong.
    preset_and_prepare(1, 5, equal);
    // With boxes 120 pixels wide, x = 500 falls into the fifth position, which runs from 480 to
    // 600, although no box is drawn there.
    scripted.toolkit.click(testing::main_x(500), testing::main_y(20));
    answer_task(program, *row);
    EXPECT_EQ(program.game.wrong_answers, 1);
}

// Difficulty 2 starts from six options on the number board whatever the task before set; its
// missing operators switch to the operator board.
TEST_F(LevelEightTask, OperationsStartFromSixOptionsOnTheNumberBoard) {
    // Sets up what a comparison task leaves behind. The calls below use prepare, because
    // presetting the record could hide a missing reset.
    program.record.option_count = 3;
    program.record.board_kind = BoardKind::comparison;
    prepare(2, 1, 2024);
    EXPECT_EQ(program.record.option_count, 6);
    EXPECT_EQ(program.record.board_kind, BoardKind::numbers);
    const std::vector<int> six = options();
    // The answer must be offered exactly once; a second box with the same value would make the
    // choice ambiguous.
    EXPECT_EQ(std::count(six.begin(), six.end(), answer()), 1);
    EXPECT_TRUE(box_drawn(5));

    const std::uint32_t state = state_giving({{6, 0}, {3, 2}}); // 8208: 150 ? 5 = 30
    prepare(2, 8, state);
    EXPECT_EQ(program.record.board_kind, BoardKind::operators);
    EXPECT_TRUE(box_drawn(3));
    // Box 3 stands for the value 4, the division sign, since boxes count from 0 and signs from 1.
    testing::click_box(scripted.toolkit, 3);
    answer_task(program, *row);
    EXPECT_EQ(program.game.right_answers, 1);
}

TEST_F(LevelEightTask, OperandsAreBuiltAsTwoSortedRowsAndAnsweredTwice) {
    // 8306 with a = 10, b = 3: "?? : ?? = 3", built from 30 : 10.
    const std::uint32_t state = state_giving({{9, 0}, {9, 2}});
    program.record.board_kind = BoardKind::operators;
    prepare(3, 6, state);
    EXPECT_EQ(program.record.board_kind, BoardKind::numbers);
    EXPECT_EQ(program.record.answer_mode, AnswerMode::two_numbers);
    // These are references into the live options, so after the second prepare below they show the
    // rebuilt rows.
    const auto& top = program.options.numbers[1];
    const auto& bottom = program.options.second_numbers[1];
    ASSERT_GE(box_of(top, 30), 0);
    ASSERT_GE(box_of(bottom, 10), 0);
    // Unlike the options of difficulty 1, these rows are not shuffled.
    EXPECT_TRUE(std::is_sorted(top.begin() + 1, top.begin() + 7));
    EXPECT_TRUE(std::is_sorted(bottom.begin() + 1, bottom.begin() + 7));
    EXPECT_TRUE(box_drawn(5, 70)) << "the bottom row is drawn";

    // The last argument picks the row: 1 for the first operand on top, 2 for the second operand
    // below. A single answer_task takes both clicks.
    testing::click_box(scripted.toolkit, box_of(top, 30), 1);
    testing::click_box(scripted.toolkit, box_of(bottom, 10), 2);
    answer_task(program, *row);
    EXPECT_EQ(program.game.right_answers, 1);
    EXPECT_TRUE(question().ends_with("\n LSG = 30 : 10 = 3")) << question();

    // 31 : 10 leaves a remainder, so it does not give 3, though 31 / 10 truncates to 3.
    prepare(3, 6, state);
    // Written into the options by hand, because the game would not offer 31 here. The board is
    // drawn again afterwards so that it shows the changed value, and box 0 then stands for slot 1.
    program.options.numbers[1][1] = 31;
    draw_answer_board(program);
    testing::click_box(scripted.toolkit, 0, 1);
    testing::click_box(scripted.toolkit, box_of(bottom, 10), 2);
    answer_task(program, *row);
    EXPECT_EQ(program.game.wrong_answers, 1);
    // Still 1 from the first half of the test, so the second pair added nothing to the right
    // answers.
    EXPECT_EQ(program.game.right_answers, 1);
}

// ---- Whole games ----------------------------------------------------------------------------

TEST(LevelEightGame, EveryDifficultyPlaysToTheEndAnsweredRight) {
    // Difficulty 3 answers pairs; every task prints its solution line.
    expect_games_answered_right(
        8, 12, [](int) { return 12; }, 3);
}

} // namespace
} // namespace kubolux
