// Tests of the figure boards: the rotated order, the rewrite of the answer into the box number,
// the order of the random draws, and the figures of the plane-figure board.
#include "game/figure_board.h"

#include "figures/figure_checks.h"
#include "figures/plane_figures.h"
#include "game/answer_board.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kubolux {
namespace {

using namespace kubolux::testing;

constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb yellow = rgb(255, 255, 0);

// A seed whose first draw reduced modulo n is value.
std::uint32_t seed_drawing(int n, int value) {
    for (std::uint32_t seed = 0;; ++seed) {
        RandomSource random;
        random.seed(seed);
        if (random.r(n) == value)
            return seed;
    }
}

class FigureBoard : public ::testing::Test {
  protected:
    FigureBoard() {
        set_up_main_screen(program);
        program.game.task_index = 3;
        toolkit.begin_drawing(program.screen.main_area);
        toolkit.clear(white);
    }

    const Canvas& area() const { return toolkit.canvas(program.screen.main_area); }

    // Draws the board of a kind with the first figure in box first_position and the stored
    // figure number; returns the random source as it was after the position's draw.
    RandomSource draw_board(BoardKind kind, int first_position, int figure) {
        program.record.board_kind = kind;
        program.record.correct_answer[3] = figure;
        program.random.seed(seed_drawing(6, first_position - 1));
        RandomSource after_position = program.random;
        after_position.r(6);
        toolkit.clear(white);
        draw_answer_board(program);
        return after_position;
    }

    ScriptedProgram scripted;
    ScriptedToolkit& toolkit = scripted.toolkit;
    Program& program = *scripted.program;
};

TEST_F(FigureBoard, FiguresStandInRotatedOrderAndTheAnswerBecomesTheirBox) {
    struct Case {
        const char* name;
        BoardKind kind;
        int draws_for_forms; // one per figure that has forms
    };
    const Case cases[] = {
        {"plane figures", BoardKind::plane_figures, 6},
        {"solids", BoardKind::solids, 4},
        {"angles and lines", BoardKind::angles_and_lines, 6},
    };
    for (const Case& c : cases) {
        for (int first = 1; first <= 6; ++first) {
            for (int figure = 1; figure <= 6; ++figure) {
                SCOPED_TRACE(::testing::Message()
                             << c.name << ", first box " << first << ", figure " << figure);
                RandomSource replay = draw_board(c.kind, first, figure);
                const int box = (first + figure - 2) % 6 + 1;
                EXPECT_EQ(program.record.correct_answer[3], box);
                if (figure != 1)
                    continue;
                // The board as its boxes and figures give it, drawn figure by figure.
                Canvas expected(area().width(), area().height(), white);
                const RandomSource before_forms = replay;
                for (int f = 1; f <= 6; ++f) {
                    const int q = figure_box_of(first, f);
                    const int left = 150 * q - 110;
                    expected.fill_rect(left, 5, 100, 100, yellow);
                    LineList lines;
                    draw_board_figure(replay, lines, c.kind, f, 150 * q);
                    ASSERT_FALSE(lines.empty());
                    paint_lines(expected, lines, nullptr);
                }
                // Inside the frames, the board is the boxes' fill with the replayed figures.
                for (int f = 1; f <= 6; ++f) {
                    const int left = 150 * figure_box_of(first, f) - 110;
                    for (int y = 6; y < 105; ++y)
                        for (int x = left + 1; x < left + 100; ++x)
                            ASSERT_EQ(area().pixel(x, y), expected.pixel(x, y))
                                << "figure " << f << " at " << x << "," << y;
                }
                // The position, then one draw per figure with forms, nothing more.
                RandomSource counted = before_forms;
                for (int k = 0; k < c.draws_for_forms; ++k)
                    counted.r(2);
                EXPECT_EQ(program.random.state, counted.state);
                EXPECT_EQ(replay.state, counted.state);
            }
        }
    }
}

TEST_F(FigureBoard, BoxesSpanOneHundredPixelsAtAPitchOfOneHundredFifty) {
    draw_board(BoardKind::solids, 1, 2);
    for (int q = 1; q <= 6; ++q) {
        const int left = 150 * q - 110;
        EXPECT_EQ(left, 40 + 150 * (q - 1));
        EXPECT_EQ(area().pixel(left + 2, 8), yellow) << q;
        EXPECT_EQ(area().pixel(left, 55), rgb(255, 255, 50)) << q;
        EXPECT_EQ(area().pixel(left + 100, 55), rgb(200, 200, 0)) << q;
        EXPECT_EQ(area().pixel(left + 50, 105), rgb(200, 200, 0)) << q;
        EXPECT_EQ(area().pixel(left - 5, 55), white) << q;
        EXPECT_EQ(area().pixel(left + 50, 110), white) << q;
    }
    EXPECT_EQ(program.record.correct_answer[3], 2) << "with the first figure in box 1";
}

TEST_F(FigureBoard, TheSquareOfTheFourthBoxAndTheKiteOfTheSecond) {
    // First figure in box 4: the square is drawn at x = 600 − 85 = 515, y = 30.
    const RandomSource after_position = draw_board(BoardKind::plane_figures, 4, 1);
    EXPECT_EQ(program.record.correct_answer[3], 4);
    RandomSource forms = after_position;
    const int side = std::array{40, 60, 50}[static_cast<std::size_t>(forms.r(3))];
    for (const Point corner : {Point{515, 30}, Point{515 + side, 30}, Point{515, 30 + side},
                               Point{515 + side, 30 + side}})
        EXPECT_EQ(area().pixel(corner.x, corner.y), figure_black);
    EXPECT_EQ(area().pixel(515 + side / 2, 30 + side / 2), yellow);

    draw_board(BoardKind::plane_figures, 4, 5);
    EXPECT_EQ(program.record.correct_answer[3], 2) << "4 + 5 − 1 − 6";
}

TEST_F(FigureBoard, TheRhombusIsNeitherASquareNorAKite) {
    // Every form of the rhombus: four equal sides, unequal diagonals, side corners at half its
    // height, lying on its longer diagonal, so it can be taken neither for the square nor for
    // the kite.
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        RandomSource random;
        random.seed(seed_drawing(3, form));
        LineList lines;
        draw_board_figure(random, lines, BoardKind::plane_figures, 6, 150);
        const std::vector<Stroke> sides = lines_of(lines);
        ASSERT_EQ(sides.size(), 4u);
        const long long side = squared_length(sides[0].from, sides[0].to);
        for (const Stroke& s : sides)
            EXPECT_EQ(squared_length(s.from, s.to), side);
        const Point top = sides[0].from, left = sides[0].to;
        const Point right = sides[1].to, bottom = sides[2].to;
        EXPECT_NE(squared_length(top, bottom), squared_length(left, right));
        EXPECT_EQ(2 * left.y, top.y + bottom.y) << "side corners at half the height";
        EXPECT_GT(right.x - left.x, bottom.y - top.y) << "lying, unlike the upright kites";
        // Inside its box, 40..140 × 5..105.
        for (const Point p : {top, left, right, bottom}) {
            EXPECT_GT(p.x, 40);
            EXPECT_LT(p.x, 140);
            EXPECT_GT(p.y, 5);
            EXPECT_LT(p.y, 105);
        }
    }
}

