// Plane figures, angles and arrangements of lines as line lists.
#include "figures/plane_figures.h"

#include "figures/figure_unit.h"

#include <cmath>

namespace kubolux {

namespace {

// A line between two offsets from the top-left corner (x, y).
void add_offset_line(LineList& lines, int x, int y, int x0, int y0, int x1, int y1) {
    lines.add_line({x + x0, y + y0}, {x + x1, y + y1});
}

// A segment between two points in figure units.
struct UnitSegment {
    double x0, y0, x1, y1;
};

// The array's length is deduced from the call, so a caller can pass a bare braced list of any
// length without stating a count.
template <std::size_t count>
void add_unit_segments(LineList& lines, const FigureUnit& unit,
                       const UnitSegment (&segments)[count]) {
    for (const UnitSegment& segment : segments)
        lines.add_line(unit.at(segment.x0, segment.y0), unit.at(segment.x1, segment.y1));
}

template <std::size_t count>
void add_plane_segments(LineList& lines, int x, int y, double size,
                        const UnitSegment (&segments)[count]) {
    add_unit_segments(lines, FigureUnit(x, y, size, plane_unit_factor), segments);
}

// An angle: the arc pixel by pixel from t0 while t < t1 in steps of 1/(100u) radians, at radius
// 16u around the vertex (the sum is rounded, not the radius), then the two rays.
struct AngleShape {
    double vertex_x, vertex_y;
    double ray1_x, ray1_y;
    double ray2_x, ray2_y;
    double t0, t1;
};

void add_angle(LineList& lines, int x, int y, double size, const AngleShape& angle) {
    const FigureUnit unit(x, y, size, plane_unit_factor);
    const double u = unit.u;
    // A negative u would make the step negative, and t would never reach t1. The rays below don't
    // depend on this and are drawn for any size.
    if (u > 0) {
        const int arc = lines.new_curve();
        // At radius 16u, a step of 1/(100u) radians moves 0.16 pixels along the arc whatever the
        // size, so the arc has no gaps and neighbouring dots often share a pixel.
        const double step = 1.0 / (100.0 * u);
        for (double t = angle.t0; t < angle.t1; t += step) {
            const double offset_x = u * angle.vertex_x + 16.0 * u * std::cos(t);
            // The sine is subtracted because y grows downward, so a growing t turns
            // counter-clockwise on screen from the ray pointing right.
            const double offset_y = u * angle.vertex_y - 16.0 * u * std::sin(t);
            lines.add_curve_dot(arc, {x + round_to_pixel(offset_x), y + round_to_pixel(offset_y)},
                                x + offset_x, y + offset_y, angle_arc_colour);
        }
    }
    const Point vertex = unit.at(angle.vertex_x, angle.vertex_y);
    lines.add_line(vertex, unit.at(angle.ray1_x, angle.ray1_y));
    lines.add_line(vertex, unit.at(angle.ray2_x, angle.ray2_y));
}

} // namespace

void draw_square(LineList& lines, int x, int y, int side) {
    draw_rectangle(lines, x, y, side, side);
}

void draw_rectangle(LineList& lines, int x, int y, int width, int height) {
    add_offset_line(lines, x, y, 0, 0, width, 0);
    add_offset_line(lines, x, y, 0, 0, 0, height);
    add_offset_line(lines, x, y, width, 0, width, height);
    add_offset_line(lines, x, y, 0, height, width, height);
}

void draw_kite(LineList& lines, int x, int y, int width, int height) {
    // The same k is half the width and the depth of the side corners. Width 40 and height 60 give
    // the corners (20, 0), (0, 20), (40, 20) and (20, 60).
    const int k = width / 2;
    add_offset_line(lines, x, y, k, 0, 0, k);
    add_offset_line(lines, x, y, k, 0, width, k);
    add_offset_line(lines, x, y, 0, k, k, height);
    add_offset_line(lines, x, y, width, k, k, height);
}

void draw_rhombus(LineList& lines, int x, int y, int width, int height) {
    // An odd width or height leaves the halves one pixel apart: width 41 puts the top corner 20
    // from the left and 21 from the right.
    const int middle_x = width / 2;
    const int middle_y = height / 2;
    add_offset_line(lines, x, y, middle_x, 0, 0, middle_y);
    add_offset_line(lines, x, y, middle_x, 0, width, middle_y);
    add_offset_line(lines, x, y, 0, middle_y, middle_x, height);
    add_offset_line(lines, x, y, width, middle_y, middle_x, height);
}

void draw_trapezoid(LineList& lines, int x, int y, int top, int bottom, int height) {
    // With the longer side at the bottom, k is negative and the lower side reaches out.
    const int k = (top - bottom) / 2;
    add_offset_line(lines, x, y, 0, 0, top, 0);
    add_offset_line(lines, x, y, 0, 0, k, height);
    // The lower side is top - 2k long. Top 40 and bottom 60 give k = -10 and a side from -10 to
    // 50; bottom 61 gives the same k, so an odd difference loses one pixel.
    add_offset_line(lines, x, y, k, height, top - k, height);
    add_offset_line(lines, x, y, top - k, height, top, 0);
}

void draw_trapezoid_sideways(LineList& lines, int x, int y, int left, int right, int width) {
    // Left 60 and right 40 give k = 10, so the right side runs from depth 10 to 50.
    const int k = (left - right) / 2;
    add_offset_line(lines, x, y, 0, 0, 0, left);
    add_offset_line(lines, x, y, 0, 0, width, k);
    add_offset_line(lines, x, y, width, k, width, left - k);
    add_offset_line(lines, x, y, width, left - k, 0, left);
}

void draw_triangle_up(LineList& lines, int x, int y, double size) {
    // Negative y is up, so the apex is at -6 and the base at 6: 16 units wide and 12 high.
    add_plane_segments(lines, x, y, size, {{-8, 6, 8, 6}, {8, 6, 0, -6}, {-8, 6, 0, -6}});
}

void draw_triangle_down(LineList& lines, int x, int y, double size) {
    add_plane_segments(lines, x, y, size, {{-8, -6, 8, -6}, {8, -6, 0, 6}, {-8, -6, 0, 6}});
}

void draw_right_triangle_left(LineList& lines, int x, int y, double size) {
    // The right angle is at the top left corner (-8, -6); the second segment is the long side
    // opposite it.
    add_plane_segments(lines, x, y, size, {{-8, -6, 8, -6}, {8, -6, -8, 6}, {-8, -6, -8, 6}});
}

void draw_right_triangle_right(LineList& lines, int x, int y, double size) {
    add_plane_segments(lines, x, y, size, {{-8, -6, 8, -6}, {8, -6, 8, 6}, {-8, -6, 8, 6}});
}

void draw_acute_angle_a(LineList& lines, int x, int y, double size) {
    // t0 and t1 must match the directions of the rays. The slanted ray goes 40 left and 23 up,
    // which is pi - atan(23/40), about 2.62; the level one points left, at about pi.
    add_angle(lines, x, y, size, {20, 5, -20, 5, -20, -18, 2.62, 3.1415});
}

void draw_acute_angle_b(LineList& lines, int x, int y, double size) {
    add_angle(lines, x, y, size, {-20, 5, 20, 5, 20, -18, 0, 0.524});
}

void draw_right_angle_a(LineList& lines, int x, int y, double size) {
    add_angle(lines, x, y, size, {-20, 5, 20, 5, -20, -18, 0, 1.578});
}

void draw_right_angle_b(LineList& lines, int x, int y, double size) {
    add_angle(lines, x, y, size, {20, 5, -20, 5, 20, -18, 1.54, 3.14});
}

void draw_obtuse_angle_a(LineList& lines, int x, int y, double size) {
    // The second ray goes 10 left and 22 up from the vertex, a direction of about 2.0 radians or
    // 114 degrees, where the arc ends.
    add_angle(lines, x, y, size, {-10, 5, 20, 5, -20, -17, 0, 2});
}

void draw_obtuse_angle_b(LineList& lines, int x, int y, double size) {
    add_angle(lines, x, y, size, {-10, 5, 20, 5, -22, -15, 0, 2.1});
}

void draw_parallel_lines_a(LineList& lines, int x, int y, double size) {
    // Each line rises 7 units over the same 40, which keeps them parallel; an end moved alone
    // would break that.
    add_plane_segments(lines, x, y, size, {{-20, 12, 20, 5}, {-20, 8, 20, 1}, {-20, -7, 20, -14}});
}

void draw_parallel_lines_b(LineList& lines, int x, int y, double size) {
    add_plane_segments(lines, x, y, size, {{-20, 5, 20, 12}, {-20, 1, 20, 8}, {-20, -14, 20, -7}});
}

void draw_lines_two_crossings_a(LineList& lines, int x, int y, double size) {
    // The first and third lines are parallel, both rising 7 over 40, and the steep second one cuts
    // each of them once.
    add_plane_segments(lines, x, y, size,
                       {{-20, 12, 20, 5}, {-15, 18, 20, -20}, {-20, -5, 20, -12}});
}

void draw_lines_two_crossings_b(LineList& lines, int x, int y, double size) {
    add_plane_segments(lines, x, y, size,
                       {{-20, 12, 20, 5}, {-20, -20, 15, 18}, {-20, -5, 20, -12}});
}

void draw_lines_three_crossings_a(LineList& lines, int x, int y, double size) {
    // The last two lines meet near (8.7, -5.6). The first crosses them elsewhere, near (0.4, -1.7)
    // and (-6, -13), so there are three separate points.
    add_plane_segments(lines, x, y, size,
                       {{-10, -20, 10, 15}, {-20, 8, 20, -11}, {-20, -20, 20, 0}});
}

void draw_lines_three_crossings_b(LineList& lines, int x, int y, double size) {
    add_plane_segments(lines, x, y, size,
                       {{-10, 15, 10, -20}, {-20, 8, 20, -11}, {-20, -20, 20, 0}});
}

} // namespace kubolux
