// Tests of the diagrams: grids, grid triangles and cube blocks with their random dimensions,
// the die net with its labels, and the wheel of fortune in all its layouts.
#include "figures/diagrams.h"

#include "figures/figure_checks.h"
#include "test_support.h"
#include "toolkit/font.h"
#include "toolkit/text_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// Checks grids, cube blocks, the die net and the wheel through the strokes recorded in a LineList,
// without painting a canvas. Random figures are compared with a copy of the random source, fixed
// ones with written-out coordinates. Lines are looked up by colour and end points in either
// direction, so it does not matter which end a routine names first. Label positions come from the
// ink of the label font, which the fixture supplies; on the wheel that ink is matched with sectors
// found from the drawn borders.
bool has_line(const LineList& lines, Point from, Point to, Rgb colour) {
    for (const Stroke& line : lines_of(lines))
        if (line.colour == colour && ((line.from.x == from.x && line.from.y == from.y &&
                                       line.to.x == to.x && line.to.y == to.y) ||
                                      (line.from.x == to.x && line.from.y == to.y &&
                                       line.to.x == from.x && line.to.y == from.y)))
            return true;
    return false;
}

class Diagrams : public ::testing::Test {
  protected:
    const Font& label_font() { return *fonts.find(label_font_description); }
    // GoogleTest builds a new fixture for each test, so no test sees fonts looked up by another.
    FontLibrary fonts;
};

TEST_F(Diagrams, RandomDimensionsAreDrawnInOrderAndReported) {
    struct Case {
        const char* name;
        DrawnSizes (*draw)(RandomSource&, LineList&, int, int, int);
        // The dimensions the same draws give, from a copy of the random source.
        std::array<int, 3> (*expected)(RandomSource&);
    };
    const Case cases[] = {
        {"square grid", draw_square_grid,
         [](RandomSource& r) {
             // The width must be drawn before the height: in the other order the same seed would
             // give swapped sizes.
             const int w = r.r(9) + 1;
             const int h = r.r(9) + 1;
             // A flat grid has no third dimension, and the routine has to report 0 for it.
             return std::array{w, h, 0};
         }},
        {"grid triangle square", draw_grid_triangle_square,
         [](RandomSource& r) {
             // One draw sets both sides, so the square is always even: a draw of 2 gives d = 3 and
             // a 6 by 6 grid. The second draw is the orientation.
             const int d = r.r(4) + 1;
             const int o = r.r(3);
             return std::array{2 * d, 2 * d, o};
         }},
        {"grid triangle rectangle", draw_grid_triangle_rectangle,
         [](RandomSource& r) {
             // Only the width is doubled. Draws of 2 and 5 give a width of 6 and a height of 7.
             const int w = 2 * (r.r(4) + 1);
             const int h = r.r(8) + 2;
             const int o = r.r(3);
             return std::array{w, h, o};
         }},
        {"cube block", draw_cube_block,
         [](RandomSource& r) {
             const int w = r.r(5) + 2;
             const int h = r.r(5) + 2;
             const int d = r.r(3) + 1;
             return std::array{w, h, d};
         }},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            RandomSource random{seed};
            // Copied before anything is drawn, so both sources start from the same state and yield
            // the same numbers.
            RandomSource copy = random;
            const std::array<int, 3> expected = c.expected(copy);
            LineList lines;
            const DrawnSizes sizes = c.draw(random, lines, 250, 150, 20);
            EXPECT_EQ(sizes.width, expected[0]);
            EXPECT_EQ(sizes.height, expected[1]);
            EXPECT_EQ(sizes.third, expected[2]);
            // Equal sizes alone would miss an extra draw at the end, which would shift every later
            // random number of the program.
            EXPECT_EQ(random.state, copy.state) << "no further draw";
            // On its backing: a plain fill painted first, under every line.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.strokes().front().kind, Stroke::Kind::fill);
            EXPECT_EQ(lines.strokes().front().colour, figure_backing_colour);
        }
    }
}

