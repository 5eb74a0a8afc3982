// An in-memory drawing surface of 32-bit pixels (0xFFRRGGBB) and the shared drawing routines that
// both toolkit backends use; the Qt backend shows the same memory without copying it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kubolux {

// A colour packed as 0xRRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int red, int green, int blue) {
    return (static_cast<Rgb>(red & 0xFF) << 16) | (static_cast<Rgb>(green & 0xFF) << 8) |
           static_cast<Rgb>(blue & 0xFF);
}
constexpr int red_of(Rgb colour) { return static_cast<int>((colour >> 16) & 0xFF); }
constexpr int green_of(Rgb colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int blue_of(Rgb colour) { return static_cast<int>(colour & 0xFF); }

class Font;

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb background() const { return background_; }

    // Pixels outside the canvas are ignored on writing and read as the background.
    void set_pixel(int x, int y, Rgb colour) {
        if (contains(x, y))
            pixels_[static_cast<std::size_t>(y) * width_ + x] = 0xFF000000u | colour;
    }
    Rgb pixel(int x, int y) const {
        return contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu
                              : background_;
    }
    bool contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }

    // Both end points are drawn.
    void draw_line(int x0, int y0, int x1, int y1, Rgb colour);
    // The rectangle from (x, y) of width × height pixels, clipped to the canvas.
    void fill_rect(int x, int y, int width, int height, Rgb colour);
    void fill_circle(int cx, int cy, int radius, Rgb colour);
    void clear(Rgb colour);
    // Text with its top left at (x, y); UTF-8, blended by the glyphs' coverage.
    void draw_text(int x, int y, std::string_view utf8, const Font& font, Rgb colour);

    // Row-major 0xFFRRGGBB memory, width() pixels a row.
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* data() { return pixels_.data(); }

  private:
    int width_ = 0;
    int height_ = 0;
    Rgb background_ = 0xFFFFFF;
    std::vector<std::uint32_t> pixels_;
};

} // namespace kubolux
