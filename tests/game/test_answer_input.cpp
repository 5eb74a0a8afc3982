// Tests of the answer inputs: click strips, the two-number check, feedback, and the waiting loop.
#include "game/answer_input.h"

#include "feedback/picture_drawing.h"
#include "game/answer_board.h"
#include "game/figure_board.h"
#include "game_driver.h"
#include "test_support.h"
#include "toolkit/text_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <functional>
#include <string>

namespace kubolux {
namespace {

using testing::main_x;
using testing::main_y;
using testing::ScriptedProgram;

// White is what the tests expect of the main area after a task that ends uncounted, and yellow is
// the fill of an unmarked box. Several tests sample (15, 25), a point inside the first box, to
// tell whether the board is still there.
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb yellow = rgb(255, 255, 0);
// The three channels differ, so a swapped channel shows up when a pixel is compared with faded().
// Even at row 25, where the fade is still pale, the result is neither white nor yellow.
constexpr Rgb picture_colour = rgb(40, 120, 200);

// ---- Click strips -------------------------------------------------------------------------

struct StripCase {
    const char* name;
    // The function pointer lets one table drive the number, decimal and figure strips, which share
    // this signature. They return a zero-based position, or -1 where the point hits no strip.
    int (*strip_at)(int, int);
    int x;
    int y;
    int position;
};

TEST(AnswerStrips, ClicksMapToTheFirstPositionThatHolds) {
    // Number strips are 120 wide and end at x = 720; decimal strips are 150 wide and end at 900. A
    // border belongs to the strip on its left, so 120 gives 0 and 121 gives 1. The first figure
    // strip reaches left to -110. The result depends on the coordinates alone: 500 lies in
    // 481..600 and gives 4, however few boxes are drawn.
    const StripCase cases[] = {
        {"number, shared border goes left", number_strip_at, 120, 20, 0},
        {"number, just right of the border", number_strip_at, 121, 20, 1},
        {"number, left edge", number_strip_at, 0, 5, 0},
        {"number, bottom edge", number_strip_at, 300, 50, 2},
        {"number, below the strip", number_strip_at, 300, 60, -1},
        {"number, above the strip", number_strip_at, 300, 4, -1},
        {"number, last position", number_strip_at, 720, 20, 5},
        {"number, beyond the six", number_strip_at, 721, 20, -1},
        {"number, left of the board", number_strip_at, -1, 20, -1},
        {"number, past three drawn boxes", number_strip_at, 500, 20, 4},
        {"decimal, shared border", decimal_strip_at, 150, 20, 0},
        {"decimal, next box", decimal_strip_at, 151, 20, 1},
        {"decimal, beyond the six", decimal_strip_at, 901, 20, -1},
        {"figure, far left", figure_strip_at, -110, 50, 0},
        {"figure, too far left", figure_strip_at, -111, 50, -1},
        {"figure, shared border", figure_strip_at, 150, 100, 0},
        {"figure, next box", figure_strip_at, 151, 100, 1},
        {"figure, below the strip", figure_strip_at, 300, 101, -1},
        {"figure, last position", figure_strip_at, 900, 5, 5},
    };
    for (const StripCase& c : cases)
        EXPECT_EQ(c.strip_at(c.x, c.y), c.position) << c.name;
}

// The split is inclusive for the upper row: y = 50 is still row 1 and 51 is already row 2. The
// vertical limits are tested from outside with 4 and 101, which both miss.
TEST(AnswerStrips, TwoNumberBoardSplitsItsRowsAtFifty) {
    struct Case {
        int x;
        int y;
        int position;
        int row;
    };
    const Case cases[] = {
        {120, 50, 0, 1}, {121, 51, 1, 2}, {10, 100, 0, 2}, {10, 101, -1, 0}, {10, 4, -1, 0},
    };
    for (const Case& c : cases) {
        const TwoNumberHit hit = two_number_strip_at(c.x, c.y);
        EXPECT_EQ(hit.position, c.position) << c.x << "," << c.y;
        // A miss is told by position -1 alone. The row that comes with it is not compared, so the
        // 0 in those table lines carries no expectation.
        if (c.position >= 0) {
            EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
        }
    }
}

// ---- The two-number check -----------------------------------------------------------------

TEST(TwoNumberCheck, AnyPairThatGivesTheTargetIsRight) {
    // Besides plain sums, the table holds results that do not fit an int. 65536 * 65536 is
    // 4294967296, which would wrap to 0 in 32 bits; INT_MAX + 1 would wrap to INT_MIN; and INT_MIN
    // : -1 has no int quotient. These must be refused, not matched against the wrapped value.
    // Division must also be exact: -7 : 2 truncates to -3 but leaves a remainder, so it is not
    // right.
    struct Case {
        int x;
        int y;
        // Kept as an int and cast at the call, so that the table can also hold 0 and 5, which lie
        // outside the four operations 1 to 4 and must give false for numbers that would add up.
        int sign;
        int target;
        bool right;
    };
    // clang-format off
    const Case cases[] = {
        {3, 4, 1, 7, true},
        {3, 5, 1, 7, false},
        {9, 4, 2, 5, true},
        {4, 9, 2, 5, false},
        {6, 7, 3, 42, true},
        {6, 2, 4, 3, true},
        {7, 2, 4, 3, false},   // 7 : 2 leaves a remainder: not 3
        {19, 3, 4, 6, false},  // nor is 19 : 3 six
        {31, 10, 4, 3, false},
        {-6, 2, 4, -3, true},
        {-7, 2, 4, -3, false},
        {6, 2, 4, 4, false},
        {7, 0, 4, 0, false}, // a zero divisor never gives the target
        {0, 0, 4, 0, false},
        {INT_MIN, -1, 4, INT_MIN, false},
        {65536, 65536, 3, 0, false},
        {INT_MAX, 1, 1, INT_MIN, false},
        {3, 4, 0, 7, false},
        {3, 4, 5, 7, false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(two_numbers_give_target(c.x, c.y, static_cast<Operation>(c.sign), c.target),
                  c.right)
            << c.x << " op" << c.sign << " " << c.y << " = " << c.target;
}

// ---- The inputs on a scripted toolkit -----------------------------------------------------

// The main screen at task 1, whose board offers six options 10, 20, ..., 60.
void offer_six_options(Program& program) {
    set_up_main_screen(program);
    program.game.task_index = 1;
    program.record.option_count = 6;
    // Slots count from 1 while strip positions count from 0, so position p takes slot p + 1. A
    // click at x = 121 is position 1 and therefore answers 20. The first index is the task.
    for (int slot = 1; slot <= 6; ++slot)
        program.options.numbers[1][static_cast<std::size_t>(slot)] = 10 * slot;
}

// Holds one scripted program whose board offers six options. The test framework builds a new
// object for each test, so counters, sounds, transcript and clock start afresh there; within a
// test they carry over from one read call to the next.
class AnswerInput : public ::testing::Test {
  protected:
    AnswerInput() {
        offer_six_options(program);
        // A plain picture in the store, so the faded picture is easy to tell from the board.
        for (int x = 0; x < 1280; ++x)
            for (int y = 0; y < 720; ++y)
                program.planes.store.set(x, y, picture_colour);
        // The size matches the area filled just above, so the faded picture covers the main area
        // down to row 719, which the tests sample.
        program.planes.picture_width = 1280;
        program.planes.picture_height = 720;
    }

    // Looks the canvas up at the time of the call, so a script step that calls it during a read
    // sees the board as it stands at that moment.
    const Canvas& area() const { return toolkit.canvas(program.screen.main_area); }

    // The faded picture's colour at row j of the main area.
    static Rgb faded(int j) {
        // Mixes each channel towards white, with less white further down, and truncates to an int.
        // Row 0 is pure white. At row 719 the red 40 becomes -215 * 719 / 1400 + 255 = 144.58, so
        // 144, and the whole colour is (144, 185, 226).
        const auto fade = [j](int b) { return static_cast<int>((b - 255) * j / 1400.0 + 255); };
        return rgb(fade(red_of(picture_colour)), fade(green_of(picture_colour)),
                   fade(blue_of(picture_colour)));
    }

    std::size_t count_sounds(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& sound : toolkit.sounds())
            count += sound.path.find(part) != std::string::npos;
        return count;
    }

    // Must stay declared before the two references below, because members are initialised in
    // declaration order and both bind to parts of this object. All three are ready when the
    // constructor body runs.
    ScriptedProgram scripted;
    ScriptedToolkit& toolkit = scripted.toolkit;
    Program& program = *scripted.program;
};

TEST_F(AnswerInput, RightOptionCountsRightWithTheRightSound) {
    // 20 stands in slot 2, which is the strip from x = 121 to 240.
    program.record.correct_answer[1] = 20;
    draw_answer_board(program);
    // The first click lies below the strip, at y = 60, and must be passed over without ending the
    // wait. The second, at position 1, is the answer.
    toolkit.click(main_x(300), main_y(60)).click(main_x(121), main_y(20), 1);
    read_number_answer(program, 1);
    EXPECT_EQ(program.game.right_answers, 1);
    EXPECT_EQ(program.game.wrong_answers, 0);
    ASSERT_EQ(toolkit.sounds().size(), 1u);
    EXPECT_NE(toolkit.sounds()[0].path.find("RIGHT/right-"), std::string::npos);
    EXPECT_EQ(toolkit.transcript("term").find("Lösung"), std::string::npos);
    // An empty script shows that both clicks were consumed, so the ignored one was really read and
    // not left in the queue.
    EXPECT_TRUE(toolkit.script_done());
}

TEST_F(AnswerInput, WrongAnswerWarnsWaitsAndLeavesTheFadedPicture) {
    program.record.board_kind = BoardKind::comparison;
    program.record.correct_answer[1] = 1;
    draw_answer_board(program);
    // Checked before the answer, so that the faded colour found at the same pixel afterwards
    // proves that the board was replaced.
    ASSERT_EQ(area().pixel(15, 25), yellow);

    // Right of the three boxes the strips still count: position 4 takes the value 5.
    toolkit.click(main_x(500), main_y(20), 2);
    read_number_answer(program, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_EQ(program.game.right_answers, 0);
    ASSERT_EQ(toolkit.sounds().size(), 1u);
    EXPECT_NE(toolkit.sounds()[0].path.find("WRONG/wrong-"), std::string::npos);
    EXPECT_EQ(toolkit.transcript("term"), "\n Lösung war: <");
    // The pause is measured from the start of the sound. With sound it lasts five seconds; the
    // test with sound off expects four from the answer.
    EXPECT_EQ(toolkit.now_ms(), toolkit.sounds()[0].at_ms + 5000);
    // Row 0 is the white end of the fade, row 25 was covered by a box, and row 719 is the bottom
    // of the picture.
    for (const int y : {0, 25, 719})
        EXPECT_EQ(area().pixel(15, y), faded(y)) << y;
}

TEST_F(AnswerInput, WrongAnswerWithSoundOffStillShowsTheSolution) {
    program.settings.sound_switch = -1;
    program.record.correct_answer[1] = 30;
    // The point is in strip 0, which answers 10 against the expected 30. The board is not drawn
    // here, as the hit test needs only the coordinates.
    toolkit.click(main_x(10), main_y(10));
    const std::uint64_t start = toolkit.now_ms();
    read_number_answer(program, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_TRUE(toolkit.sounds().empty());
    EXPECT_EQ(toolkit.transcript("term"), "\n Lösung war: 30");
    EXPECT_EQ(toolkit.now_ms(), start + 4000);
}

TEST_F(AnswerInput, LeavingWithoutAnAnswerCountsNothing) {
    // The scripts cover both a deliberate exit and an input that simply ends. In the last case
    // nothing is queued, and the read call must still return instead of waiting on.
    const std::pair<const char*, std::function<void(ScriptedToolkit&)>> cases[] = {
        {"escape", [](ScriptedToolkit& t) { t.key(escape_key); }},
        {"ignored click, then escape",
         [](ScriptedToolkit& t) { t.click(main_x(300), main_y(60)).key(escape_key); }},
        {"window closed", [](ScriptedToolkit& t) { t.close_window(3); }},
        {"script runs out", [](ScriptedToolkit&) {}},
    };
    // Each case gets its own program, because closing the window or running out of script would
    // otherwise affect the next one. These programs do not use the fixture's picture or its six
    // options.
    for (const auto& [name, script] : cases) {
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        set_up_main_screen(p);
        p.game.task_index = 1;
        p.record.correct_answer[1] = 10;
        draw_answer_board(p);
        script(fresh.toolkit);
        read_number_answer(p, 1);
        EXPECT_EQ(p.game.right_answers + p.game.wrong_answers, 0) << name;
        EXPECT_TRUE(fresh.toolkit.sounds().empty()) << name;
        EXPECT_TRUE(fresh.toolkit.transcript("term").empty()) << name;
        // The first box covered this point when the board was drawn, so white means that the board
        // has been taken away.
        EXPECT_EQ(fresh.toolkit.canvas(p.screen.main_area).pixel(15, 25), white) << name;
    }
}

TEST_F(AnswerInput, RemindersComeAfterHundredSecondsThenEveryHundredTen) {
    // A non-Escape key starts the clock; mouse moves probe the time without being events.
    toolkit.key('a')
        .move_mouse(0, 0, 99.9)
        .move_mouse(0, 0, 0.1)
        .move_mouse(0, 0, 109.9)
        .move_mouse(0, 0, 0.1)
        .key(escape_key, 1);
    // Queued steps do not move the clock; their delays run during the read. The time taken here is
    // therefore also that of the first key, from which the reminders are counted.
    const std::uint64_t start = toolkit.now_ms();
    read_number_answer(program, 1);
    // The probes at 99.9 s and 209.9 s fall just short of a reminder, and those at 100 s and 210 s
    // reach it. Exactly two sounds at exactly these times rules out an early one. The assertion
    // also guards the indexing below.
    ASSERT_EQ(toolkit.sounds().size(), 2u);
    EXPECT_EQ(toolkit.sounds()[0].path, "sound/warten-1.wav");
    EXPECT_EQ(toolkit.sounds()[0].at_ms, start + 100000);
    EXPECT_EQ(toolkit.sounds()[1].path, "sound/warten-2.wav");
    EXPECT_EQ(toolkit.sounds()[1].at_ms, start + 210000);
    EXPECT_EQ(program.game.wait_stage, 2);
    EXPECT_EQ(program.game.right_answers + program.game.wrong_answers, 0);
}

TEST_F(AnswerInput, EveryEventRestartsTheReminderAndSoundOffSilencesIt) {
    // The gaps are 90 s each, so none reaches 100 s, although the whole wait of 270 s would be
    // long enough for two reminders if events did not restart the clock.
    toolkit.key('a', 90).key('b', 90).key(escape_key, 90);
    read_number_answer(program, 1);
    EXPECT_TRUE(toolkit.sounds().empty());

    program.settings.sound_switch = -1;
    // A silent wait of 250 s passes both reminder times, 100 s and 210 s. No sound may play, and
    // the stage must stay at 0.
    toolkit.key(escape_key, 250);
    read_number_answer(program, 1);
    EXPECT_TRUE(toolkit.sounds().empty());
    EXPECT_EQ(program.game.wait_stage, 0);
}

TEST_F(AnswerInput, DecimalAnswerComparesTheExactValue) {
    program.record.answer_mode = AnswerMode::decimal;
    program.record.decimals = 2;
    program.record.decimal_answer[1] = 0.75;
    program.options.decimals[1][1] = 0.5;
    program.options.decimals[1][2] = 0.75;
    // x = 151 is the first pixel of strip 1, which takes slot 2 with 0.75. The click at 150
    // further down is one pixel to the left and takes 0.5.
    toolkit.click(main_x(151), main_y(20));
    read_decimal_answer(program, 1);
    EXPECT_EQ(program.game.right_answers, 1);

    toolkit.click(main_x(150), main_y(20));
    read_decimal_answer(program, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
    // The transcript covers both reads. It holds one line only, so the right answer before it
    // printed nothing. The value has two decimals and a decimal comma.
    EXPECT_EQ(toolkit.transcript("term"), "\n Lösung war: 0,75");
}

TEST_F(AnswerInput, DecimalAnswerTakesTheBoxThatShowsTheAnswer) {
    // 0.5 m + 5 cm: a box a hair below the answer shows 0.55 like the answer does.
    const double answer = 1 * 5.0 * 0.01 + 0.5;
    program.record.answer_mode = AnswerMode::decimal;
    program.record.decimals = 2;
    program.record.decimal_answer[1] = answer;
    // Going through -3 and back rounds away low bits of the sum, which leaves a value that differs
    // from the answer but still shows as 0.55.
    program.options.decimals[1][1] = -3 + answer + 3;
    program.options.decimals[1][2] = 0.56;
    // Guards the premise: if rounding gave back the identical double, the test would also pass
    // with a plain comparison and prove nothing.
    ASSERT_NE(program.options.decimals[1][1], answer);
    toolkit.click(main_x(20), main_y(20));
    read_decimal_answer(program, 1);
    EXPECT_EQ(program.game.right_answers, 1);

    // Strip 1 holds 0.56, one step off in the last decimal shown, so the tolerance must not reach
    // that far.
    toolkit.click(main_x(160), main_y(20));
    read_decimal_answer(program, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
}

TEST_F(AnswerInput, FigureAnswerMarksTheClickAndTakesTheBoxNumber) {
    program.record.board_kind = BoardKind::solids;
    // On figure boards the answer is a box number counted from 1, not an option value. The click
    // at (151, 80) is position 1 and so box 2, while the one at (300, 300) lies below the strip
    // and answers nothing.
    program.record.correct_answer[1] = 2;
    toolkit.click(main_x(300), main_y(300)).click(main_x(151), main_y(80));
    read_figure_answer(program, 1);
    EXPECT_EQ(program.game.right_answers, 1);
    EXPECT_EQ(program.game.wrong_answers, 0);
    // The finish replaces the marks with the faded picture.
    EXPECT_EQ(area().pixel(300, 300), faded(300));
}

// The board of a two-number task whose top row offers 10, 20, 30, 40, 50, 60.
void offer_two_rows(Program& program, Operation sign, int target) {
    program.record.answer_mode = AnswerMode::two_numbers;
    program.record.operation_sign = sign;
    program.record.target_result[1] = target;
    // Drawing comes last because the board depends on the fields set above. Callers must likewise
    // have filled both option rows before they call this helper.
    draw_answer_board(program);
}

// The fill expected in a box of the upper row while it is the first pick and the second is still
// awaited.
constexpr Rgb first_pick_fill = rgb(150, 215, 255);

TEST_F(AnswerInput, TwoNumberDivisionTakesAnyPairThatGivesTheTarget) {
    // The click at x = 250 is position 2, so slot 3 of the upper row with 9. The click at (130,
    // 80) is position 1 in the lower row, so slot 2 with 3, and 9 : 3 gives the target.
    program.options.numbers[1][3] = 9;
    program.options.second_numbers[1][2] = 3;
    offer_two_rows(program, Operation::divided, 3);
    // Between the picks the board stays, the first pick marked: box 2 of the top row.
    Rgb picked_box = 0, other_box = 0;
    // The step between the clicks runs while the read is still waiting for the second pick. That
    // is the only time to see the mark, since the finish overwrites the board.
    toolkit.click(main_x(250), main_y(20))
        .act([&](ScriptedToolkit&) {
            picked_box = area().pixel(340, 8);
            other_box = area().pixel(100, 8);
        })
        .click(main_x(130), main_y(80));
    read_two_number_answer(program, 1);
    EXPECT_EQ(picked_box, first_pick_fill);
    EXPECT_EQ(other_box, yellow);
    EXPECT_EQ(program.game.click_count, 2);
    EXPECT_EQ(program.game.first_picked, 9);
    EXPECT_EQ(program.game.second_picked, 3);
    EXPECT_EQ(program.game.right_answers, 1);
    ASSERT_EQ(toolkit.sounds().size(), 1u);
    EXPECT_NE(toolkit.sounds()[0].path.find("RIGHT/right-"), std::string::npos);
    EXPECT_EQ(toolkit.transcript("term"),
              "\n Klicke zuerst ein Kästchen in der 1. Reihe an, dann eins in der 2. Reihe.\n 1. "
              "Reihe: 9 – jetzt ein Kästchen in der 2. Reihe");
    // The right pair is confirmed as the pair picked, not the one the task was built from.
    program.record.correct_answer[1] = 6;
    program.record.second_answer[1] = 2;
    // The stored pair 6 and 2 would also give 3, so the text shows which of the two pairs is used.
    EXPECT_EQ(two_number_solution(program), "9 : 3 = 3");
    EXPECT_EQ(area().pixel(15, 25), faded(25));
}

TEST_F(AnswerInput, ASecondPickInTheSameRowTakesThePlaceOfTheFirst) {
    program.options.second_numbers[1][2] = 5;
    offer_two_rows(program, Operation::plus, 35);
    // 10 in the top row, then 30 in its place, then 5 in the bottom row.
    Rgb first = 0, moved_from = 0, moved_to = 0;
    toolkit.click(main_x(15), main_y(20))
        .act([&](ScriptedToolkit&) { first = area().pixel(100, 8); })
        .click(main_x(250), main_y(20))
        .act([&](ScriptedToolkit&) {
            // Read after the second click in the upper row: the box of 10 must have its plain fill
            // back, and the mark must now be on the box of 30. Two marks at once would mislead the
            // player about which number counts.
            moved_from = area().pixel(100, 8);
            moved_to = area().pixel(340, 8);
        })
        .click(main_x(130), main_y(80));
    read_two_number_answer(program, 1);
    EXPECT_EQ(first, first_pick_fill);
    EXPECT_EQ(moved_from, yellow);
    EXPECT_EQ(moved_to, first_pick_fill);
    // 30 + 5 = 35 is right, whereas the replaced first pick would have given 15.
    EXPECT_EQ(program.game.first_picked, 30);
    EXPECT_EQ(program.game.second_picked, 5);
    EXPECT_EQ(program.game.right_answers, 1);
    EXPECT_EQ(program.game.wrong_answers, 0);
    EXPECT_TRUE(toolkit.transcript("term").ends_with(
        "\n 1. Reihe: 10 – jetzt ein Kästchen in der 2. Reihe\n 1. Reihe: 30 – jetzt ein "
        "Kästchen in der 2. Reihe"));
}

TEST_F(AnswerInput, AWrongPairShowsTheRightOneAndWaitsAsTheOtherBoardsDo) {
    program.settings.sound_switch = -1; // with TON off, not a sound
    program.record.correct_answer[1] = 30;
    program.record.second_answer[1] = 5;
    program.options.second_numbers[1][2] = 5;
    offer_two_rows(program, Operation::plus, 35);
    toolkit.click(main_x(15), main_y(20)).click(main_x(10), main_y(80));
    read_two_number_answer(program, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_TRUE(toolkit.sounds().empty());
    EXPECT_TRUE(toolkit.transcript("term").ends_with("\n Lösung war: 30 + 5 = 35"));
    // The clicks have no delay and the clock starts at 0, so the total equals the pause of four
    // seconds that a number answer has with sound off.
    EXPECT_EQ(toolkit.now_ms(), 4000u);
    // After a wrong pair the text falls back on the stored pair, whereas a right pair is shown as
    // it was picked.
    EXPECT_EQ(two_number_solution(program), "30 + 5 = 35");
}

TEST_F(AnswerInput, TwoNumberEscapeLeavesTheTaskUncounted) {
    offer_two_rows(program, Operation::plus, 20);
    // Escape before the first pick, and after it.
    toolkit.key(escape_key);
    read_two_number_answer(program, 1);
    // The escape after the first pick must end the task, so the last click stays in the queue. The
    // check that the script is not done relies on this.
    toolkit.click(main_x(10), main_y(20)).key(escape_key).click(main_x(10), main_y(80));
    read_two_number_answer(program, 1);
    EXPECT_EQ(program.game.click_count, 1);
    EXPECT_EQ(program.game.right_answers + program.game.wrong_answers, 0);
    EXPECT_TRUE(toolkit.sounds().empty());
    EXPECT_FALSE(toolkit.script_done());

    // An operation sign the check does not know counts nothing either.
    program.record.operation_sign = static_cast<Operation>(9);
    // Two picks are claimed here so that the check sees a complete pair and the unknown sign is
    // what keeps the counters at 0.
    program.game.click_count = 2;
    check_two_number_answer(program);
    EXPECT_EQ(program.game.right_answers + program.game.wrong_answers, 0);
}

TEST_F(AnswerInput, TaskIndexOutsideTheTasksReturnsAtOnce) {
    toolkit.click(main_x(10), main_y(20));
    // 0 and 25 lie outside the valid tasks at either end, and -1 covers negative values. The
    // queued click must survive all twelve calls, which shows that none of them started to wait
    // for input.
    for (const int index : {0, 25, -1}) {
        read_number_answer(program, index);
        read_decimal_answer(program, index);
        read_figure_answer(program, index);
        read_two_number_answer(program, index);
    }
    EXPECT_FALSE(toolkit.script_done());
    EXPECT_EQ(program.game.right_answers + program.game.wrong_answers, 0);
}

// ---- What a wrong answer shows ------------------------------------------------------------

// After a wrong answer the board frames the right boxes in green and the picked one in red, at
// once, and keeps them through the pause; the solution line names what the right box shows.
TEST(WrongAnswerMarks, TheRightBoxAndThePickedOneAreFramedThroughThePause) {
    constexpr Rgb green = rgb(0, 170, 0);
    constexpr Rgb red = rgb(230, 0, 0);
    enum class Input { number, decimal, figure, two_numbers };
    struct Case {
        const char* name;
        std::function<void(Program&)> board; // beyond six options 10..60 and the answer 30
        Input input;
        std::vector<Point> clicks; // main-area points
        // Indices count from 0 through the upper row and then on through the lower one. In the
        // two-number case 10 is therefore the fifth box of the lower row and 8 the third.
        std::vector<int> right;    // boxes framed green, by their index in board_boxes
        std::vector<int> picked;   // framed red
        std::string solution;      // "" where not compared
    };
    // The inner function captures by value because it runs later, in the loop over the cases, when
    // the parameters of the outer one are gone.
    const auto signs = [](BoardKind kind, int correct) {
        return [kind, correct](Program& p) {
            p.record.board_kind = kind;
            p.record.correct_answer[1] = correct;
        };
    };
    const Case cases[] = {
        {"number board", nullptr, Input::number, {{15, 20}}, {2}, {0}, "\n Lösung war: 30"},
        {"decimal board",
         [](Program& p) {
             p.record.answer_mode = AnswerMode::decimal;
             p.record.decimals = 2;
             p.record.decimal_answer[1] = 0.75;
             for (int slot = 1; slot <= 6; ++slot)
                 p.options.decimals[1][static_cast<std::size_t>(slot)] = 0.25 * slot;
         },
         Input::decimal,
         {{620, 20}},
         {2},
         {4},
         ""},
        {"comparison board, a click beside its boxes",
         signs(BoardKind::comparison, 3),
         Input::number,
         {{500, 20}},
         {2},
         {},
         "\n Lösung war: >"},
        {"operator board, two signs make 2 ? 2 = 4 true",
         [](Program& p) {
             p.record.board_kind = BoardKind::operators;
             p.record.correct_answer[1] = 1;
             p.record.sign_equation = SignEquation{.left = 2, .right = 2, .result = 4};
         },
         Input::number,
         {{370, 20}},
         {0, 2},
         {3},
         "\n Lösung war: + oder *"},
        {"figure board", signs(BoardKind::plane_figures, 6), Input::figure, {}, {}, {}, ""},
        {"two-number board, the stored pair",
         [](Program& p) {
             // The clicks take 10 above and 3 below, which gives 13 instead of 35. The right boxes
             // are those of the stored pair: 30 is box 2, and 5 is box 6 + 4 = 10.
             p.record.answer_mode = AnswerMode::two_numbers;
             p.record.operation_sign = Operation::plus;
             p.record.target_result[1] = 35;
             p.record.second_answer[1] = 5;
             for (int slot = 1; slot <= 6; ++slot)
                 p.options.second_numbers[1][static_cast<std::size_t>(slot)] = slot;
         },
         Input::two_numbers,
         {{15, 20}, {255, 90}},
         {2, 10},
         {0, 8},
         "\n Klicke zuerst ein Kästchen in der 1. Reihe an, dann eins in der 2. Reihe.\n 1. Reihe: "
         "10 – jetzt ein Kästchen in der 2. Reihe\n Lösung war: 30 + 5 = 35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        ScriptedToolkit& toolkit = fresh.toolkit;
        offer_six_options(p);
        // A default that the case's own setup may replace, so it must come before that call. The
        // number board has no setup and keeps the 30.
        p.record.correct_answer[1] = 30;
        if (c.board)
            c.board(p);
        // Has to follow the setup. On the figure board it also turns the figure number in
        // correct_answer into the number of the box that shows the figure, which is read back
        // below.
        draw_answer_board(p);
        std::vector<Point> clicks = c.clicks;
        std::vector<int> right = c.right;
        std::vector<int> picked = c.picked;
        std::string solution = c.solution;
        if (c.input == Input::figure) {
            // The rhombus stands in a box of the board's random order, the square (a rhombus
            // too) in the box after it; the kite before it is clicked.
            const int box = p.record.correct_answer[1];
            // The next box, wrapping from 6 to 1. The kite's line steps back in the same way: box
            // 1 gives 5 % 6 + 1 = 6, and box 2 gives 6 % 6 + 1 = 1.
            const int square = box % 6 + 1;
            const int kite = (box + 4) % 6 + 1;
            clicks = {{figure_box_left(kite) + 50, 55}};
            // Box numbers count from 1 and indices into board_boxes from 0.
            right = {box - 1, square - 1};
            picked = {kite - 1};
            // The text names the lower box number first. With the rhombus in box 6 the square
            // wraps to box 1, so the second form applies.
            solution =
                box < square
                    ? format_text("\n Lösung war: Kästchen %d: Raute oder Kästchen %d: Quadrat",
                                  box, square)
                    : format_text("\n Lösung war: Kästchen %d: Quadrat oder Kästchen %d: Raute",
                                  square, box);
        }
        // What the main area showed last before the finish, and when.
        Canvas shown;
        std::uint64_t shown_at = 0;
        toolkit.watch_shows([&](int area) {
            if (area != p.screen.main_area)
                return;
            // A copy is needed because the finish later paints over the live canvas. Each further
            // show replaces the copy, so the last one remains.
            shown = toolkit.canvas(area);
            shown_at = toolkit.now_ms();
        });
        for (const Point& click : clicks)
            toolkit.click(main_x(click.x), main_y(click.y));
        switch (c.input) {
        case Input::number:
            read_number_answer(p, 1);
            break;
        case Input::decimal:
            read_decimal_answer(p, 1);
            break;
        case Input::figure:
            read_figure_answer(p, 1);
            break;
        case Input::two_numbers:
            read_two_number_answer(p, 1);
            break;
        }
        EXPECT_EQ(p.game.wrong_answers, 1);
        // Asserted, not just expected, because the next check takes the last sound and needs at
        // least one to exist.
        ASSERT_EQ(testing::count_sounds(toolkit, "WRONG"), 1);
        EXPECT_EQ(shown_at, toolkit.sounds().back().at_ms)
            << "framed when the answer is taken, kept after it";
        const std::vector<BoardBox> boxes = board_boxes(p);
        for (int box = 0; box < static_cast<int>(boxes.size()); ++box) {
            const BoardBox& b = boxes[static_cast<std::size_t>(box)];
            // The frames stand where the focus frame does, a few pixels left of the box.
            const Rgb ring = shown.pixel(b.left - 5, b.top + b.height / 2);
            const bool is_right = std::count(right.begin(), right.end(), box) > 0;
            const bool is_picked = std::count(picked.begin(), picked.end(), box) > 0;
            // The comparison works in both directions: a listed box must have the frame, and an
            // unlisted one must not. A frame too many fails as well as one too few.
            EXPECT_EQ(ring == green, is_right) << "box " << box;
            EXPECT_EQ(ring == red, is_picked) << "box " << box;
        }
        if (!solution.empty()) {
            EXPECT_EQ(toolkit.transcript("term"), solution);
        }
    }
}

// Right and wrong differ in shape as well as in colour: the right box carries a tick, the
// picked wrong one a cross, both drawn on the canvas, white on a badge in the box's upper right
// corner.
TEST(WrongAnswerMarks, TheRightBoxHasATickAndThePickedOneACross) {
    ScriptedProgram fresh;
    Program& p = *fresh.program;
    offer_six_options(p);
    p.record.correct_answer[1] = 30;
    draw_answer_board(p);
    Canvas shown;
    fresh.toolkit.watch_shows([&](int area) {
        if (area == p.screen.main_area)
            shown = fresh.toolkit.canvas(area); // the last show: the marks, before the finish
    });
    fresh.toolkit.click(main_x(15), main_y(20));
    read_number_answer(p, 1);
    // The badge's middle (11 pixels in from the upper right corner) and its 7 × 9 square there.
    const auto white_in_badge = [&](int box) {
        // Samples nine points, four pixels apart, row by row. Index 0 is the upper left, 2 the
        // upper right, 4 the middle and 8 the lower right. For a box at left 10 and top 5 that is
        // 100 wide, the middle is (99, 16).
        const BoardBox b = board_boxes(p)[static_cast<std::size_t>(box)];
        const int cx = b.left + b.width - 11, cy = b.top + 11;
        std::string pattern;
        for (int y = cy - 4; y <= cy + 4; y += 4)
            for (int x = cx - 4; x <= cx + 4; x += 4)
                pattern += shown.pixel(x, y) == rgb(255, 255, 255) ? '#' : '.';
        return pattern;
    };
    // If the main area had not been shown during the read, the canvas would still be empty and the
    // samples below would mean nothing.
    ASSERT_GT(shown.width(), 0);
    // The cross fills its corners and middle; the tick its middle, not the upper left.
    EXPECT_EQ(white_in_badge(0), "#.#.#.#.#");
    const std::string tick = white_in_badge(2);
    EXPECT_EQ(tick[0], '.');
    EXPECT_EQ(tick[2], '#');
    EXPECT_NE(tick, white_in_badge(0));
    EXPECT_EQ(white_in_badge(1), ".........") << "an unmarked box has no badge";
}

// ---- Answering by keyboard ----------------------------------------------------------------

TEST(KeyboardAnswer, KeysPickABoxAsAClickOnItWould) {
    enum class Input { number, decimal, figure };
    struct Case {
        const char* name;
        std::function<void(Program&)> board; // the board settings beyond six options 10..60
        Input input;
        std::vector<int> keys;
        int correct; // the value that the picked box gives
    };
    const auto decimals = [](Program& p) {
        p.record.answer_mode = AnswerMode::decimal;
        p.record.decimals = 2;
        for (int slot = 1; slot <= 6; ++slot)
            p.options.decimals[1][static_cast<std::size_t>(slot)] = 0.25 * slot;
    };
    const auto signs = [](BoardKind kind) {
        return [kind](Program& p) { p.record.board_kind = kind; };
    };
    // The frame starts on the first box, so right, right, left, right ends on the third, which
    // holds 30. Seven steps right would leave the row of six and must stop at 60. On sign boards
    // the sign key answers at once, without Enter. Typed decimals match by value: 1.5 finds the
    // box that shows 1,50.
    const Case cases[] = {
        {"arrows and Enter",
         nullptr,
         Input::number,
         {right_key, right_key, left_key, right_key, enter_key},
         30},
        {"Space on the first box", nullptr, Input::number, {' '}, 10},
        {"arrows stop at the last box",
         nullptr,
         Input::number,
         {right_key, right_key, right_key, right_key, right_key, right_key, right_key, enter_key},
         60},
        {"a typed number", nullptr, Input::number, {'5', '0', enter_key}, 50},
        {"a typed number corrected",
         nullptr,
         Input::number,
         {'4', '4', backspace_key, '0', enter_key},
         40},
        {"a decimal with a comma", decimals, Input::decimal, {'0', ',', '7', '5', enter_key}, 3},
        {"a decimal with a point", decimals, Input::decimal, {'1', '.', '5', enter_key}, 6},
        {"comparison <", signs(BoardKind::comparison), Input::number, {'<'}, 1},
        {"comparison >", signs(BoardKind::comparison), Input::number, {'>'}, 3},
        {"operator +", signs(BoardKind::operators), Input::number, {'+'}, 1},
        {"operator -", signs(BoardKind::operators), Input::number, {'-'}, 2},
        {"operator x", signs(BoardKind::operators), Input::number, {'x'}, 3},
        {"operator /", signs(BoardKind::operators), Input::number, {'/'}, 4},
        {"figure board", signs(BoardKind::plane_figures), Input::figure, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        offer_six_options(p);
        if (c.board)
            c.board(p);
        const bool decimal = c.input == Input::decimal;
        // Decimal boards answer with their value, here a quarter of the box number.
        p.record.correct_answer[1] = c.correct;
        p.record.decimal_answer[1] = 0.25 * c.correct;
        // Keys can be chosen only after this for the figure board, because drawing settles which
        // box holds the figure and stores that number in correct_answer.
        draw_answer_board(p);
        std::vector<int> keys = c.keys;
        if (c.input == Input::figure) {
            // The figure board puts the named figure into a box of its random order.
            keys.assign(static_cast<std::size_t>(p.record.correct_answer[1] - 1), right_key);
            keys.push_back(enter_key);
        }
        for (const int key : keys)
            fresh.toolkit.key(key);
        if (decimal)
            read_decimal_answer(p, 1);
        else if (c.input == Input::figure)
            read_figure_answer(p, 1);
        else
            read_number_answer(p, 1);
        EXPECT_EQ(p.game.right_answers, 1);
        EXPECT_EQ(p.game.wrong_answers, 0);
        EXPECT_EQ(testing::count_sounds(fresh.toolkit, "RIGHT"), 1);
    }
}

// What is typed shows on the terminal's last line as it grows, on a line of its own after a
// deletion; a number that no box shows picks nothing and the terminal says so.
TEST_F(AnswerInput, ATypedNumberIsEchoedAndOneThatNoBoxShowsSaysSo) {
    program.record.correct_answer[1] = 10;
    draw_answer_board(program);
    // Both entries go into one read. 31 is refused without being counted and the wait goes on; 55
    // is corrected to 50, which box 5 shows, and that is the wrong answer counted below.
    toolkit.key('3').key('1').key(enter_key);
    toolkit.key('5').key('5').key(backspace_key).key('0').key(enter_key);
    read_number_answer(program, 1);
    EXPECT_EQ(program.game.right_answers + program.game.wrong_answers, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_EQ(toolkit.transcript("term"),
              "\n Eingabe: 31\n 31 steht in keinem Kästchen.\n Eingabe: "
              "55\n Eingabe: 50\n Lösung war: 10");
}

TEST_F(AnswerInput, ATypedDecimalIsEchoedWithItsComma) {
    program.record.answer_mode = AnswerMode::decimal;
    program.record.decimals = 1;
    program.record.decimal_answer[1] = 0.5;
    for (int slot = 1; slot <= 6; ++slot)
        program.options.decimals[1][static_cast<std::size_t>(slot)] = 0.5 * slot;
    draw_answer_board(program);
    // The point typed in the first number is echoed as a comma. The boxes hold 0.5 to 3.0 in steps
    // of 0.5, so 2,7 is refused and the player can go on to type 0,5.
    toolkit.key('2').key('.').key('7').key(enter_key).key('0').key(',').key('5').key(enter_key);
    read_decimal_answer(program, 1);
    EXPECT_EQ(program.game.right_answers, 1);
    EXPECT_EQ(toolkit.transcript("term"),
              "\n Eingabe: 2,7\n 2,7 steht in keinem Kästchen.\n Eingabe: 0,5");
}

// A square answers "Klicke auf das Rechteck!" as well as the rectangle does.
TEST_F(AnswerInput, TheSquareCountsAsARectangle) {
    program.record.board_kind = BoardKind::plane_figures;
    program.record.correct_answer[1] = 2;
    draw_answer_board(program);
    // Asked for after drawing, since the order of the figures is random and first_figure_box is
    // what fixes it. Figure 1 is the square; the task names figure 2.
    const int square = figure_box_of(program.record.first_figure_box, 1);
    toolkit.click(main_x(figure_box_left(square) + 50), main_y(55));
    read_figure_answer(program, 1);
    EXPECT_EQ(program.game.right_answers, 1);
    EXPECT_EQ(program.game.wrong_answers, 0);
}

TEST_F(AnswerInput, TwoNumberBoardsTakeTwoPicksByKeys) {
    program.settings.sound_switch = -1;
    program.record.answer_mode = AnswerMode::two_numbers;
    program.record.operation_sign = Operation::plus;
    program.record.target_result[1] = 50;
    for (int slot = 1; slot <= 6; ++slot)
        program.options.second_numbers[1][static_cast<std::size_t>(slot)] = slot;
    draw_answer_board(program);
    // The second pick starts the frame on the first box again: down, then along the lower row.
    toolkit.key('4').key('0').key(enter_key);
    // Down leads to the first box of the lower row and right to its second. Up and down again must
    // keep that column, so Space picks 2. With 40 from the upper row this makes 42, not 50, hence
    // a wrong answer.
    toolkit.key(down_key).key(right_key).key(up_key).key(down_key).key(' ');
    read_two_number_answer(program, 1);
    EXPECT_EQ(program.game.first_picked, 40);
    EXPECT_EQ(program.game.second_picked, 2);
    EXPECT_EQ(program.game.wrong_answers, 1);
}

TEST_F(AnswerInput, TheFocusFrameStartsOnTheFirstBoxAndFollowsTheArrows) {
    program.record.correct_answer[1] = 10;
    draw_answer_board(program);
    const Rgb frame = rgb(0, 60, 220);
    // The ring lies three to five pixels outside a box: box 0 spans x = 10..110, y = 5..45.
    std::vector<Rgb> seen;
    const auto look = [&](ScriptedToolkit&) {
        seen.push_back(area().pixel(5, 25));   // left of box 0
        seen.push_back(area().pixel(125, 25)); // left of box 1
    };
    // The first look happens before a key is read, so it shows where the frame starts; the second
    // shows it after one step. Enter then answers with the framed box.
    toolkit.act(look).key(right_key).act(look).key(enter_key);
    // Taken before the read starts, when the board has no frame yet, as the reference for what
    // must reappear once the frame has moved on.
    const Rgb before = area().pixel(5, 25);
    read_number_answer(program, 1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], frame);
    EXPECT_NE(seen[1], frame);
    EXPECT_EQ(seen[2], before); // what the ring covered is back
    EXPECT_EQ(seen[3], frame);
    EXPECT_EQ(program.game.wrong_answers, 1); // box 1 holds 20
}

} // namespace
} // namespace kubolux