// Every figure counts that is what the question names: the square is a rectangle, a rhombus, a
// kite and a trapezoid, the rectangle and the rhombus trapezoids, the rhombus a kite, the
// tetrahedron a pyramid; nothing else, and no figure outside 1..6.
TEST(FigureIsA, TheFiguresAFigureAlsoIs) {
    struct Case {
        BoardKind kind;
        int shown;
        std::vector<int> counts_for; // the figures asked for that the shown one answers
    };
    const Case cases[] = {
        {BoardKind::plane_figures, 1, {1, 2, 4, 5, 6}},
        {BoardKind::plane_figures, 2, {2, 4}},
        {BoardKind::plane_figures, 3, {3}},
        {BoardKind::plane_figures, 4, {4}},
        {BoardKind::plane_figures, 5, {5}},
        {BoardKind::plane_figures, 6, {4, 5, 6}},
        {BoardKind::solids, 1, {1}},
        {BoardKind::solids, 2, {2, 4}},
        {BoardKind::solids, 4, {4}},
        {BoardKind::angles_and_lines, 2, {2}},
        {BoardKind::angles_and_lines, 4, {4}},
        {BoardKind::numbers, 1, {}},
    };
    for (const Case& c : cases)
        for (int asked = 0; asked <= 7; ++asked) {
            const bool counts =
                std::find(c.counts_for.begin(), c.counts_for.end(), asked) != c.counts_for.end();
            EXPECT_EQ(figure_is_a(c.kind, c.shown, asked), counts)
                << static_cast<int>(c.kind) << ": " << c.shown << " for " << asked;
        }
    EXPECT_FALSE(figure_is_a(BoardKind::plane_figures, 0, 0));
    EXPECT_FALSE(figure_is_a(BoardKind::plane_figures, 7, 7));
}

} // namespace
} // namespace kubolux
