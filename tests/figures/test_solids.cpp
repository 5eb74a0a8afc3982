// Tests of the solids: counts of the wire frames, the painting order of hidden and visible
// edges, and the halves of the curved solids' ellipses.
#include "figures/solids.h"

#include "figures/figure_checks.h"

#include <gtest/gtest.h>

#include <map>

namespace kubolux {
namespace {

using namespace kubolux::testing;

using SolidRoutine = void (*)(LineList&, int, int, double);

struct PolyhedronCase {
    const char* name;
    SolidRoutine draw;
    double size;
    int vertices, edges, faces, hidden_edges;
};

// The sizes the solids are drawn with on the board and in the counting tasks.
const PolyhedronCase polyhedra[] = {
    {"cuboid", draw_cuboid, 150, 8, 12, 6, 3},
    {"small cuboid", draw_cuboid, 50, 8, 12, 6, 3},
    {"tetrahedron", draw_tetrahedron, 150, 4, 6, 4, 1},
    {"octahedron", draw_octahedron, 150, 6, 12, 8, 4},
    {"small octahedron", draw_octahedron, 60, 6, 12, 8, 4},
    {"pyramid", draw_pyramid, 150, 5, 8, 5, 3},
    {"icosahedron", draw_icosahedron, 170, 12, 30, 20, 12},
    {"dodecahedron", draw_dodecahedron, 200, 20, 30, 12, 10},
};

TEST(Polyhedra, LineListsGiveTheCountsOfTheSolid) {
    for (const PolyhedronCase& c : polyhedra) {
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines, 250, 180, c.size);
        const std::vector<Stroke> edges = lines_of(lines);
        const int vertices = static_cast<int>(end_points(lines).size());
        EXPECT_EQ(vertices, c.vertices);
        EXPECT_EQ(static_cast<int>(edges.size()), c.edges);
        EXPECT_EQ(static_cast<int>(edges.size()) - vertices + 2, c.faces) << "Euler's formula";
        EXPECT_EQ(lines.strokes().size(), edges.size()) << "nothing but edges";

        // Every vertex closes at least three faces; the hidden edges come first.
        std::map<std::pair<int, int>, int> degree;
        int hidden = 0;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            ++degree[{edges[k].from.x, edges[k].from.y}];
            ++degree[{edges[k].to.x, edges[k].to.y}];
            if (edges[k].colour == hidden_edge_colour) {
                EXPECT_EQ(static_cast<int>(k), hidden) << "hidden edge after a visible one";
                ++hidden;
            } else {
                EXPECT_EQ(edges[k].colour, figure_black);
            }
        }
        EXPECT_EQ(hidden, c.hidden_edges);
        for (const auto& [point, count] : degree)
            EXPECT_GE(count, 3) << point.first << "," << point.second;
    }
}

TEST(Polyhedra, PaintedEdgesKeepTheirColoursWhereTheyCross) {
    for (const PolyhedronCase& c : polyhedra) {
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines, 250, 180, c.size);
        Canvas canvas(500, 400, 0xFFFFFF);
        paint_lines(canvas, lines, nullptr);
        for (const Stroke& edge : lines_of(lines)) {
            const std::vector<Point> pixels = pixels_painted(edge);
            int own = 0;
            for (const Point& p : pixels) {
                const Rgb painted = canvas.pixel(p.x, p.y);
                if (edge.colour == figure_black)
                    EXPECT_EQ(painted, figure_black) << p.x << "," << p.y;
                else
                    EXPECT_TRUE(painted == hidden_edge_colour || painted == figure_black);
                own += painted == edge.colour;
            }
            // A hidden edge is covered only where a visible one crosses it.
            EXPECT_GT(own * 4, static_cast<int>(pixels.size()) * 3)
                << "edge " << edge.from.x << "," << edge.from.y << " - " << edge.to.x << ","
                << edge.to.y;
        }
    }
}

