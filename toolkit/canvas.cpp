// Drawing into canvas memory: lines, rectangles, circles and glyph masks.
#include "toolkit/canvas.h"

#include "toolkit/font.h"

#include <algorithm>
#include <cstdlib>

namespace kubolux {

// Draws into one row-major block of pixels whose top byte is kept at 0xFF. Lines go pixel by pixel
// through set_pixel, while rectangles and glyphs are clipped first and then written straight into
// the rows; circles are stacks of one-pixel-high rectangles. Negative sizes count as 0, and the
// block is sized from the clamped members, so these must stay declared before pixels_.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), background_(background),
      pixels_(static_cast<std::size_t>(width_) * height_, 0xFF000000u | background) {}

void Canvas::draw_line(int x0, int y0, int x1, int y1, Rgb colour) {
    // Bresenham, all octants; pixels outside the canvas are dropped by set_pixel.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int step_x = x0 < x1 ? 1 : -1;
    const int step_y = y0 < y1 ? 1 : -1;
    // From (0,0) to (3,1) dx is 3, dy is -1 and the error starts at 2; the pixels are (0,0),
    // (1,0), (2,1) and (3,1).
    int error = dx + dy;
    for (;;) {
        set_pixel(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once before both tests, because the first changes error; when both hold, the step
        // is diagonal.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += step_x;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += step_y;
        }
    }
}

void Canvas::fill_rect(int x, int y, int width, int height, Rgb colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // Added as long long, so that a large x plus width does not overflow an int before it is cut
    // to the canvas.
    const int right = std::min(static_cast<long long>(x) + width, static_cast<long long>(width_));
    const int bottom =
        std::min(static_cast<long long>(y) + height, static_cast<long long>(height_));
    const std::uint32_t value = 0xFF000000u | colour;
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(row) * width_;
        // With x -5 and width 3, left is 0 and right is -2; the maximum turns that into an empty
        // range instead of a reversed one.
        std::fill(line + left, line + std::max(right, left), value);
    }
}

void Canvas::fill_circle(int cx, int cy, int radius, Rgb colour) {
    if (radius < 0)
        return;
    const long long r2 = static_cast<long long>(radius) * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        int half = 0;
        // Finds the widest half with half² + dy² <= radius². Radius 2 gives rows of 1, 3, 5, 3 and
        // 1 pixels.
        while (static_cast<long long>(half + 1) * (half + 1) + static_cast<long long>(dy) * dy <=
               r2)
            ++half;
        fill_rect(cx - half, cy + dy, 2 * half + 1, 1, colour);
    }
}

void Canvas::clear(Rgb colour) { std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u | colour); }

void Canvas::draw_text(int x, int y, std::string_view utf8, const Font& font, Rgb colour) {
    const int cr = red_of(colour), cg = green_of(colour), cb = blue_of(colour);
    int pen = x;
    for (std::size_t i = 0; i < utf8.size();) {
        // The loop has no increment of its own: this call must move i past the code point it
        // reads.
        const char32_t code = next_code_point(utf8, i);
        const Glyph& glyph = font.glyph(code);
        const int left = pen + glyph.left;
        const int top = y + glyph.top;
        // Moves on before any clipping, so a glyph outside the canvas still takes up its room in
        // the text.
        pen += glyph.advance;
        // The columns and rows of the mask that fall on the canvas.
        const int gx0 = std::max(0, -left), gx1 = std::min(glyph.width, width_ - left);
        // These are rows of the mask: with top at -3 and a height of 10, rows 3 to 9 are drawn,
        // the first on canvas row 0.
        const int gy0 = std::max(0, -top), gy1 = std::min(glyph.height, height_ - top);
        for (int gy = gy0; gy < gy1; ++gy) {
            const std::uint8_t* coverage =
                glyph.coverage.data() + static_cast<std::size_t>(gy) * glyph.width;
            std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(top + gy) * width_;
            for (int gx = gx0; gx < gx1; ++gx) {
                const int a = coverage[gx];
                if (a == 0)
                    continue;
                std::uint32_t& dst = line[left + gx];
                const auto blend = [a](int under, int over) {
                    // Adding 127 rounds to the nearest value: 10 over 0 with coverage 200 gives 8,
                    // not 7. Coverage 255 gives exactly the new colour.
                    return (under * (255 - a) + over * a + 127) / 255;
                };
                dst = 0xFF000000u | rgb(blend(red_of(dst), cr), blend(green_of(dst), cg),
                                        blend(blue_of(dst), cb));
            }
        }
    }
}

} // namespace kubolux
