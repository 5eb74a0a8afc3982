// Grids, cube blocks, the die net and the wheel of fortune as line lists, and the routines that
// draw their random sizes.
#include "figures/diagrams.h"

#include "figures/plane_figures.h"
#include "state/random_source.h"

#include <array>
#include <cmath>

namespace kubolux {

namespace {

// The four borders of the rectangle (x, y) to (x + w, y + h).
struct Border {
    Point top_left, top_right, bottom_left, bottom_right;
    Border(int x, int y, int w, int h)
        : top_left{x, y}, top_right{x + w, y}, bottom_left{x, y + h}, bottom_right{x + w, y + h} {}
};

// Top, left, right, bottom in that order.
void add_border(LineList& lines, const Border& border, Rgb colour) {
    lines.add_line(border.top_left, border.top_right, colour);
    lines.add_line(border.top_left, border.bottom_left, colour);
    lines.add_line(border.top_right, border.bottom_right, colour);
    lines.add_line(border.bottom_left, border.bottom_right, colour);
}

// Inner lines of a grid: verticals x + cell·i for i = 1..width over the whole height, then
// horizontals y + cell·i for i = 1..height over the whole width.
void add_grid_lines(LineList& lines, int x, int y, int cell, int width, int height, Rgb colour) {
    for (int i = 1; i <= width; ++i)
        lines.add_line({x + cell * i, y}, {x + cell * i, y + cell * height}, colour);
    for (int i = 1; i <= height; ++i)
        lines.add_line({x, y + cell * i}, {x + cell * width, y + cell * i}, colour);
}

// The wheel's layouts: the steps at which a sector border is drawn, and the labels placed at a
// border, each at an offset from the border's rim point. A label names the sector that ends at
// its border (clockwise); the label 6 of layouts 7 to 10 sits at the first border and names the
// last sector, the one that wraps past the start.
struct WheelLabel {
    int step;
    int value;
    int dx, dy;
};

struct WheelLayout {
    std::array<int, 6> border_steps;
    std::array<WheelLabel, 6> labels;
    int label_count;
};

constexpr std::array<WheelLayout, wheel_layout_count> wheel_layouts = {{
    {{1, 161, 252, 378, 504, 630},
     {{{161, 1, 30, -70},
       {252, 2, 40, -10},
       {378, 3, 10, 25},
       {504, 4, -50, 20},
       {630, 5, -50, -50}}},
     5},
    {{1, 126, 287, 378, 504, 630},
     {{{126, 1, 10, -70},
       {287, 2, 50, -10},
       {378, 3, 10, 25},
       {504, 4, -50, 20},
       {630, 5, -50, -50}}},
     5},
    {{1, 126, 252, 423, 504, 630},
     {{{126, 1, 10, -70},
       {252, 2, 50, -10},
       {423, 3, -10, 50},
       {504, 4, -40, 30},
       {630, 5, -50, -50}}},
     5},
    {{1, 126, 252, 378, 544, 630},
     {{{126, 1, 10, -70},
       {252, 2, 50, -10},
       {378, 3, 0, 45},
       {544, 4, -70, 0},
       {630, 5, -40, -40}}},
     5},
    {{1, 126, 252, 378, 459, 630},
     {{{126, 1, 10, -70},
       {252, 2, 50, -10},
       {378, 3, 0, 45},
       {459, 4, -35, 20},
       {630, 5, -60, -50}}},
     5},
    {{1, 100, 252, 378, 459, 630},
     {{{100, 1, 10, -70},
       {252, 2, 50, -10},
       {378, 3, 0, 45},
       {459, 4, -35, 20},
       {630, 5, -60, -50}}},
     5},
    {{1, 80, 160, 300, 360, 550},
     {{{80, 1, -10, -55},
       {80, 6, -10, -100},
       {160, 2, 20, -40},
       {300, 3, 30, 15},
       {360, 4, 0, 15},
       {550, 5, -70, 0}}},
     6},
    {{1, 40, 220, 330, 440, 550},
     {{{40, 1, -15, -35},
       {40, 6, -30, -80},
       {220, 2, 50, -40},
       {330, 3, 30, 15},
       {440, 4, -30, 30},
       {550, 5, -60, 0}}},
     6},
    {{1, 40, 160, 330, 440, 550},
     {{{40, 1, -15, -35},
       {40, 6, -30, -80},
       {160, 2, 30, -60},
       {330, 3, 35, 25},
       {440, 4, -30, 30},
       {550, 5, -60, 0}}},
     6},
    {{1, 40, 160, 240, 280, 400},
     {{{40, 1, -15, -35},
       {40, 6, -60, -90},
       {160, 2, 30, -60},
       {240, 3, 35, -25},
       {280, 4, 10, -5},
       {400, 5, -10, 30}}},
     6},
}};

constexpr double wheel_pi = 3.141593;
constexpr double wheel_step = 0.01;

// Degrees to the wheel's radians: angle 0 at the rightmost point.
double wheel_radians(double degrees) { return degrees * 2.0 * wheel_pi / 360.0 + wheel_pi / 2.0; }

// Rim points are truncated toward zero. A point that lies on a whole pixel but for the rounding
// of π and of the sine (the rightmost point: 90.99999999999999 for a radius of 91) keeps that
// pixel.
int truncate_rim_coordinate(double value) { return static_cast<int>(value + 1e-6); }

// A point of the rim: its pixel, and where it lies exactly, taken half a pixel back so that the
// pixel is its nearest one, as for the other curves.
struct RimPoint {
    Point pixel;
    double exact_x, exact_y;
};

RimPoint wheel_rim_point(int x, int y, int radius, double a) {
    const double rim_x = x + radius * std::sin(a);
    const double rim_y = y - radius * std::cos(a);
    return {
        {truncate_rim_coordinate(rim_x), truncate_rim_coordinate(rim_y)}, rim_x - 0.5, rim_y - 0.5};
}

// One rim, a curve: its first point a dot, then a chain of lines from point to point.
class RimChain {
  public:
    explicit RimChain(LineList& lines) : lines_(lines), curve_(lines.new_curve()) {}
    Point add(const RimPoint& point) {
        if (started_)
            lines_.add_curve_line(curve_, previous_, point.pixel, point.exact_x, point.exact_y);
        else
            lines_.add_curve_dot(curve_, point.pixel, point.exact_x, point.exact_y, figure_black);
        previous_ = point.pixel;
        started_ = true;
        return point.pixel;
    }