TEST(Polyhedra, VerticesSitAtRoundedUnitsAroundTheReferencePoint) {
    // The cuboid at size 150 has the unit 3.125: P2 (-27, -5) lands at (-84.375 → -84,
    // -15.625 → -16).
    LineList lines;
    draw_cuboid(lines, 250, 150, 150);
    EXPECT_TRUE(end_points(lines).count({250 - 84, 150 - 16}));
    // Q3 (17, 15): 53.125 → 53 and 46.875 → 47.
    EXPECT_TRUE(end_points(lines).count({250 + 53, 150 + 47}));
}

// A teacher's box: its long edges at least twice its height, its depth edges shorter than its
// height, at the sizes of the board and of the counting tasks.
TEST(Polyhedra, TheCuboidIsClearlyLongerThanHighAndDeep) {
    for (const double size : {50.0, 70.0, 150.0}) {
        SCOPED_TRACE(size);
        LineList lines;
        draw_cuboid(lines, 250, 150, size);
        double shortest_long = 1e9, longest_high = 0, longest_deep = 0;
        for (const Stroke& edge : lines_of(lines)) {
            const double length =
                std::sqrt(static_cast<double>(squared_length(edge.from, edge.to)));
            if (edge.from.y == edge.to.y)
                shortest_long = std::min(shortest_long, length);
            else if (edge.from.x == edge.to.x)
                longest_high = std::max(longest_high, length);
            else
                longest_deep = std::max(longest_deep, length);
        }
        EXPECT_GE(shortest_long, 2 * longest_high);
        EXPECT_LT(longest_deep, longest_high);
    }
}

// Hidden edges are dashed in their own colour: each begins and ends with a dash at its vertices
// and leaves gaps, where a visible edge is one unbroken line.
TEST(Polyhedra, HiddenEdgesAreDashed) {
    for (const PolyhedronCase& c : polyhedra) {
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines, 250, 180, c.size);
        for (const Stroke& edge : lines_of(lines)) {
            EXPECT_EQ(edge.dashed, edge.colour == hidden_edge_colour);
            const std::vector<Point> dashes = pixels_painted(edge);
            const std::vector<Point> whole = pixels_of_line(edge.from, edge.to);
            const auto holds = [&](Point p) {
                return std::any_of(dashes.begin(), dashes.end(),
                                   [p](Point d) { return d.x == p.x && d.y == p.y; });
            };
            EXPECT_TRUE(holds(edge.from) && holds(edge.to));
            if (!edge.dashed) {
                EXPECT_EQ(dashes.size(), whole.size());
            } else if (whole.size() > 2 * (dash_length + dash_gap)) {
                EXPECT_LT(dashes.size() * 10, whole.size() * 9) << "no gaps";
            }
        }
    }
}

struct CurvedCase {
    const char* name;
    SolidRoutine draw;
    int ellipses;     // pixel chains, drawn interleaved
    int back_ellipse; // the one with a light back half, -1 for none
    int straight_lines;
};

const CurvedCase curved[] = {
    {"cylinder", draw_cylinder, 2, 1, 2}, {"lying cylinder", draw_cylinder_lying, 2, 1, 2},
    {"cone", draw_cone, 1, 0, 2},         {"inverted cone", draw_cone_inverted, 1, -1, 2},
    {"sphere", draw_sphere, 2, 1, 0},
};

