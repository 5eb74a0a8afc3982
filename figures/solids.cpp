// Polyhedra from their vertex and edge tables, and the curved solids from their ellipses.
#include "figures/solids.h"

#include "figures/figure_unit.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace kubolux {

namespace {

struct UnitPoint {
    double x, y;
};

struct Edge {
    int from, to;
};

// The hidden edges first, dashed, then the visible ones, each edge one line between two
// vertices.
void add_polyhedron(LineList& lines, const FigureUnit& unit, std::span<const UnitPoint> vertices,
                    std::span<const Edge> hidden, std::span<const Edge> visible) {
    const auto end_points = [&](const Edge& edge) {
        const UnitPoint& a = vertices[static_cast<std::size_t>(edge.from)];
        const UnitPoint& b = vertices[static_cast<std::size_t>(edge.to)];
        return std::pair{unit.at(a.x, a.y), unit.at(b.x, b.y)};
    };
    for (const Edge& edge : hidden) {
        const auto [from, to] = end_points(edge);
        lines.add_dashed_line(from, to, hidden_edge_colour);
    }
    for (const Edge& edge : visible) {
        const auto [from, to] = end_points(edge);
        lines.add_line(from, to);
    }
}

// One ellipse of a curved solid. A horizontal ellipse puts its pixel at
// (x + round(rx cos θ + u cx), y + round(ry sin θ + u cy)); an upright one swaps the roles:
// (x + round(ry sin θ + u cx), y + round(rx cos θ + u cy)).
struct Ellipse {
    double centre_x = 0, centre_y = 0;
    int radius_x = 0, radius_y = 0;
    bool upright = false;
    bool light_back_half = false;
};

constexpr double back_half_from = 3.1415;

// The radii of the curved solids: rx = trunc(8u), ry = trunc(0.3 rx).
int long_radius(double u) { return static_cast<int>(8.0 * u); }
int short_radius(double u) { return static_cast<int>(0.3 * long_radius(u)); }

// Steps θ from 0 while θ < 6.29 by 1/(10u); for each θ one pixel of every ellipse, in order.
// Each ellipse is a curve of its own; its light back half is hidden and painted dashed.
void add_ellipses(LineList& lines, int x, int y, double u,
                  std::initializer_list<Ellipse> ellipses) {
    if (u <= 0)
        return;
    std::vector<int> curves;
    for (std::size_t e = 0; e < ellipses.size(); ++e)
        curves.push_back(lines.new_curve());
    const double step = 1.0 / (10.0 * u);
    for (double theta = 0; theta < 6.29; theta += step) {
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        std::size_t curve = 0;
        for (const Ellipse& e : ellipses) {
            const double dx = e.upright ? e.radius_y * s : e.radius_x * c;
            const double dy = e.upright ? e.radius_x * c : e.radius_y * s;
            const bool hidden = e.light_back_half && theta >= back_half_from;
            const double offset_x = dx + u * e.centre_x;
            const double offset_y = dy + u * e.centre_y;
            lines.add_curve_dot(
                curves[curve++], {x + round_to_pixel(offset_x), y + round_to_pixel(offset_y)},
                x + offset_x, y + offset_y, hidden ? back_half_colour : figure_black, hidden);
        }
    }
}

void add_unit_line(LineList& lines, const FigureUnit& unit, double x0, double y0, double x1,
                   double y1) {
    lines.add_line(unit.at(x0, y0), unit.at(x1, y1));
}

} // namespace

void draw_tetrahedron(LineList& lines, int x, int y, double size) {
    enum { p1, p2, p3, p4 };
    static constexpr UnitPoint vertices[] = {{-17, -24}, {-22, 24}, {23, 13}, {15, -15}};
    static constexpr Edge hidden[] = {{p1, p3}};
    static constexpr Edge visible[] = {{p1, p2}, {p2, p3}, {p4, p3}, {p2, p4}, {p1, p4}};
    add_polyhedron(lines, FigureUnit(x, y, size, polyhedron_unit_factor), vertices, hidden,
                   visible);
}

void draw_octahedron(LineList& lines, int x, int y, double size) {
    enum { top, bottom, left, right, back, front };
    static constexpr UnitPoint vertices[] = {{0, -26}, {0, 26},  {-26, -2},
                                             {26, 2},  {10, -6}, {-8, 6}};
    static constexpr Edge hidden[] = {{left, back}, {back, right}, {top, back}, {back, bottom}};
    static constexpr Edge visible[] = {{top, left},    {left, bottom}, {right, bottom},
                                       {top, right},   {top, front},   {left, front},
                                       {right, front}, {bottom, front}};
    add_polyhedron(lines, FigureUnit(x, y, size, polyhedron_unit_factor), vertices, hidden,
                   visible);
}

void draw_icosahedron(LineList& lines, int x, int y, double size) {
    enum { n, s, w1, e1, w2, e2, m1, m2, m3, m4, m5, m6 };
    static constexpr UnitPoint vertices[] = {{0, -24},  {0, 24},  {-21, -12}, {21, -12},
                                             {-21, 12}, {21, 12}, {-13, -7},  {13, -7},
                                             {-13, 7},  {13, 7},  {0, -15},   {0, 15}};
    static constexpr Edge hidden[] = {{m3, w1}, {m3, w2}, {m3, s},  {m3, m4}, {m3, m5}, {m4, s},
                                      {m4, e2}, {m4, e1}, {m4, m5}, {m5, e1}, {m5, n},  {m5, w1}};
    static constexpr Edge visible[] = {{n, w1},  {n, m1},  {n, m2},  {n, e1},  {w1, m1}, {w1, w2},
                                       {w2, m1}, {w2, m6}, {w2, s},  {s, m6},  {s, e2},  {e2, m6},
                                       {e2, m2}, {e2, e1}, {e1, m2}, {m1, m6}, {m1, m2}, {m6, m2}};
    add_polyhedron(lines, FigureUnit(x, y, size, polyhedron_unit_factor), vertices, hidden,
                   visible);
}

