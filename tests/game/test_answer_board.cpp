// Tests of the answer board: box geometry, bevel colours and texts, read from the main area.
#include "game/answer_board.h"

#include "test_support.h"
#include "toolkit/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb yellow = rgb(255, 255, 0);
constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb blue = rgb(0, 0, 255);

// Draws boards onto a main area that was cleared to white beforehand and reads single pixels back,
// so a pixel that is not white comes from the board under test. The task index is 1, which is why
// the tests fill the option lists at [1].
class AnswerBoard : public ::testing::Test {
  protected:
    AnswerBoard() {
        set_up_main_screen(program);
        program.game.task_index = 1;
        toolkit.begin_drawing(program.screen.main_area);
        toolkit.clear(white);
    }

    const Canvas& area() const { return toolkit.canvas(program.screen.main_area); }

    // Whether the inside of the box (left..left + width, top..top + 40) holds exactly the fill
    // and the text drawn at (left, text_y) in the board's font.
    ::testing::AssertionResult box_shows(int left, int top, int width, const std::string& text,
                                         int text_y, Rgb colour) const {
        // The reference canvas has the size of the main area, so the same coordinates and the same
        // font put each glyph on the same pixels in both. The fill has to come before the text, or
        // it would cover it.
        Canvas expected(area().width(), area().height(), white);
        expected.fill_rect(left, top, width, 40, yellow);
        expected.draw_text(left, text_y, text, toolkit.font(), colour);
        // The comparison leaves out the edges, where the bevel lines run: for a box at (10, 5)
        // that is 100 wide it covers x = 11..109 and y = 6..44. The edges are left to
        // expect_bevel.
        for (int y = top + 1; y < top + 40; ++y)
            for (int x = left + 1; x < left + width; ++x)
                if (area().pixel(x, y) != expected.pixel(x, y))
                    return ::testing::AssertionFailure()
                           << "box at " << left << "," << top << " differs at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }

    // The eight bevel lines seen at the middle of each edge of a box.
    void expect_bevel(int left, int right, int top, int bottom) const {
        const int mid_x = (left + right) / 2;
        const int mid_y = (top + bottom) / 2;
        EXPECT_EQ(area().pixel(mid_x, bottom), rgb(200, 200, 0)) << left;
        EXPECT_EQ(area().pixel(right, mid_y), rgb(200, 200, 0)) << left;
        EXPECT_EQ(area().pixel(mid_x, bottom + 1), rgb(180, 180, 0)) << left;
        EXPECT_EQ(area().pixel(right + 1, mid_y), rgb(180, 180, 0)) << left;
        EXPECT_EQ(area().pixel(left, mid_y), rgb(255, 255, 50)) << left;
        EXPECT_EQ(area().pixel(mid_x, top), rgb(255, 255, 50)) << left;
        EXPECT_EQ(area().pixel(left - 1, mid_y), rgb(255, 255, 80)) << left;
        EXPECT_EQ(area().pixel(mid_x, top - 1), rgb(255, 255, 80)) << left;
        // The light lines are drawn last, so they own the corners they share with the shadow.
        EXPECT_EQ(area().pixel(left, bottom), rgb(255, 255, 50)) << left;
        EXPECT_EQ(area().pixel(right, top), rgb(255, 255, 50)) << left;
    }

    // Looks at left..left + width - 1 and top..top + height - 1, so the right and bottom limits
    // are not included.
    bool any_pixel_of(int left, int top, int width, int height, Rgb colour) const {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (area().pixel(x, y) == colour)
                    return true;
        return false;
    }

    // The first value goes into slot 1. Slot 0 and the slots after the last value keep what they
    // held. At most option_slots values fit into the array.
    void set_numbers(std::array<int, option_slots + 1>& slots, std::initializer_list<int> values) {
        int slot = 1;
        for (const int value : values)
            slots[static_cast<std::size_t>(slot++)] = value;
    }

    // Declared before the two references below, since members are initialised in order and both
    // references are reached through it.
    ScriptedProgram scripted;
    ScriptedToolkit& toolkit = scripted.toolkit;
    Program& program = *scripted.program;
};

TEST_F(AnswerBoard, NumberBoardShowsSixBoxesFromTenToSevenHundredTen) {
    program.record.answer_mode = AnswerMode::one_number;
    program.record.option_count = 6;
    set_numbers(program.options.numbers[1], {6, 8, 10, 11, 13, 15});
    // The shows are compared as a difference, since setting up the screen may already have shown
    // the area.
    const int shows_before = toolkit.show_count(program.screen.main_area);
    draw_answer_board(program);

    const int values[] = {6, 8, 10, 11, 13, 15};
    for (int j = 0; j < 6; ++j) {
        // Boxes are 100 wide at a pitch of 120: box 0 spans x = 10..110, box 1 spans 130..230 and
        // box 5 spans 610..710.
        const int left = 120 * j + 10;
        EXPECT_TRUE(box_shows(left, 5, 100, format_text("%4i", values[j]), 10, black));
        // box_shows would also pass if the font drew nothing on either canvas. Finding black
        // pixels proves that the box holds a text at all.
        EXPECT_TRUE(any_pixel_of(left, 10, 100, 35, black)) << j;
        expect_bevel(left, left + 100, 5, 45);
        EXPECT_EQ(area().pixel(left + 104, 25), white) << "gap after box " << j;
    }
    // Box 5 ends at 710 and its outer shadow stands at 711, so 712 is the first column past the
    // board.
    EXPECT_EQ(area().pixel(712, 25), white);
    EXPECT_EQ(area().pixel(300, 80), white) << "no bottom row in mode 0";
    EXPECT_EQ(toolkit.show_count(program.screen.main_area), shows_before + 1);
}

TEST_F(AnswerBoard, TwoNumberBoardAddsABlueBottomRow) {
    program.record.answer_mode = AnswerMode::two_numbers;
    program.record.option_count = 3;
    set_numbers(program.options.numbers[1], {7, 12, 30});
    set_numbers(program.options.second_numbers[1], {2, 5, 9});
    draw_answer_board(program);

    const int top[] = {7, 12, 30};
    const int bottom[] = {2, 5, 9};
    for (int j = 0; j < 3; ++j) {
        const int left = 120 * j + 10;
        EXPECT_TRUE(box_shows(left, 5, 100, format_text("%4i", top[j]), 10, black));
        EXPECT_TRUE(box_shows(left, 70, 100, format_text("%4i", bottom[j]), 75, blue));
        EXPECT_TRUE(any_pixel_of(left, 75, 100, 35, blue)) << j;
        EXPECT_FALSE(any_pixel_of(left, 75, 100, 35, black)) << j;
        expect_bevel(left, left + 100, 70, 110);
    }
    // A fourth box would begin at 120 * 3 + 10 = 370, so its left edge would colour this pixel.
    EXPECT_EQ(area().pixel(370, 90), white) << "three boxes a row";
}

TEST_F(AnswerBoard, CountBoardDrawsBlueNumbersHigher) {
    program.record.answer_mode = AnswerMode::count;
    program.record.option_count = 2;
    set_numbers(program.options.numbers[1], {1, 2});
    draw_answer_board(program);
    EXPECT_TRUE(box_shows(10, 5, 100, "   1", 5, blue));
    EXPECT_TRUE(box_shows(130, 5, 100, "   2", 5, blue));
}

TEST_F(AnswerBoard, SignBoardsKeepTheirBoxCountWhateverTheOptionCount) {
    program.record.option_count = 6;
    program.record.board_kind = BoardKind::comparison;
    draw_answer_board(program);
    const char* const comparisons[] = {"  <", "  =", "  >"};
    for (int j = 0; j < 3; ++j)
        EXPECT_TRUE(box_shows(120 * j + 10, 5, 100, comparisons[j], 10, black));
    // A fourth box would span 370..470. The pixel has to be read before the operator board is
    // drawn, which does put a box there.
    EXPECT_EQ(area().pixel(400, 25), white);

    program.record.board_kind = BoardKind::operators;
    program.record.option_count = 2;
    draw_answer_board(program);
    const char* const operators[] = {"  +", "  -", "  *", "  :"};
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(box_shows(120 * j + 10, 5, 100, operators[j], 10, black));
    EXPECT_EQ(area().pixel(520, 25), white);
}

TEST_F(AnswerBoard, DecimalBoxesUseTheWidePitchAndTheFormatOfTheirDecimals) {
    program.record.answer_mode = AnswerMode::decimal;
    program.record.option_count = 2;
    program.record.decimals = 2;
    program.options.decimals[1][1] = 3.5;
    program.options.decimals[1][2] = 12.25;
    draw_answer_board(program);
    // Decimal boxes are 130 wide at a pitch of 150, so the second one spans 160..290. The values
    // print with a comma, padded to five characters.
    EXPECT_TRUE(box_shows(10, 5, 130, " 3,50", 10, black));
    EXPECT_TRUE(box_shows(160, 5, 130, "12,25", 10, black));
    expect_bevel(160, 290, 5, 45);
    EXPECT_EQ(area().pixel(295, 25), white);

    // A count of decimals without a format leaves the boxes empty.
    program.record.answer_mode = AnswerMode::level_ten_decimal;
    program.record.decimals = 4;
    // Clearing takes the first board's digits away, so what the boxes show now comes from the
    // second drawing.
    toolkit.clear(white);
    draw_answer_board(program);
    EXPECT_TRUE(box_shows(10, 5, 130, "", 10, black));
    EXPECT_TRUE(box_shows(160, 5, 130, "", 10, black));
}

TEST(DecimalBoxes, ValuesAreAlikeWhenTheyPrintAlike) {
    struct Case {
        const char* name;
        double first;
        double second;
        int decimals;
        bool alike;
    };
    // 0.5 m + 5 cm in metres, and the same sum reached a hair below it from a distractor.
    const double answer = 1 * 5.0 * 0.01 + 0.5;
    // On paper this is the answer again, but the detour through -3 rounds the sum and leaves it
    // slightly off.
    const double hair_below = -3 + answer + 3;
    // With 0 to 3 decimals the printed texts decide: 2.5 and 0.25 lie halfway and print as 2 and
    // 0.2, and -0.001 at two decimals keeps its minus sign before the zeros. With 4 or -1 decimals
    // there is no format, and plain equality of the values decides.
    const Case cases[] = {
        {"a hair apart, two decimals", answer, hair_below, 2, true},
        {"a hair apart, three decimals", answer, hair_below, 3, true},
        {"one hundredth apart", 0.55, 0.56, 2, false},
        {"no decimals: 2.5 prints as 2", 2.5, 2, 0, true},
        {"one decimal: 0.25 and 0.2", 0.25, 0.2, 1, true},
        {"a minus sign tells them apart", -0.001, 0.001, 2, false},
        {"no format: exactly equal only", answer, hair_below, 4, false},
        {"no format: equal", 0.5, 0.5, -1, true},
    };
    // If both sums came out equal, the cases a hair apart would test nothing.
    ASSERT_NE(answer, hair_below);
    for (const Case& c : cases)
        EXPECT_EQ(shown_alike(c.first, c.second, c.decimals), c.alike) << c.name;
}

TEST_F(AnswerBoard, BoardsWithoutBoxesStillShowTheArea) {
    // Board kinds that have no boxes, among them numbers cast to the enumeration just to reach
    // that path.
    for (const int kind : {1, 7, -3}) {
        program.record.board_kind = static_cast<BoardKind>(kind);
        const int shows_before = toolkit.show_count(program.screen.main_area);
        draw_answer_board(program);
        // 120 rows cover both possible rows of boxes, since the lower one ends at 110 with its
        // outer shadow at 111.
        EXPECT_FALSE(any_pixel_of(0, 0, 1280, 120, yellow)) << kind;
        EXPECT_EQ(toolkit.show_count(program.screen.main_area), shows_before + 1) << kind;
    }
    // A task index outside 1..24 reads no option list.
    program.record.board_kind = BoardKind::numbers;
    program.game.task_index = 25;
    draw_answer_board(program);
    EXPECT_FALSE(any_pixel_of(0, 0, 1280, 120, yellow));
}

} // namespace
} // namespace kubolux