TEST(CurvedSolids, OnlyTheBackHalfOfAnEllipseIsLight) {
    for (const double size : {50.0, 80.0, 150.0, 200.0}) {
        for (const CurvedCase& c : curved) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
            LineList lines;
            c.draw(lines, 300, 300, size);
            EXPECT_EQ(static_cast<int>(lines_of(lines).size()), c.straight_lines);
            const std::vector<Stroke> dots = strokes_of(lines, Stroke::Kind::dot);
            ASSERT_FALSE(dots.empty());
            ASSERT_EQ(dots.size() % static_cast<std::size_t>(c.ellipses), 0u);
            for (int e = 0; e < c.ellipses; ++e) {
                // The dots of one ellipse, in the order of their angle.
                std::vector<Stroke> ellipse;
                for (std::size_t k = static_cast<std::size_t>(e); k < dots.size();
                     k += static_cast<std::size_t>(c.ellipses))
                    ellipse.push_back(dots[k]);
                int changes = 0;
                for (std::size_t k = 1; k < ellipse.size(); ++k) {
                    changes += ellipse[k].colour != ellipse[k - 1].colour;
                    // Neighbouring pixels touch: the outline has no gap.
                    EXPECT_LE(std::abs(ellipse[k].from.x - ellipse[k - 1].from.x), 1);
                    EXPECT_LE(std::abs(ellipse[k].from.y - ellipse[k - 1].from.y), 1);
                }
                EXPECT_EQ(ellipse.front().colour, figure_black);
                if (e == c.back_ellipse) {
                    EXPECT_EQ(changes, 1);
                    EXPECT_EQ(ellipse.back().colour, back_half_colour);
                } else {
                    EXPECT_EQ(changes, 0);
                }
            }
        }
    }
}

// The light back half of an ellipse is hidden: painted in dashes that begin and end at its two
// ends, the front half whole.
TEST(CurvedSolids, TheBackHalfIsPaintedDashed) {
    for (const CurvedCase& c : curved) {
        if (c.back_ellipse < 0)
            continue;
        SCOPED_TRACE(c.name);
        LineList lines;
        c.draw(lines, 300, 300, 150);
        Canvas canvas(600, 600, 0xFFFFFF);
        paint_lines(canvas, lines, nullptr);
        std::vector<Stroke> back;
        for (const Stroke& dot : strokes_of(lines, Stroke::Kind::dot)) {
            EXPECT_EQ(dot.dashed, dot.colour == back_half_colour);
            EXPECT_GT(dot.curve, 0);
            if (dot.dashed)
                back.push_back(dot);
            else
                EXPECT_NE(canvas.pixel(dot.from.x, dot.from.y), 0xFFFFFFu);
        }
        ASSERT_FALSE(back.empty());
        const auto painted = [&](const Stroke& dot) {
            return canvas.pixel(dot.from.x, dot.from.y) != 0xFFFFFFu;
        };
        EXPECT_TRUE(painted(back.front()));
        EXPECT_TRUE(painted(back.back()));
        int gaps = 0;
        for (std::size_t k = 1; k < back.size(); ++k)
            gaps += painted(back[k - 1]) && !painted(back[k]);
        EXPECT_GE(gaps, 5);
    }
}

TEST(CurvedSolids, TheBackHalfStartsPastTheLeftEndOfTheBase) {
    // The bottom ellipse of an upright cylinder: the dot just before θ = 3.1415 is black and
    // lies at the left end, the back half curves above the centre line.
    LineList lines;
    draw_cylinder(lines, 100, 100, 150); // u = 6.24, rx = 49, ry = 14, centre y 100 + 62.4
    const std::vector<Stroke> dots = strokes_of(lines, Stroke::Kind::dot);
    std::vector<Stroke> bottom;
    for (std::size_t k = 1; k < dots.size(); k += 2)
        bottom.push_back(dots[k]);
    const auto first_light = std::find_if(bottom.begin(), bottom.end(), [](const Stroke& dot) {
        return dot.colour == back_half_colour;
    });
    ASSERT_NE(first_light, bottom.begin());
    ASSERT_NE(first_light, bottom.end());
    const Stroke& last_black = *(first_light - 1);
    EXPECT_EQ(last_black.from.x, 100 - 49);
    EXPECT_GE(last_black.from.y, 162);
    EXPECT_LE(last_black.from.y, 163);
    for (auto dot = first_light; dot != bottom.end(); ++dot)
        EXPECT_LE(dot->from.y, 162);
}

} // namespace
} // namespace kubolux
