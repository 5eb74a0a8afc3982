// Helpers of the figure tests: what a line list holds, and where its strokes land on a canvas.
#pragma once

#include "figures/line_list.h"

#include <algorithm>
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

inline long long squared_length(Point a, Point b) {
    const long long dx = b.x - a.x;
    const long long dy = b.y - a.y;
    return dx * dx + dy * dy;
}

} // namespace kubolux::testing