  private:
    LineList& lines_;
    int curve_;
    Point previous_{};
    bool started_ = false;
};

bool is_border_step(const WheelLayout& layout, int step) {
    for (const int border : layout.border_steps)
        if (border == step)
            return true;
    return false;
}

} // namespace

void draw_number_label(LineList& lines, int x, int y, int value) { lines.add_label({x, y}, value); }

void draw_cube_net(LineList& lines, int x, int y, int side) {
    for (int i = 0; i <= 3; ++i)
        draw_square(lines, x + i * side, y, side);
    draw_square(lines, x + side, y + side, side);
    draw_square(lines, x + side, y - side, side);
}

Point cube_net_face_corner(int x, int y, int side, int face) {
    switch (face) {
    case 5:
        return {x + side, y + side};
    case 6:
        return {x + side, y - side};
    default:
        return {x + (face - 1) * side, y};
    }
}

void draw_square_grid(LineList& lines, int x, int y, int cell, int width, int height) {
    add_grid_lines(lines, x, y, cell, width, height, grid_blue);
    add_border(lines, Border(x, y, cell * width, cell * height), figure_black);
}

void draw_grid_triangle(LineList& lines, int x, int y, int cell, int width, int height,
                        int orientation) {
    const Border border(x, y, cell * width, cell * height);
    add_grid_lines(lines, x, y, cell, width, height, grid_light_blue);
    add_border(lines, border, grid_light_blue);
    switch (orientation) {
    case 0:
        lines.add_line(border.top_left, border.top_right);
        lines.add_line(border.top_left, border.bottom_left);
        lines.add_line(border.top_right, border.bottom_left);
        return;
    case 1:
        lines.add_line(border.top_left, border.bottom_left);
        lines.add_line(border.bottom_left, border.bottom_right);
        lines.add_line(border.bottom_right, border.top_left);
        return;
    case 2:
        lines.add_line(border.bottom_left, border.top_right);
        lines.add_line(border.bottom_left, border.bottom_right);
        lines.add_line(border.top_right, border.bottom_right);
        return;
    default:
        return;
    }
}

void draw_cube_block(LineList& lines, int x, int y, int cell, int width, int height, int depth) {
    const int s = cell;
    // The front face's grid.
    for (int i = 1; i <= width; ++i)
        lines.add_line({x + s * i, y}, {x + s * i, y + s * height});
    for (int i = 1; i <= height; ++i)
        lines.add_line({x, y + s * i}, {x + s * width, y + s * i});
    // Half of the depth, in pixels: a depth of d cubes moves a point by (+shift, -shift).
    const auto shift = [s](int cubes) { return static_cast<int>(s * cubes * 0.5); };
    const int back = shift(depth);
    // The edges receding from the front's top, then the top's layers.
    for (int i = 0; i <= width; ++i)
        lines.add_line({x + s * i, y}, {x + static_cast<int>(s * i + s * depth * 0.5), y - back});
    for (int i = 0; i <= depth; ++i) {
        const int o = shift(i);
        lines.add_line({x + o, y - o}, {x + o + s * width, y - o});
    }
    // The right side: its verticals, then the edges receding from the front's right.
    for (int i = 1; i <= depth; ++i) {
        const int t = shift(i);
        lines.add_line({x + t + s * width, y - t}, {x + t + s * width, y + s * height - t});
    }
    for (int i = 1; i <= height; ++i)
        lines.add_line({x + s * width, y + s * i}, {x + s * width + back, y + s * i - back});
    add_border(lines, Border(x, y, s * width, s * height), figure_black);
}

void draw_wheel_of_fortune(LineList& lines, int x, int y, int radius, double start_angle,
                           double end_angle, int layout) {
    const int r = radius;
    // The pointer: five red lines whose tip is 3 pixels above the rim.
    lines.add_line({x, y - r - 3}, {x, y - r - 25}, wheel_red);
    for (int side = 1; side <= 2; ++side) {
        lines.add_line({x - side, y - r - 3 - side}, {x - side, y - r - 25}, wheel_red);
        lines.add_line({x + side, y - r - 3 - side}, {x + side, y - r - 25}, wheel_red);
    }
    const double first = wheel_radians(start_angle);
    const double last = wheel_radians(end_angle) + wheel_step;

    // The outer rim, one pixel outside the sectors.
    RimChain outer(lines);
    for (double a = first; a <= last; a += wheel_step)
        outer.add(wheel_rim_point(x, y, r + 1, a));
    if (layout < 1 || layout > wheel_layout_count)
        return;

    // The inner rim with the sector borders and their labels at the border steps.
    const WheelLayout& wheel = wheel_layouts[static_cast<std::size_t>(layout - 1)];
    RimChain inner(lines);
    int step = 1;
    for (double a = first; a <= last; a += wheel_step, ++step) {
        const Point point = inner.add(wheel_rim_point(x, y, r, a));
        if (!is_border_step(wheel, step))
            continue;
        lines.add_line(point, {x, y}, wheel_red);
        for (int k = 0; k < wheel.label_count; ++k) {
            const WheelLabel& label = wheel.labels[static_cast<std::size_t>(k)];
            if (label.step == step)
                draw_number_label(lines, point.x + label.dx, point.y + label.dy, label.value);
        }
    }
}

namespace {

// On its backing, so that the faded picture behind does not mingle with the lines to count.
DrawnSizes on_backing(LineList& lines, DrawnSizes sizes) {
    lines.put_backing_behind();
    return sizes;
}

} // namespace

DrawnSizes draw_square_grid(RandomSource& random, LineList& lines, int x, int y, int cell) {
    const int width = random.r(9) + 1;
    const int height = random.r(9) + 1;
    draw_square_grid(lines, x, y, cell, width, height);
    return on_backing(lines, {width, height, 0});
}

DrawnSizes draw_grid_triangle_square(RandomSource& random, LineList& lines, int x, int y,
                                     int cell) {
    const int half_side = random.r(4) + 1;
    const int orientation = random.r(3);
    draw_grid_triangle(lines, x, y, cell, 2 * half_side, 2 * half_side, orientation);
    return on_backing(lines, {2 * half_side, 2 * half_side, orientation});
}

DrawnSizes draw_grid_triangle_rectangle(RandomSource& random, LineList& lines, int x, int y,
                                        int cell) {
    const int width = 2 * (random.r(4) + 1);
    const int height = random.r(8) + 2;
    const int orientation = random.r(3);
    draw_grid_triangle(lines, x, y, cell, width, height, orientation);
    return on_backing(lines, {width, height, orientation});
}

DrawnSizes draw_cube_block(RandomSource& random, LineList& lines, int x, int y, int cell) {
    const int width = random.r(5) + 2;
    const int height = random.r(5) + 2;
    const int depth = random.r(3) + 1;
    draw_cube_block(lines, x, y, cell, width, height, depth);
    return on_backing(lines, {width, height, depth});
}

} // namespace kubolux
