// The seam under Font: what measures and rasterises the glyphs of a chosen font. Qt's painter
// does it on the desktop (qt_font.cpp), stb_truetype from the font files where there is no Qt
// (stb_font.cpp); both follow the same rules, so text lands in the same places.
#pragma once

#include "toolkit/font.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kubolux {

class GlyphRasteriser {
  public:
    virtual ~GlyphRasteriser() = default;
    // The height of a line at the pixel size (the size of the em): the ascent and the descent,
    // each rounded up to whole pixels.
    virtual int line_height(int pixel_size) const = 0;
    // The glyph of a code point at the pixel size, its pen at a whole pixel: the advance
    // rounded to whole pixels, the mask cropped to its ink with its offsets from the pen and
    // from the top line (the ascent above the baseline). A code point that neither the font
    // nor its fallback has gives the font's own replacement glyph.
    virtual Glyph rasterise(char32_t code, int pixel_size) const = 0;
};

// Qt's painter, with the families of the choice as Qt's font matching finds them (in a build
// with Qt only).
std::unique_ptr<GlyphRasteriser> make_qt_glyph_rasteriser(const FontChoice& choice);
// stb_truetype over the files of the choice's family and fallback that find_font_file finds in
// the folders. Without a file of either family every glyph is empty and lines are one pixel
// size high, so that text takes room but nothing breaks.
std::unique_ptr<GlyphRasteriser>
make_stb_glyph_rasteriser(const FontChoice& choice,
                          const std::vector<std::filesystem::path>& font_folders);
// The build's rasteriser: Qt's with Qt, stb_truetype's without.
std::unique_ptr<GlyphRasteriser>
make_glyph_rasteriser(const FontChoice& choice,
                      const std::vector<std::filesystem::path>& font_folders);

// A glyph cropped to the non-zero pixels of a mask (`stride` bytes a row) whose top left pixel
// lies `left` pixels right of the pen and `top` pixels below the top line.
Glyph crop_glyph_to_ink(const std::uint8_t* mask, int width, int height, int stride, int left,
                        int top, int advance);

} // namespace kubolux
