// Glyph masks rasterised with stb_truetype from the Liberation and DejaVu font files, measured
// as Qt measures them through FreeType: the font's ascent, descent and advances scaled in
// FreeType's fixed point, then rounded to whole pixels.
#include "toolkit/font_rasteriser.h"

#include "toolkit/files.h"

#include <stb/stb_truetype.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kubolux {

namespace {

// Font files are a few hundred kilobytes; a larger file is not read.
constexpr std::size_t largest_font_file = 32u << 20;

// FreeType's 16.16 fixed-point division and multiplication, both rounding to the nearest.
std::int64_t divide_fixed(std::int64_t a, std::int64_t b) { return (a * 65536 + b / 2) / b; }
std::int64_t multiply_fixed(std::int64_t a, std::int64_t b) {
    const std::int64_t product = (a < 0 ? -a : a) * b;
    const std::int64_t rounded = (product + 0x8000) >> 16;
    return a < 0 ? -rounded : rounded;
}
// A length in 1/64 pixels to whole pixels, halves rounded up, as Qt rounds.
int round_26_6(std::int64_t value) { return static_cast<int>((value + 32) >> 6); }

// One font file, its bytes kept for stb_truetype, which reads them in place.
struct Face {
    std::string bytes;
    stbtt_fontinfo info{};
    int units_per_em = 0;
    int ascender = 0;  // font units above the baseline
    int descender = 0; // font units below it, negative

    // The scale of font units to 1/64 pixels at the pixel size, in 16.16 fixed point.
    std::int64_t scale_26_6(int pixel_size) const {
        return divide_fixed(static_cast<std::int64_t>(pixel_size) * 64, units_per_em);
    }
    int ascent(int pixel_size) const {
        return round_26_6(multiply_fixed(ascender, scale_26_6(pixel_size)));
    }
    int descent(int pixel_size) const {
        return round_26_6(multiply_fixed(-descender, scale_26_6(pixel_size)));
    }
    int advance(int glyph, int pixel_size) const {
        int advance_width = 0, left_side_bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance_width, &left_side_bearing);
        return round_26_6(multiply_fixed(advance_width, scale_26_6(pixel_size)));
    }
};

// The face of a font file; null where there is no file or stb_truetype refuses it.
std::unique_ptr<Face> load_face(const std::filesystem::path& path) {
    if (path.empty())
        return nullptr;
    std::optional<InputFile> file = InputFile::open(path);
    if (!file || file->size() > largest_font_file)
        return nullptr;
    std::optional<std::string> bytes = file->read(largest_font_file);
    if (!bytes)
        return nullptr;
    auto face = std::make_unique<Face>();
    face->bytes = std::move(*bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset))
        return nullptr;
    // The em's size in font units, from the 'head' table.
    const auto head = static_cast<std::size_t>(face->info.head);
    if (head + 20 > face->bytes.size())
        return nullptr;
    face->units_per_em = (data[head + 18] << 8) | data[head + 19];
    if (face->units_per_em < 16)
        return nullptr;
    int line_gap = 0;
    stbtt_GetFontVMetrics(&face->info, &face->ascender, &face->descender, &line_gap);
    return face;
}

class StbGlyphRasteriser : public GlyphRasteriser {
  public:
    StbGlyphRasteriser(const FontChoice& choice, const std::vector<std::filesystem::path>& folders)
        : face_(load_face(find_font_file(choice.family, choice.bold, folders))),
          fallback_(load_face(find_font_file(choice.fallback, choice.bold, folders))) {
        if (!face_)
            face_ = std::move(fallback_);
    }

    int line_height(int pixel_size) const override {
        if (!face_)
            return pixel_size;
        return face_->ascent(pixel_size) + face_->descent(pixel_size);
    }

    Glyph rasterise(char32_t code, int pixel_size) const override {
        if (!face_)
            return {};
        // A character the font lacks comes from the fallback, on the font's own baseline.
        const Face* face = face_.get();
        int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(code));
        if (glyph == 0 && fallback_) {
            const int fallback_glyph =
                stbtt_FindGlyphIndex(&fallback_->info, static_cast<int>(code));
            if (fallback_glyph != 0) {
                face = fallback_.get();
                glyph = fallback_glyph;
            }
        }
        const int advance = face->advance(glyph, pixel_size);
        const float scale =
            stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixel_size));
        // The box is given from the pen on the baseline, its top negative above it.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int width = x1 - x0, height = y1 - y0;
        if (width <= 0 || height <= 0)
            return crop_glyph_to_ink(nullptr, 0, 0, 0, 0, 0, advance);
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
        stbtt_MakeGlyphBitmap(&face->info, mask.data(), width, height, width, scale, scale, glyph);
        return crop_glyph_to_ink(mask.data(), width, height, width, x0,
                                 face_->ascent(pixel_size) + y0, advance);
    }

  private:
    std::unique_ptr<Face> face_;
    std::unique_ptr<Face> fallback_;
};

} // namespace

std::unique_ptr<GlyphRasteriser>
make_stb_glyph_rasteriser(const FontChoice& choice,
                          const std::vector<std::filesystem::path>& font_folders) {
    return std::make_unique<StbGlyphRasteriser>(choice, font_folders);
}

} // namespace kubolux