void draw_dodecahedron(LineList& lines, int x, int y, double size) {
    // The back pentagon g, the outer ring r of ten, the front pentagon h.
    enum { g1, g2, g3, g4, g5, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, h1, h2, h3, h4, h5 };
    static constexpr UnitPoint vertices[] = {
        {-6, -10},  {9, -17},   {20, -5}, {13, 9},  {-4, 6},   {6, -25}, {17, -18},
        {25, -5},   {20, 9},    {13, 18}, {-4, 21}, {-14, 13}, {-22, 1}, {-18, -14},
        {-10, -23}, {-10, -14}, {6, -11}, {8, 6},   {-6, 13},  {-17, 0}};
    static constexpr Edge hidden[] = {{g1, g2}, {g2, g3}, {g3, g4}, {g4, g5}, {g5, g1},
                                      {r7, g5}, {r9, g1}, {r1, g2}, {r3, g3}, {r5, g4}};
    static constexpr Edge visible[] = {{r1, r2},  {r2, r3}, {r3, r4}, {r4, r5},  {r5, r6},
                                       {r6, r7},  {r7, r8}, {r8, r9}, {r9, r10}, {r10, r1},
                                       {h1, h2},  {h2, h3}, {h3, h4}, {h4, h5},  {h5, h1},
                                       {r10, h1}, {r2, h2}, {r4, h3}, {r6, h4},  {r8, h5}};
    add_polyhedron(lines, FigureUnit(x, y, size, polyhedron_unit_factor), vertices, hidden,
                   visible);
}

void draw_cuboid(LineList& lines, int x, int y, double size) {
    // The top face p, the bottom face q: 1 back left, 2 front left, 3 front right, 4 back right.
    // The front face is 44 units long and 20 high, the depth runs back by (10, -9), as a
    // teacher draws a box that is clearly longer than it is high and deep.
    enum { p1, p2, p3, p4, q1, q2, q3, q4 };
    static constexpr UnitPoint vertices[] = {{-17, -14}, {-27, -5}, {17, -5}, {27, -14},
                                             {-17, 6},   {-27, 15}, {17, 15}, {27, 6}};
    static constexpr Edge hidden[] = {{p1, q1}, {q1, q2}, {q1, q4}};
    static constexpr Edge visible[] = {{p1, p2}, {p2, p3}, {p4, p3}, {p1, p4}, {p2, q2},
                                       {p3, q3}, {p4, q4}, {q2, q3}, {q3, q4}};
    add_polyhedron(lines, FigureUnit(x, y, size, polyhedron_unit_factor), vertices, hidden,
                   visible);
}

void draw_pyramid(LineList& lines, int x, int y, double size) {
    enum { b1, b2, b3, b4, apex };
    static constexpr UnitPoint vertices[] = {{-11, 3}, {-5, -3}, {11, -3}, {5, 3}, {0, -15}};
    static constexpr Edge hidden[] = {{b1, b2}, {b2, b3}, {b2, apex}};
    static constexpr Edge visible[] = {{b1, b4}, {b4, b3}, {b1, apex}, {b4, apex}, {b3, apex}};
    add_polyhedron(lines, FigureUnit(x, y, size, plane_unit_factor), vertices, hidden, visible);
}

void draw_cylinder(LineList& lines, int x, int y, double size) {
    const FigureUnit unit(x, y, size, plane_unit_factor);
    const int rx = long_radius(unit.u);
    const int ry = short_radius(unit.u);
    add_ellipses(lines, x, y, unit.u,
                 {Ellipse{0, -10, rx, ry, false, false}, Ellipse{0, 10, rx, ry, false, true}});
    add_unit_line(lines, unit, -8, 10, -8, -10);
    add_unit_line(lines, unit, 8, 10, 8, -10);
}

void draw_cylinder_lying(LineList& lines, int x, int y, double size) {
    const FigureUnit unit(x, y, size, plane_unit_factor);
    const int rx = long_radius(unit.u);
    const int ry = short_radius(unit.u);
    add_ellipses(lines, x, y, unit.u,
                 {Ellipse{-10, 0, rx, ry, true, false}, Ellipse{10, 0, rx, ry, true, true}});
    add_unit_line(lines, unit, -10, 8, 10, 8);
    add_unit_line(lines, unit, 10, -8, -10, -8);
}

void draw_cone(LineList& lines, int x, int y, double size) {
    const FigureUnit unit(x, y, size, plane_unit_factor);
    add_ellipses(lines, x, y, unit.u,
                 {Ellipse{0, 10, long_radius(unit.u), short_radius(unit.u), false, true}});
    add_unit_line(lines, unit, -8, 10, 0, -10);
    add_unit_line(lines, unit, 8, 10, 0, -10);
}

void draw_cone_inverted(LineList& lines, int x, int y, double size) {
    const FigureUnit unit(x, y, size, plane_unit_factor);
    add_ellipses(lines, x, y, unit.u,
                 {Ellipse{0, -10, long_radius(unit.u), short_radius(unit.u), false, false}});
    add_unit_line(lines, unit, -8, -10, 0, 10);
    add_unit_line(lines, unit, 8, -10, 0, 10);
}

void draw_sphere(LineList& lines, int x, int y, double size) {
    const double u = size * sphere_unit_factor;
    const int rx = long_radius(u);
    const int ry = short_radius(u);
    add_ellipses(lines, x, y, u,
                 {Ellipse{0, 10, rx, rx, false, false}, Ellipse{0, 10, rx, ry, false, true}});
}

} // namespace kubolux
