// Tests of the line list itself: the dashes of hidden edges, the bounds and backing of a drawing,
// the numbering of curves when lists join, and the recording of what was painted.
#include "figures/line_list.h"

#include "figures/figure_checks.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// Gaps stay 3 long in each case and the dashes stretch or shrink to fill the rest, so n dashes of
// length d cover n * d + 3 * (n - 1). For length 20, three dashes give d = (20 - 6) / 3 = 4.67,
// and the second starts at 4.67 + 3 = 7.67.
TEST(Dashes, BeginAndEndWithADashAndShareTheLengthEvenly) {
    using Pieces = std::vector<std::pair<double, double>>;
    struct Case {
        double length;
        Pieces pieces;
    };
    // Lengths 8 and 9 lie on either side of the change from one dash to two. Length 0 must still
    // yield one piece, not an empty list.
    const Case cases[] = {
        {0, {{0, 0}}},
        {5, {{0, 5}}},
        {8, {{0, 8}}},                                     // one dash
        {9, {{0, 3}, {6, 9}}},                             // two short ones
        {13, {{0, 5}, {8, 13}}},                           // two of dash_length
        {20, {{0, 14.0 / 3}, {23.0 / 3, 37.0 / 3}, {46.0 / 3, 20}}}, // three, each 4.67
        {26, {{0, 4.25}, {7.25, 11.5}, {14.5, 18.75}, {21.75, 26}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Pieces pieces = dash_pieces(c.length);
        // A wrong count fails here without ending the test, so the loop below stops at the shorter
        // list.
        EXPECT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t k = 0; k < std::min(pieces.size(), c.pieces.size()); ++k) {
            EXPECT_DOUBLE_EQ(pieces[k].first, c.pieces[k].first) << k;
            EXPECT_DOUBLE_EQ(pieces[k].second, c.pieces[k].second) << k;
        }
        // A point lies on a dash exactly where a piece holds it.
        for (double at = 0; at <= c.length; at += 0.25) {
            // Both ends of a piece count as held. Steps of 0.25 are exact in binary, so at length
            // 26 the loop lands right on 4.25, the end of the first dash.
            bool held = false;
            for (const auto& [start, end] : pieces)
                held = held || (at >= start && at <= end);
            EXPECT_EQ(on_a_dash(at, c.length), held) << at;
        }
    }
}

TEST(LineListBounds, HoldEveryStrokeAndTheBackingLiesBehindThemAll) {
    LineList lines;
    EXPECT_FALSE(lines.bounds());
    lines.put_backing_behind();
    EXPECT_TRUE(lines.empty()) << "nothing to back";

    // Each stroke sets other sides of the box: the line left 40 and top 50, the disc right 200 +
    // 10 = 210, the label the bottom. The line runs from right to left, so its first point must
    // not be taken for the left side.
    lines.add_line({100, 50}, {40, 80});
    lines.add_disc({200, 60}, 10, 0x0000FF);
    lines.add_label({150, 90}, 12);
    const std::optional<PixelBounds> bounds = lines.bounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->left, 40);
    EXPECT_EQ(bounds->top, 50);
    EXPECT_EQ(bounds->right, 210);
    // Bounds name the last pixel inside, hence the - 1.
    EXPECT_EQ(bounds->bottom, 90 + label_height - 1);

    lines.put_backing_behind();
    // Three strokes and the backing, which must come first in the list: painted later, it would
    // cover the strokes before it.
    ASSERT_EQ(lines.strokes().size(), 4u);
    const Stroke& backing = lines.strokes().front();
    EXPECT_EQ(backing.kind, Stroke::Kind::fill);
    EXPECT_EQ(backing.colour, figure_backing_colour);
    EXPECT_EQ(backing.from.x, 40 - figure_backing_margin);
    EXPECT_EQ(backing.to.y, 90 + label_height - 1 + figure_backing_margin);

    // Painted over a picture, the backing leaves its box plain and the rest as it was.
    Canvas canvas(300, 200, 0x336699);
    paint_lines(canvas, lines, nullptr);
    EXPECT_EQ(canvas.pixel(backing.from.x, backing.from.y), figure_backing_colour);
    EXPECT_EQ(canvas.pixel(backing.to.x, backing.to.y), figure_backing_colour);
    EXPECT_EQ(canvas.pixel(backing.to.x + 1, backing.to.y), 0x336699u);
    // This is the midpoint of the line from (100, 50) to (40, 80).
    EXPECT_EQ(canvas.pixel(70, 65), figure_black) << "the line over its backing";
}

