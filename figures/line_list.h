// Figures as data: the ordered lines, dots, discs and number labels of a drawing, and the one
// painter that puts them on a canvas.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/toolkit.h"

#include <vector>

namespace kubolux {

class Font;

// Colours of the figures.
inline constexpr Rgb figure_black = rgb(0, 0, 0);
inline constexpr Rgb hidden_edge_colour = rgb(100, 100, 150);
inline constexpr Rgb back_half_colour = rgb(150, 150, 200);
inline constexpr Rgb angle_arc_colour = rgb(255, 100, 100);

// The font of the numbers on the die net and the wheel of fortune.
inline constexpr const char* label_font_description = "New Roman,points=20,bold";

// One thing to paint: a line with both end points, a single pixel, a filled circle of `value`
// pixels' radius around `from`, or a number (`value`, "%d") in black whose text has its top
// left at `from`.
struct Stroke {
    enum class Kind { line, dot, disc, label };
    Kind kind = Kind::line;
    Point from;
    Point to;
    Rgb colour = figure_black;
    int value = 0;
};

// The strokes of one or more figures in painting order: what is painted later covers what was
// painted before.
class LineList {
  public:
    void add_line(Point from, Point to, Rgb colour = figure_black) {
        strokes_.push_back({Stroke::Kind::line, from, to, colour, 0});
    }
    void add_dot(Point at, Rgb colour = figure_black) {
        strokes_.push_back({Stroke::Kind::dot, at, at, colour, 0});
    }
    void add_disc(Point centre, int radius, Rgb colour) {
        strokes_.push_back({Stroke::Kind::disc, centre, centre, colour, radius});
    }
    void add_label(Point top_left, int value) {
        strokes_.push_back({Stroke::Kind::label, top_left, top_left, figure_black, value});
    }

    const std::vector<Stroke>& strokes() const { return strokes_; }
    bool empty() const { return strokes_.empty(); }
    bool has_labels() const;
    void clear() { strokes_.clear(); }

  private:
    std::vector<Stroke> strokes_;
};

// Paints the strokes in order: lines one pixel wide without smoothing, both end points set;
// labels in label_font (left out when it is null).
void paint_lines(Canvas& canvas, const LineList& lines, const Font* label_font);
// Paints the strokes onto the toolkit's current drawing target; labels make the label font the
// toolkit's current font, as a label drawn by hand would. Without a target nothing is painted.
void draw_lines(Toolkit& toolkit, const LineList& lines);

} // namespace kubolux