TEST_F(Diagrams, GridLinesSpanTheWholeGridAndTheTriangleCoversHalfOfIt) {
    LineList grid;
    // 3 by 2 cells of 20 from (250, 150) end at x = 250 + 60 = 310 and y = 150 + 40 = 190.
    draw_square_grid(grid, 250, 150, 20, 3, 2);
    EXPECT_TRUE(has_line(grid, {270, 150}, {270, 190}, grid_blue));
    EXPECT_TRUE(has_line(grid, {250, 170}, {310, 170}, grid_blue));
    // Width, height and four borders: 3 + 2 + 4 = 9 lines, so a stray or repeated line fails.
    EXPECT_EQ(lines_of(grid).size(), 3u + 2u + 4u);
    EXPECT_TRUE(has_line(grid, {250, 150}, {310, 150}, figure_black)) << "top border";
    EXPECT_TRUE(has_line(grid, {250, 190}, {310, 190}, figure_black)) << "bottom border";

    struct Case {
        // Picks the corner with the right angle. The diagonal joins the two corners next to it: in
        // orientation 1 the angle is at (0, 40) and the diagonal runs from (80, 40) to (0, 0).
        int orientation;
        Point right_angle;
        Point diagonal_from, diagonal_to;
    };
    // A grid of 4 × 2 cells of 20 from (0, 0): W = 80, H = 40.
    const Case cases[] = {
        {0, {0, 0}, {80, 0}, {0, 40}},
        {1, {0, 40}, {80, 40}, {0, 0}},
        {2, {80, 40}, {0, 40}, {80, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        LineList lines;
        draw_grid_triangle(lines, 0, 0, 20, 4, 2, c.orientation);
        EXPECT_TRUE(has_line(lines, {20, 0}, {20, 40}, grid_light_blue)) << "whole height";
        EXPECT_TRUE(has_line(lines, {0, 20}, {80, 20}, grid_light_blue)) << "whole width";
        const std::vector<Stroke> black = [&] {
            std::vector<Stroke> result;
            for (const Stroke& line : lines_of(lines))
                if (line.colour == figure_black)
                    result.push_back(line);
            return result;
        }();
        ASSERT_EQ(black.size(), 3u) << "two legs and the diagonal";
        EXPECT_TRUE(has_line(lines, c.diagonal_from, c.diagonal_to, figure_black));
        // The diagonal never touches the right-angle corner, so exactly two of the three black
        // lines, the legs, must end there.
        int legs_at_right_angle = 0;
        for (const Stroke& line : black)
            legs_at_right_angle +=
                (line.from.x == c.right_angle.x && line.from.y == c.right_angle.y) ||
                (line.to.x == c.right_angle.x && line.to.y == c.right_angle.y);
        EXPECT_EQ(legs_at_right_angle, 2);
        // The black triangle is painted over the light grid.
        EXPECT_EQ(lines.strokes().back().colour, figure_black);
    }
}

TEST_F(Diagrams, CubeBlocksRecedeByHalfACellPerCube) {
    // Half a cell of 20 is 10 per cube of depth, to the right and upwards, so depth 3 shifts the
    // back by 30.
    for (const auto& [depth, shift] : {std::pair{1, 10}, {2, 20}, {3, 30}}) {
        SCOPED_TRACE(depth);
        LineList lines;
        // The front of 4 by 3 cells spans (250, 150) to (330, 210); the back corners below are
        // these plus the shift.
        draw_cube_block(lines, 250, 150, 20, 4, 3, depth);
        // The back layer's top edge, and the back right vertical.
        EXPECT_TRUE(has_line(lines, {250 + shift, 150 - shift}, {250 + shift + 80, 150 - shift},
                             figure_black));
        EXPECT_TRUE(
            has_line(lines, {330 + shift, 150 - shift}, {330 + shift, 210 - shift}, figure_black));
        // The receding edges from the front's top corners and from its bottom right corner.
        EXPECT_TRUE(has_line(lines, {250, 150}, {250 + shift, 150 - shift}, figure_black));
        EXPECT_TRUE(has_line(lines, {330, 210}, {330 + shift, 210 - shift}, figure_black));
        // width + height front lines, width + 1 receding tops, depth + 1 top layers, depth right
        // verticals, height right receding lines, four borders.
        EXPECT_EQ(lines_of(lines).size(),
                  static_cast<std::size_t>(4 + 3 + 5 + (depth + 1) + depth + 3 + 4));
    }
}

TEST_F(Diagrams, DieNetLabelsSitInsideTheirFaces) {
    // The die of the chance task: the net at (100, 120) with faces of 50, each label 15 to the
    // right of and 8 below its face's corner.
    LineList lines;
    draw_cube_net(lines, 100, 120, 50);
    // Six faces of four sides make 24, so a side shared by two faces counts twice.
    EXPECT_EQ(lines_of(lines).size(), 24u);
    // Indexed by face - 1: faces 1 to 4 form the row, 5 lies below the second face and 6 above it.
    const Point corners[] = {{100, 120}, {150, 120}, {200, 120}, {250, 120}, {150, 170}, {150, 70}};
    for (int face = 1; face <= 6; ++face) {
        const Point corner = cube_net_face_corner(100, 120, 50, face);
        EXPECT_EQ(corner.x, corners[face - 1].x);
        EXPECT_EQ(corner.y, corners[face - 1].y);
        for (int value = 1; value <= 6; ++value) {
            SCOPED_TRACE(::testing::Message() << "face " << face << " value " << value);
            LineList label;
            draw_number_label(label, corner.x + 15, corner.y + 8, value);
            const std::vector<Point> ink = label_ink(label.strokes().front(), label_font());
            ASSERT_FALSE(ink.empty());
            for (const Point& p : ink) {
                // The limits are strict: ink on the border of the face fails too.
                EXPECT_GT(p.x, corner.x);
                EXPECT_LT(p.x, corner.x + 50);
                EXPECT_GT(p.y, corner.y);
                EXPECT_LT(p.y, corner.y + 50);
            }
        }
    }
}

TEST_F(Diagrams, TheLabelFontIsABoldSerifOfAboutTwentyPoints) {
    const Font& font = label_font();
    EXPECT_NE(font.choice().family.find("Serif"), std::string::npos);
    EXPECT_TRUE(font.choice().bold);
    EXPECT_GE(font.line_height(), 25);
    EXPECT_LE(font.line_height(), 34);
}

// ---- Wheel of fortune ------------------------------------------------------------------------

constexpr int wheel_x = 250, wheel_y = 200, wheel_radius = 90;

TEST_F(Diagrams, TheWheelRunsSixHundredThirtyStepsRoundBothRims) {
    LineList lines;
    draw_wheel_of_fortune(lines, wheel_x, wheel_y, wheel_radius, 0.0, 360.0, 1);
    int black_dots = 0, black_lines = 0;
    for (const Stroke& stroke : lines.strokes()) {
        // Labels are left out whatever their colour, and the red sector borders drop out by
        // colour, so the rims can be counted alone.
        if (stroke.colour != figure_black || stroke.kind == Stroke::Kind::label)
            continue;
        black_dots += stroke.kind == Stroke::Kind::dot;
        black_lines += stroke.kind == Stroke::Kind::line;
    }
    EXPECT_EQ(black_dots, 2) << "each rim starts with a dot";
    // The first point of a rim is its dot and each later one adds a line: 629 per rim, 1258 for
    // both.
    EXPECT_EQ(black_lines, 2 * 629) << "630 points on each rim";

    // The first border at the rightmost rim point, the pointer's tip 3 pixels above the rim.
    EXPECT_TRUE(has_line(lines, {wheel_x + 90, wheel_y}, {wheel_x, wheel_y}, wheel_red));
    // The pointer has to be the first thing in the list, starting at its tip: y = 200 - 93 = 107,
    // with the rim's top at 110.
    EXPECT_EQ(lines.strokes()[0].from.y, wheel_y - 93);
    const Stroke outer_start = strokes_of(lines, Stroke::Kind::dot).front();
    // The outer rim's dot must come before the inner one's; it lies one pixel outside the radius
    // of 90.
    EXPECT_EQ(outer_start.from.x, wheel_x + 91);

    // Another layout draws the pointer and the outer rim only.
    for (const int layout : {0, 11}) {
        LineList bare;
        draw_wheel_of_fortune(bare, wheel_x, wheel_y, wheel_radius, 0.0, 360.0, layout);
        // Five strokes for the pointer and 630 for the one rim, 635 in all, leave no room for
        // borders or labels.
        EXPECT_EQ(bare.strokes().size(), 5u + 630u) << layout;
    }
}

TEST_F(Diagrams, EveryWheelLabelSitsInItsSectorAndTheLargestSectorIsTheAnswer) {
    // The number the chance task takes as its answer, layouts 1 to 10.
    const int largest[] = {1, 2, 3, 4, 5, 5, 5, 2, 3, 6};
    // Layouts count from 1, hence largest[layout - 1] below; a new layout needs its own entry in
    // that table.
    for (int layout = 1; layout <= wheel_layout_count; ++layout) {
        SCOPED_TRACE(::testing::Message() << "layout " << layout);
        LineList lines;
        draw_wheel_of_fortune(lines, wheel_x, wheel_y, wheel_radius, 0.0, 360.0, layout);
        // The sectors are read back from the red borders just drawn, so the labels are tested
        // against the visible wheel.
        const WheelSectors wheel = wheel_sectors(lines, wheel_x, wheel_y, wheel_red);
        // Stops the test here on too few sectors, before the count is cast to an unsigned type.
        ASSERT_GE(wheel.count(), 5);
        const std::size_t sectors = static_cast<std::size_t>(wheel.count());
        const std::vector<Stroke> labels = strokes_of(lines, Stroke::Kind::label);
        ASSERT_EQ(labels.size(), sectors) << "one label a sector";
        std::set<int> labelled_sectors;
        for (const Stroke& label : labels) {
            SCOPED_TRACE(::testing::Message() << "label " << label.value);
            const std::vector<Point> ink = label_ink(label, label_font());
            ASSERT_FALSE(ink.empty());
            // The first ink point fixes the sector, and all the others must agree, so a label
            // crossing a border fails.
            const int sector = wheel.sector_of(wheel.angle_of(ink[0].x, ink[0].y));
            for (const Point& p : ink) {
                EXPECT_LT(std::hypot(p.x - wheel_x, p.y - wheel_y), wheel_radius)
                    << p.x << "," << p.y;
                EXPECT_EQ(wheel.sector_of(wheel.angle_of(p.x, p.y)), sector) << p.x << "," << p.y;
            }
            labelled_sectors.insert(sector);
        }
        // With as many labels as sectors, as many different sectors means that none is left
        // without a label.
        EXPECT_EQ(labelled_sectors.size(), sectors) << "no sector with two labels";
        EXPECT_EQ(largest_sector_label(lines, wheel, label_font()), largest[layout - 1]);
    }
}

} // namespace
} // namespace kubolux