// The room the bounds give a label holds the ink of every digit in the label font.
TEST(LineListBounds, ALabelsInkLiesInItsRoom) {
    FontLibrary fonts;
    const Font& font = *fonts.find(label_font_description);
    for (int value = 0; value <= 9; ++value) {
        LineList label;
        label.add_label({100, 100}, value);
        const std::vector<Point> ink = label_ink(label.strokes().front(), font);
        // Without ink the loop below would check nothing and the digit would pass.
        ASSERT_FALSE(ink.empty()) << value;
        const PixelBounds room = *label.bounds();
        for (const Point& p : ink) {
            EXPECT_GE(p.x, room.left) << value;
            EXPECT_LE(p.x, room.right) << value;
            EXPECT_GE(p.y, room.top) << value;
            EXPECT_LE(p.y, room.bottom) << value;
        }
    }
}

TEST(LineListCurves, JoinedListsKeepTheirCurvesApart) {
    LineList first;
    // Numbers start at 1 in each list, so a and b are both 1. Appending shifts the second list's
    // numbers past those in use: 1 becomes 2 and 2 becomes 3.
    const int a = first.new_curve();
    first.add_curve_dot(a, {1, 1}, 1, 1, figure_black);
    LineList second;
    const int b = second.new_curve();
    const int c = second.new_curve();
    second.add_curve_dot(b, {5, 5}, 5, 5, figure_black);
    second.add_curve_dot(c, {9, 9}, 9.2, 8.9, figure_black, true);
    first.append(second);
    ASSERT_EQ(first.strokes().size(), 3u);
    EXPECT_EQ(first.strokes()[0].curve, 1);
    EXPECT_EQ(first.strokes()[1].curve, 2);
    EXPECT_EQ(first.strokes()[2].curve, 3);
    EXPECT_TRUE(first.strokes()[2].dashed);
    // The counter has to move on with the appended curves, or the next curve would share a number
    // with one of them.
    EXPECT_EQ(first.new_curve(), 4);
}

TEST(LineListRecording, KeepsWhatIsPaintedOnItsToolkitWhileItLives) {
    ScriptedProgram scripted;
    ScriptedProgram other;
    Toolkit& toolkit = scripted.toolkit;
    set_up_main_screen(*scripted.program);
    set_up_main_screen(*other.program);
    LineList one;
    one.add_line({0, 0}, {10, 0});
    LineList two;
    two.add_curve_dot(two.new_curve(), {3, 3}, 3, 3, figure_black);

    draw_lines(toolkit, one); // before any recording: kept nowhere
    LineList kept;
    {
        // Recordings on one toolkit nest: a drawing goes to the innermost living one alone, and
        // the outer one receives drawings again once the inner scope ends.
        LineListRecording outer(toolkit);
        {
            LineListRecording inner(toolkit);
            toolkit.begin_drawing(scripted.program->screen.main_area);
            draw_lines(toolkit, one);
            other.toolkit.begin_drawing(other.program->screen.main_area);
            draw_lines(other.toolkit, two); // another toolkit's drawing
            draw_lines(toolkit, two);
            kept = inner.take();
            // The first take() hands the strokes over and leaves the recording empty.
            EXPECT_TRUE(inner.take().empty());
        }
        draw_lines(toolkit, two);
        const LineList outer_kept = outer.take();
        ASSERT_EQ(outer_kept.strokes().size(), 1u) << "the inner recording kept the rest";
    }
    // Two strokes, not three, because the drawing on the other toolkit is not kept here.
    ASSERT_EQ(kept.strokes().size(), 2u);
    EXPECT_EQ(kept.strokes()[0].kind, Stroke::Kind::line);
    EXPECT_EQ(kept.strokes()[1].kind, Stroke::Kind::dot);
    EXPECT_EQ(kept.strokes()[1].curve, 1);
}

} // namespace
} // namespace kubolux
