// Figures as data: the ordered lines, dots, discs, number labels and filled backings of a
// drawing, the one painter that puts them on a canvas, and a recording of what was painted, for
// printing the same drawing as vectors.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/toolkit.h"

#include <optional>
#include <utility>
#include <vector>

namespace kubolux {

class Font;

// Colours of the figures.
inline constexpr Rgb figure_black = rgb(0, 0, 0);
inline constexpr Rgb hidden_edge_colour = rgb(100, 100, 150);
inline constexpr Rgb back_half_colour = rgb(150, 150, 200);
inline constexpr Rgb angle_arc_colour = rgb(255, 100, 100);
// The plain backing under a figure that a task draws over the faded picture.
inline constexpr Rgb figure_backing_colour = rgb(255, 255, 255);
inline constexpr int figure_backing_margin = 12;

// The font of the numbers on the die net and the wheel of fortune, and the room a label of one
// digit takes in it from its top left.
inline constexpr const char* label_font_description = "New Roman,points=20,bold";
inline constexpr int label_width = 16;
inline constexpr int label_height = 31;

// Hidden edges are dashed: as many dashes of about dash_length pixels as fit with gaps of
// dash_gap, all stretched or shrunk alike so that a line or curve begins and ends with a dash (3
// to 7 pixels long; a line of up to 8 pixels is one dash). On a canvas a length is counted in
// steps from pixel to pixel.
inline constexpr double dash_length = 5;
inline constexpr double dash_gap = 3;
// The dashes of a dashed line or curve `length` pixels long: [start, end] distances along it,
// in order.
std::vector<std::pair<double, double>> dash_pieces(double length);
// Whether the point `at` pixels along a dashed line or curve of `length` pixels lies on a dash.
bool on_a_dash(double at, double length);

// One thing to paint: a line with both end points, a single pixel, a filled circle of `value`
// pixels' radius around `from`, a number (`value`, "%d") in black whose text has its top left
// at `from`, or a filled rectangle from `from` to `to` (both corners included).
struct Stroke {
    enum class Kind { line, dot, disc, label, fill };
    Kind kind = Kind::line;
    Point from;
    Point to;
    Rgb colour = figure_black;
    int value = 0;
    // A hidden line, or a dot of the hidden part of a curve: painted dashed.
    bool dashed = false;
    // The curve (1, 2, ... within its list) that the dots or the chain of short lines of a curve
    // show, in order along it; 0 for a stroke of its own. A curve's dashes run along its dashed
    // dots, and a vector painter draws the curve as one line through its exact points, of which
    // `to` is the nearest pixel.
    int curve = 0;
    double exact_x = 0;
    double exact_y = 0;
};

// The smallest rectangle of pixels that holds a drawing, both corners included.
struct PixelBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The strokes of one or more figures in painting order: what is painted later covers what was
// painted before.
class LineList {
  public:
    void add_line(Point from, Point to, Rgb colour = figure_black) {
        strokes_.push_back({Stroke::Kind::line, from, to, colour, 0});
    }
    void add_dashed_line(Point from, Point to, Rgb colour) {
        strokes_.push_back({Stroke::Kind::line, from, to, colour, 0, true});
    }
    // A new curve, whose dots follow with add_curve_dot: each the pixel of a point of the curve
    // at (exact_x, exact_y).
    int new_curve() { return ++curves_; }
    void add_curve_dot(int curve, Point pixel, double exact_x, double exact_y, Rgb colour,
                       bool dashed = false) {
        strokes_.push_back(
            {Stroke::Kind::dot, pixel, pixel, colour, 0, dashed, curve, exact_x, exact_y});
    }
    // A curve drawn as a chain of lines: the line on from the pixel of its last point to the
    // pixel of its next point, at (exact_x, exact_y).
    void add_curve_line(int curve, Point from, Point to, double exact_x, double exact_y,
                        Rgb colour = figure_black) {
        strokes_.push_back(
            {Stroke::Kind::line, from, to, colour, 0, false, curve, exact_x, exact_y});
    }
    void add_disc(Point centre, int radius, Rgb colour) {
        strokes_.push_back({Stroke::Kind::disc, centre, centre, colour, radius});
    }
    void add_label(Point top_left, int value) {
        strokes_.push_back({Stroke::Kind::label, top_left, top_left, figure_black, value});
    }
    void add_fill(Point top_left, Point bottom_right, Rgb colour) {
        strokes_.push_back({Stroke::Kind::fill, top_left, bottom_right, colour, 0});
    }
    // A plain backing of figure_backing_colour under everything the list holds so far, reaching
    // figure_backing_margin pixels beyond it, so that nothing behind the drawing shows through.
    // An empty list stays empty.
    void put_backing_behind();
    // Appends the strokes of another list after these; its curves get numbers of their own.
    void append(const LineList& other);

    const std::vector<Stroke>& strokes() const { return strokes_; }
    bool empty() const { return strokes_.empty(); }
    bool has_labels() const;
    // What the strokes cover (a label as label_width × label_height from its top left); nothing
    // for an empty list.
    std::optional<PixelBounds> bounds() const;
    void clear() {
        strokes_.clear();
        curves_ = 0;
    }

  private:
    std::vector<Stroke> strokes_;
    int curves_ = 0;
};

// For every stroke of the list whether a painter puts it down: false only for a dot of a curve's
// dashed part that falls in a gap between its dashes (counted in steps from pixel to pixel).
std::vector<bool> strokes_on_dashes(const LineList& lines);
// Paints the strokes in order: lines one pixel wide without smoothing, both end points set,
// dashed ones in their dashes; the dots of a curve's dashed part on its dashes only; labels in
// label_font (left out when it is null).
void paint_lines(Canvas& canvas, const LineList& lines, const Font* label_font);
// Paints the strokes onto the toolkit's current drawing target; labels make the label font the
// toolkit's current font, as a label drawn by hand would. Without a target nothing is painted.
// A recording of the toolkit keeps a copy.
void draw_lines(Toolkit& toolkit, const LineList& lines);

// While it lives, keeps a copy of every line list that draw_lines paints onto the toolkit, one
// after another in painting order, so that a drawing made for the screen can be printed as
// vectors. Recordings nest: the innermost one of a toolkit keeps the copies.
class LineListRecording {
  public:
    explicit LineListRecording(const Toolkit& toolkit);
    ~LineListRecording();
    LineListRecording(const LineListRecording&) = delete;
    LineListRecording& operator=(const LineListRecording&) = delete;

    // What was painted since the recording began or was last taken, as one list.
    LineList take();

  private:
    friend void draw_lines(Toolkit& toolkit, const LineList& lines);
    const Toolkit& toolkit_;
    LineListRecording* outer_;
    LineList recorded_;
};

} // namespace kubolux
