// Helpers of the figure tests: what a line list holds, and where its strokes land on a canvas.
#pragma once

#include "figures/line_list.h"
#include "toolkit/font.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace kubolux::testing {

inline std::vector<Stroke> strokes_of(const LineList& lines, Stroke::Kind kind) {
    std::vector<Stroke> result;
    for (const Stroke& stroke : lines.strokes())
        if (stroke.kind == kind)
            result.push_back(stroke);
    return result;
}

inline std::vector<Stroke> lines_of(const LineList& lines) {
    return strokes_of(lines, Stroke::Kind::line);
}

// The distinct end points of the straight lines: the vertices of a wire frame.
inline std::set<std::pair<int, int>> end_points(const LineList& lines) {
    std::set<std::pair<int, int>> points;
    for (const Stroke& line : lines_of(lines)) {
        points.insert({line.from.x, line.from.y});
        points.insert({line.to.x, line.to.y});
    }
    return points;
}

// The pixels a line sets, found by drawing it alone.
inline std::vector<Point> pixels_of_line(Point from, Point to) {
    const int left = std::min(from.x, to.x);
    const int top = std::min(from.y, to.y);
    Canvas scratch(std::abs(to.x - from.x) + 1, std::abs(to.y - from.y) + 1, 0xFFFFFF);
    scratch.draw_line(from.x - left, from.y - top, to.x - left, to.y - top, 0);
    std::vector<Point> pixels;
    for (int y = 0; y < scratch.height(); ++y)
        for (int x = 0; x < scratch.width(); ++x)
            if (scratch.pixel(x, y) == 0)
                pixels.push_back({x + left, y + top});
    return pixels;
}

// The pixels one stroke paints, found by painting it alone (a dashed line: its dashes).
inline std::vector<Point> pixels_painted(const Stroke& stroke) {
    constexpr int size = 1000;
    Canvas scratch(size, size, 0xFFFFFF);
    LineList alone;
    if (stroke.dashed)
        alone.add_dashed_line(stroke.from, stroke.to, 0);
    else
        alone.add_line(stroke.from, stroke.to, 0);
    paint_lines(scratch, alone, nullptr);
    std::vector<Point> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (scratch.pixel(x, y) == 0)
                pixels.push_back({x, y});
    return pixels;
}

inline long long squared_length(Point a, Point b) {
    const long long dx = b.x - a.x;
    const long long dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// The ink of a label: the pixels its text paints, found by painting it alone.
inline std::vector<Point> label_ink(const Stroke& label, const Font& font) {
    constexpr int margin = 20;
    constexpr Rgb white = 0xFFFFFF;
    Canvas canvas(100, 100, white);
    canvas.draw_text(margin, margin, format_text("%d", label.value), font, 0);
    std::vector<Point> ink;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != white)
                ink.push_back({label.from.x + x - margin, label.from.y + y - margin});
    return ink;
}

inline constexpr double two_pi = 6.283185307179586;

// The sectors of a wheel of fortune around (x, y), from its red borders to the centre.
struct WheelSectors {
    int x = 0, y = 0;
    std::vector<double> borders; // clockwise angles from the rightmost point, ascending

    // The clockwise angle of a point from the rightmost point of the wheel, 0 .. 2π.
    double angle_of(double px, double py) const {
        const double angle = std::atan2(py - y, px - x);
        return angle < 0 ? angle + two_pi : angle;
    }
    // Sector k lies between borders k − 1 and k; sector 0 wraps past the start.
    int sector_of(double angle) const {
        for (std::size_t k = 1; k < borders.size(); ++k)
            if (angle > borders[k - 1] && angle < borders[k])
                return static_cast<int>(k);
        return 0;
    }
    double size(int k) const {
        return k == 0 ? two_pi - borders.back() + borders.front()
                      : borders[static_cast<std::size_t>(k)] -
                            borders[static_cast<std::size_t>(k - 1)];
    }
    int count() const { return static_cast<int>(borders.size()); }
};

inline WheelSectors wheel_sectors(const LineList& lines, int x, int y, Rgb border_colour) {
    WheelSectors wheel{x, y, {}};
    for (const Stroke& line : strokes_of(lines, Stroke::Kind::line))
        if (line.colour == border_colour && line.to.x == x && line.to.y == y)
            wheel.borders.push_back(wheel.angle_of(line.from.x, line.from.y));
    // A last border past the full turn coincides with the first one.
    if (wheel.borders.size() >= 2 && wheel.borders.back() < wheel.borders[wheel.borders.size() - 2])
        wheel.borders.back() += two_pi;
    if (!wheel.borders.empty() && wheel.borders.back() > two_pi - 0.02)
        wheel.borders.pop_back();
    return wheel;
}

// The value of the label whose ink lies in the largest sector; 0 for none.
inline int largest_sector_label(const LineList& lines, const WheelSectors& wheel,
                                const Font& font) {
    int largest_label = 0;
    double largest_size = 0;
    for (const Stroke& label : strokes_of(lines, Stroke::Kind::label)) {
        const std::vector<Point> ink = label_ink(label, font);
        if (ink.empty())
            continue;
        const double size = wheel.size(wheel.sector_of(wheel.angle_of(ink[0].x, ink[0].y)));
        if (size > largest_size) {
            largest_size = size;
            largest_label = label.value;
        }
    }
    return largest_label;
}

} // namespace kubolux::testing
