// Tests of the plane figures: corners of the pixel figures, the rhombus, the triangles, the
// angles and the crossings of the line arrangements.
#include "figures/plane_figures.h"

#include "figures/figure_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kubolux {
namespace {

using namespace kubolux::testing;

using Corners = std::set<std::pair<int, int>>;

// Corners are compared as a set, so an end point shared by two sides counts once and the drawing
// order does not matter. A closed figure then has as many corners as sides, and the last check
// catches a side drawn twice or split.
TEST(PixelFigures, CornersSitWhereTheSizesPutThem) {
    struct Case {
        const char* name;
        void (*draw)(LineList&);
        Corners corners;
    };
    // Odd sizes are halved downwards: a kite 55 wide has its top at x 27, while its right corner
    // stays at 55. A trapezoid centres its sides on each other: with 45 above and 65 below, the
    // lower side starts (65 - 45) / 2 = 10 further left, at 90, and ends at 90 + 65 = 155.
    const Case cases[] = {
        {"square",
         [](LineList& l) { draw_square(l, 10, 20, 40); },
         {{10, 20}, {50, 20}, {10, 60}, {50, 60}}},
        {"rectangle",
         [](LineList& l) { draw_rectangle(l, 10, 20, 60, 20); },
         {{10, 20}, {70, 20}, {10, 40}, {70, 40}}},
        {"kite of equal sizes is a square on its corner",
         [](LineList& l) { draw_kite(l, 0, 0, 50, 50); },
         {{25, 0}, {0, 25}, {50, 25}, {25, 50}}},
        {"kite has its side corners at half its width",
         [](LineList& l) { draw_kite(l, 0, 0, 55, 70); },
         {{27, 0}, {0, 27}, {55, 27}, {27, 70}}},
        {"rhombus has its side corners at half its height",
         [](LineList& l) { draw_rhombus(l, 0, 0, 50, 70); },
         {{25, 0}, {0, 35}, {50, 35}, {25, 70}}},
        {"trapezoid with the longer side below reaches out",
         [](LineList& l) { draw_trapezoid(l, 100, 0, 45, 65, 40); },
         {{100, 0}, {145, 0}, {90, 40}, {155, 40}}},
        {"trapezoid with the longer side on top",
         [](LineList& l) { draw_trapezoid(l, 0, 0, 65, 45, 40); },
         {{0, 0}, {65, 0}, {10, 40}, {55, 40}}},
        {"sideways trapezoid",
         [](LineList& l) { draw_trapezoid_sideways(l, 0, 0, 45, 65, 40); },
         {{0, 0}, {0, 45}, {40, -10}, {40, 55}}},
        {"triangle up at size 85 has the unit 3.536",
         [](LineList& l) { draw_triangle_up(l, 0, 0, 85); },
         {{-28, 21}, {28, 21}, {0, -21}}},
        {"right triangle on the right",
         [](LineList& l) { draw_right_triangle_right(l, 0, 0, 85); },
         {{-28, -21}, {28, -21}, {28, 21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines);
        EXPECT_EQ(end_points(lines), c.corners);
        EXPECT_EQ(lines_of(lines).size(), c.corners.size()) << "one line a side";
    }
}

// The four sides in drawing order: top-left, top-right, left-bottom, right-bottom.
std::vector<long long> side_lengths(const LineList& lines) {
    // Squared lengths are whole numbers, so sides can be compared exactly, without a tolerance for
    // square roots.
    std::vector<long long> lengths;
    for (const Stroke& side : lines_of(lines))
        lengths.push_back(squared_length(side.from, side.to));
    return lengths;
}

TEST(PixelFigures, TheRhombusHasFourEqualSidesAndUnequalDiagonals) {
    // Even widths and heights halve without a remainder, so the sides can be exactly equal: 50 by
    // 70 gives 25 * 25 + 35 * 35 = 1850 for each. An odd size would put a corner off centre and
    // break the equality.
    for (const auto& [width, height] : {std::pair{50, 70}, {60, 84}, {40, 56}}) {
        SCOPED_TRACE(width);
        LineList lines;
        draw_rhombus(lines, 7, 9, width, height);
        const std::vector<long long> sides = side_lengths(lines);
        ASSERT_EQ(sides.size(), 4u);
        EXPECT_EQ(sides[0], sides[1]);
        EXPECT_EQ(sides[0], sides[2]);
        EXPECT_EQ(sides[0], sides[3]);
        // The diagonals join top to bottom and left to right.
        const Stroke top_left = lines_of(lines)[0];
        const Stroke right_bottom = lines_of(lines)[3];
        // The diagonals are read from the ends of two opposite sides, so side 0 must run from the
        // top corner to the left one and side 3 from the right corner to the bottom one. For 50 by
        // 70 the squares are 4900 and 2500.
        const long long upright = squared_length(top_left.from, right_bottom.to);
        const long long across = squared_length(top_left.to, right_bottom.from);
        EXPECT_EQ(upright, static_cast<long long>(height) * height);
        EXPECT_EQ(across, static_cast<long long>(width) * width);
        EXPECT_NE(upright, across) << "equal diagonals would make a square";
    }
    // The kite of equal sizes is a square: four equal sides and equal diagonals.
    LineList kite;
    draw_kite(kite, 0, 0, 50, 50);
    const std::vector<long long> sides = side_lengths(kite);
    // A set drops duplicates, so a single value means equal sides, here 25 * 25 + 25 * 25 = 1250.
    EXPECT_EQ(std::set<long long>(sides.begin(), sides.end()).size(), 1u);
}

// Where two segments cross, including their end points; parallel ones never do.
bool segments_cross(const Stroke& a, const Stroke& b) {
    // The sign tells on which side of the line from o to p the point q lies; zero means on the
    // line.
    const auto cross = [](Point o, Point p, Point q) {
        return static_cast<long long>(p.x - o.x) * (q.y - o.y) -
               static_cast<long long>(p.y - o.y) * (q.x - o.x);
    };
    const long long d1 = cross(a.from, a.to, b.from);
    const long long d2 = cross(a.from, a.to, b.to);
    const long long d3 = cross(b.from, b.to, a.from);
    const long long d4 = cross(b.from, b.to, a.to);
    // Segments cross when the ends of each lie on opposite sides of the other, or on it. For (0,
    // 0)-(10, 0) and (5, -5)-(5, 5) the four values are -50, 50, 50 and -50, so they cross.
    // Parallel segments give d1 and d2 the same sign and fail. On one common line all four are
    // zero, and the last term rejects them even where they overlap.
    return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) &&
           ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0)) && !(d1 == 0 && d2 == 0);
}

