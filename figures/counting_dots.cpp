// The counting dots as discs of a line list.
#include "figures/counting_dots.h"

namespace kubolux {

namespace {

constexpr Rgb first_colour = rgb(0, 0, 255);
constexpr Rgb continued_colour = rgb(0, 255, 255);
constexpr Rgb second_row_colour = rgb(255, 100, 0);
constexpr int radius = 10;
constexpr int pitch = 30;
constexpr int first_row_y = 100;
constexpr int second_row_y = 150;

// Dot i (from 1) of a row, with the row's first dot `shift` pixels to the right.
Point dot_at(int i, int y, int shift = 0) { return {pitch * i + 20 + shift, y}; }

} // namespace

void draw_counting_dots(LineList& lines, int first, int added, DotLayout layout) {
    if (layout != DotLayout::continued_row && layout != DotLayout::second_row)
        return;
    for (int i = 1; i <= first; ++i)
        lines.add_disc(dot_at(i, first_row_y), radius, first_colour);
    if (layout == DotLayout::continued_row) {
        for (int i = first + 1; i <= first + added; ++i)
            lines.add_disc(dot_at(i, first_row_y, pitch), radius, continued_colour);
    } else {
        for (int i = 1; i <= added; ++i)
            lines.add_disc(dot_at(i, second_row_y), radius, second_row_colour);
    }
}

} // namespace kubolux
