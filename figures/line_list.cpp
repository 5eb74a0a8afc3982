// The painter of line lists: strokes into canvas memory through the canvas's own drawing, with
// the dashes of hidden edges; the bounds and backing of a drawing; its recording.
#include "figures/line_list.h"

#include "toolkit/font.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace kubolux {

namespace {

// One dash plus the gap after it, 8 pixels, which is the spacing used to estimate how many dashes
// fit a length.
constexpr double dash_period = dash_length + dash_gap;

// On the pixel grid dashes are counted in steps from pixel to pixel, whatever the direction, so
// that a dash and a gap look as long on a slanting line as on a level one.
double steps_between(Point a, Point b) {
    return std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The pixel nearest to the point a given fraction of the way along a line. Fractions 0 and 1 give
// the end points exactly, so a dashed line keeps both of its ends.
Point along(Point from, Point to, double fraction) {
    return {from.x + static_cast<int>(std::lround((to.x - from.x) * fraction)),
            from.y + static_cast<int>(std::lround((to.y - from.y) * fraction))};
}

// Each dash is drawn as a short line of its own. From (0, 0) to (20, 10) the length is 20 steps,
// and the first dash, 0 to 4.67, runs from (0, 0) to (5, 2).
void paint_dashed_line(Canvas& canvas, const Stroke& line) {
    const double length = steps_between(line.from, line.to);
    // A line of no length would divide by zero below, so it becomes a single pixel.
    if (length == 0) {
        canvas.set_pixel(line.from.x, line.from.y, line.colour);
        return;
    }
    for (const auto& [start, end] : dash_pieces(length)) {
        const Point a = along(line.from, line.to, start / length);
        const Point b = along(line.from, line.to, end / length);
        canvas.draw_line(a.x, a.y, b.x, b.y, line.colour);
    }
}

// Counts the characters of the decimal text, so a minus sign takes up room as well.
int digits_of(int value) { return static_cast<int>(std::to_string(value).size()); }

// The dashes of a length: as many as fit best at dash_length with gaps of dash_gap, stretched or
// shrunk alike so that the first begins and the last ends at an end.
struct Dashing {
    int count = 1;
    double dash = 0;

    // n dashes have n - 1 gaps between them, so the length plus one gap is divided by the period.
    // A length of 20 gives 23 / 8 = 2.875, rounded to 3 dashes of (20 - 6) / 3 = 4.67. The count
    // is at least 1, which keeps the division valid for a length of 0. The count must stay
    // declared before the dash, whose initialiser reads it.
    explicit Dashing(double length)
        : count(std::max(1, static_cast<int>(std::lround((length + dash_gap) / dash_period)))),
          dash((std::max(length, 0.0) - (count - 1) * dash_gap) / count) {}
};

// The recordings that live, the innermost first.
LineListRecording* innermost_recording = nullptr;

} // namespace

std::vector<std::pair<double, double>> dash_pieces(double length) {
    const Dashing dashing(length);
    std::vector<std::pair<double, double>> pieces;
    for (int k = 0; k < dashing.count; ++k) {
        const double start = k * (dashing.dash + dash_gap);
        pieces.emplace_back(start, start + dashing.dash);
    }
    return pieces;
}

bool on_a_dash(double at, double length) {
    const Dashing dashing(length);
    // The remainder is the distance from the start of the current dash, and a dash's end still
    // counts as on it. With a length of 20 the spacing is 7.67: at 5 the point is in a gap, at 8
    // it is 0.33 into the second dash.
    return std::fmod(at, dashing.dash + dash_gap) <= dashing.dash;
}

// Needs two passes, because the dash size depends on the whole length of a curve's dashed part,
// known only after its last dot. The result has one entry per stroke at the same index, which
// paint_lines relies on.
std::vector<bool> strokes_on_dashes(const LineList& lines) {
    // The way along the dashed part of each curve: first its length, then how far it has come.
    struct Walk {
        double length = 0;
        double done = 0;
        std::optional<Point> last;
        // The first dot is at distance 0; each later one adds its steps from the dashed dot before
        // it.
        double step(Point at) {
            if (last)
                done += steps_between(*last, at);
            last = at;
            return done;
        }
    };
    std::vector<Walk> walks;
    const auto walk_of = [&](const Stroke& dot) -> Walk& {
        const auto curve = static_cast<std::size_t>(dot.curve);
        if (walks.size() <= curve)
            walks.resize(curve + 1);
        return walks[curve];
    };
    const auto dashed_curve_dot = [](const Stroke& stroke) {
        return stroke.kind == Stroke::Kind::dot && stroke.dashed && stroke.curve > 0;
    };
    for (const Stroke& stroke : lines.strokes())
        if (dashed_curve_dot(stroke)) {
            Walk& curve = walk_of(stroke);
            curve.length = curve.step(stroke.from);
        }
    // The second pass walks the same dots from the start again, so the progress is cleared while
    // the length is kept.
    for (Walk& curve : walks) {
        curve.done = 0;
        curve.last.reset();
    }
    std::vector<bool> on;
    on.reserve(lines.strokes().size());
    for (const Stroke& stroke : lines.strokes()) {
        if (!dashed_curve_dot(stroke)) {
            on.push_back(true);
            continue;
        }
        Walk& curve = walk_of(stroke);
        on.push_back(on_a_dash(curve.step(stroke.from), curve.length));
    }
    return on;
}

bool LineList::has_labels() const {
    return std::any_of(strokes_.begin(), strokes_.end(),
                       [](const Stroke& stroke) { return stroke.kind == Stroke::Kind::label; });
}

std::optional<PixelBounds> LineList::bounds() const {
    // Stays empty until the first stroke sets it; starting from a zero rectangle would pull the
    // origin into the bounds.
    std::optional<PixelBounds> bounds;
    const auto take = [&](int left, int top, int right, int bottom) {
        if (!bounds) {
            bounds = PixelBounds{left, top, right, bottom};
            return;
        }
        bounds->left = std::min(bounds->left, left);
        bounds->top = std::min(bounds->top, top);
        bounds->right = std::max(bounds->right, right);
        bounds->bottom = std::max(bounds->bottom, bottom);
    };
    for (const Stroke& stroke : strokes_) {
        const Point a = stroke.from, b = stroke.to;
        switch (stroke.kind) {
        case Stroke::Kind::line:
        case Stroke::Kind::fill:
            take(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            break;
        case Stroke::Kind::dot:
            take(a.x, a.y, a.x, a.y);
            break;
        case Stroke::Kind::disc:
            take(a.x - stroke.value, a.y - stroke.value, a.x + stroke.value, a.y + stroke.value);
            break;
        case Stroke::Kind::label:
            // The corners are inclusive, hence the - 1: a two-digit label at x = 100 covers 100 to
            // 131.
            take(a.x, a.y, a.x + label_width * digits_of(stroke.value) - 1, a.y + label_height - 1);
            break;
        }
    }
    return bounds;
}

void LineList::put_backing_behind() {
    const std::optional<PixelBounds> covered = bounds();
    if (!covered)
        return;
    constexpr int m = figure_backing_margin;
    // The backing must be painted first, so a new list starts with it and the old strokes follow.
    // Strokes covering (50, 60) to (150, 100) get a fill from (38, 48) to (162, 112).
    LineList backed;
    backed.add_fill({covered->left - m, covered->top - m},
                    {covered->right + m, covered->bottom + m}, figure_backing_colour);
    backed.append(*this);
    *this = std::move(backed);
}

void LineList::append(const LineList& other) {
    // Works on a copy of each stroke, so the other list keeps its own curve numbers. With 2 curves
    // here, its curve 1 becomes 3; the count is raised only after the loop, so that all its
    // strokes shift equally.
    for (Stroke stroke : other.strokes_) {
        if (stroke.curve > 0)
            stroke.curve += curves_;
        strokes_.push_back(stroke);
    }
    curves_ += other.curves_;
}

void paint_lines(Canvas& canvas, const LineList& lines, const Font* label_font) {
    const std::vector<bool> on = strokes_on_dashes(lines);
    for (std::size_t k = 0; k < lines.strokes().size(); ++k) {
        const Stroke& stroke = lines.strokes()[k];
        switch (stroke.kind) {
        case Stroke::Kind::line:
            if (stroke.dashed)
                paint_dashed_line(canvas, stroke);
            else
                canvas.draw_line(stroke.from.x, stroke.from.y, stroke.to.x, stroke.to.y,
                                 stroke.colour);
            break;
        case Stroke::Kind::dot:
            if (on[k])
                canvas.set_pixel(stroke.from.x, stroke.from.y, stroke.colour);
            break;
        case Stroke::Kind::disc:
            canvas.fill_circle(stroke.from.x, stroke.from.y, stroke.value, stroke.colour);
            break;
        case Stroke::Kind::label:
            if (label_font != nullptr)
                canvas.draw_text(stroke.from.x, stroke.from.y, format_text("%d", stroke.value),
                                 *label_font, stroke.colour);
            break;
        case Stroke::Kind::fill:
            // Both corners belong to the fill, so its width and height are one more than the
            // differences.
            canvas.fill_rect(stroke.from.x, stroke.from.y, stroke.to.x - stroke.from.x + 1,
                             stroke.to.y - stroke.from.y + 1, stroke.colour);
            break;
        }
    }
}

LineListRecording::LineListRecording(const Toolkit& toolkit)
    : toolkit_(toolkit), outer_(innermost_recording) {
    // The list of recordings holds this object's address, which is why it can't be copied.
    innermost_recording = this;
}

LineListRecording::~LineListRecording() {
    // Recordings end in the reverse order of their beginnings, as scopes do.
    innermost_recording = outer_;
}

// Leaves an empty list behind, so the recording goes on and its curve numbers start from 1 again.
LineList LineListRecording::take() { return std::exchange(recorded_, LineList{}); }

void draw_lines(Toolkit& toolkit, const LineList& lines) {
    // Returns before the recording step too, so what was not painted is not recorded.
    if (toolkit.target() < 0)
        return;
    const Font* label_font = nullptr;
    // The font is selected only when there are labels. If that fails the labels are left
    // unpainted, but the recording still gets them.
    if (lines.has_labels() && toolkit.select_font(label_font_description))
        label_font = &toolkit.font();
    paint_lines(toolkit.canvas(toolkit.target()), lines, label_font);
    // Searches outwards, passing over recordings of other toolkits, and stops at the first match,
    // so an outer recording of the same toolkit gets no copy.
    for (LineListRecording* recording = innermost_recording; recording != nullptr;
         recording = recording->outer_)
        if (&recording->toolkit_ == &toolkit) {
            recording->recorded_.append(lines);
            return;
        }
}

} // namespace kubolux