TEST(LineArrangements, CrossEachOtherAsOftenAsTheirNameSays) {
    struct Case {
        const char* name;
        void (*draw)(LineList&, int, int, double);
        int crossings;
    };
    const Case cases[] = {
        {"parallel a", draw_parallel_lines_a, 0},
        {"parallel b", draw_parallel_lines_b, 0},
        {"two crossings a", draw_lines_two_crossings_a, 2},
        {"two crossings b", draw_lines_two_crossings_b, 2},
        {"three crossings a", draw_lines_three_crossings_a, 3},
        {"three crossings b", draw_lines_three_crossings_b, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines, 90, 60, 50.0);
        const std::vector<Stroke> segments = lines_of(lines);
        ASSERT_EQ(segments.size(), 3u);
        // Pairs are counted, not points: (0, 1), (0, 2) and (1, 2) each add 1 when they cross, so
        // three is the most possible.
        int crossings = 0;
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = i + 1; j < 3; ++j)
                crossings += segments_cross(segments[i], segments[j]);
        EXPECT_EQ(crossings, c.crossings);
    }
}

TEST(Angles, RaysOpenAsTheirNameSaysAndTheArcComesFirst) {
    struct Case {
        const char* name;
        void (*draw)(LineList&, int, int, double);
        double min_degrees, max_degrees;
    };
    const Case cases[] = {
        {"acute a", draw_acute_angle_a, 25, 35},     {"acute b", draw_acute_angle_b, 25, 35},
        {"right a", draw_right_angle_a, 90, 90},     {"right b", draw_right_angle_b, 90, 90},
        {"obtuse a", draw_obtuse_angle_a, 105, 125}, {"obtuse b", draw_obtuse_angle_b, 110, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines, 90, 60, 50.0); // unit 2.08, arc radius 33.28
        const std::vector<Stroke> rays = lines_of(lines);
        ASSERT_EQ(rays.size(), 2u);
        // Both rays have to start at the vertex, since the angle and the arc's radius are measured
        // from there.
        EXPECT_EQ(rays[0].from.x, rays[1].from.x);
        EXPECT_EQ(rays[0].from.y, rays[1].from.y);
        const Point v = rays[0].from;
        const double ax = rays[0].to.x - v.x, ay = rays[0].to.y - v.y;
        const double bx = rays[1].to.x - v.x, by = rays[1].to.y - v.y;
        // The dot product divided by both ray lengths is the cosine, so the result lies between 0
        // and 180 whichever ray is drawn first.
        const double degrees =
            std::acos((ax * bx + ay * by) / std::hypot(ax, ay) / std::hypot(bx, by)) * 180.0 /
            3.14159265358979;
        // Right angles have 90 as both limits, so the rounding of acos and the shortened pi needs
        // this small slack.
        EXPECT_GE(degrees, c.min_degrees - 1e-9);
        EXPECT_LE(degrees, c.max_degrees + 1e-9);

        const std::vector<Stroke> arc = strokes_of(lines, Stroke::Kind::dot);
        ASSERT_GT(arc.size(), 50u);
        for (std::size_t k = 0; k < arc.size(); ++k) {
            // Here k indexes the whole list, not the dots alone, so a ray among the first
            // arc.size() strokes fails.
            EXPECT_EQ(lines.strokes()[k].kind, Stroke::Kind::dot) << "the arc is painted first";
            EXPECT_EQ(arc[k].colour, angle_arc_colour);
            // The radius belongs to size 50. Rounding a dot to whole pixels moves it by up to half
            // a pixel on each axis, about 0.71 in all, which the 1.5 covers.
            EXPECT_NEAR(std::hypot(arc[k].from.x - v.x, arc[k].from.y - v.y), 33.28, 1.5);
        }
    }
}

} // namespace
} // namespace kubolux
