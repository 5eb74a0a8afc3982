// TEMPORARY stand-in of the browser build for toolkit/font.cpp and toolkit/picture_file.cpp,
// until the fonts and pictures have their decoders without Qt: glyphs through stb_truetype from
// the fonts the page's data package holds, pictures through stb_image.
#include "toolkit/font.h"
#include "toolkit/picture_file.h"

#include "toolkit/canvas.h"
#include "toolkit/files.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <string>

namespace kubolux {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 0x7F are where char is signed.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}


// In each pair the first name becomes the family and the second the fallback, so the order counts.
constexpr const char* sans[] = {"Liberation Sans", "DejaVu Sans"};
constexpr const char* mono[] = {"Liberation Mono", "DejaVu Sans Mono"};
constexpr const char* serif[] = {"Liberation Serif", "DejaVu Serif"};

// The reference to an array of exactly two lets a list of another length fail to compile. A
// line_height of 0 leaves the size to pixel_size, which the caller then has to set.
FontChoice named_size(const char* const (&families)[2], int line_height) {
    FontChoice choice;
    choice.family = families[0];
    choice.fallback = families[1];
    choice.line_height = line_height;
    return choice;
}

// Files reads by name below a folder, so the path is split into its parent and its last part.
std::optional<std::string> read_file(const std::filesystem::path& path, std::size_t limit) {
    return Files(path.parent_path()).read_first_bytes(path.filename().string(), limit);
}

// The comparisons are exact, so they must match the first names of the tables above; every other
// family gets the sans file.
std::string font_file(const FontChoice& choice) {
    const std::string folder = "/usr/share/fonts/truetype/liberation2/";
    const std::string style = choice.bold ? "-Bold.ttf" : "-Regular.ttf";
    if (choice.family == "Liberation Mono")
        return folder + "LiberationMono" + style;
    if (choice.family == "Liberation Serif")
        return folder + "LiberationSerif" + style;
    return folder + "LiberationSans" + style;
}

} // namespace

// Names match in either case, since only the lower-cased key is compared. An empty family in the
// result means the name is unknown, which FontLibrary::find turns into a null pointer.
FontChoice choose_font(std::string_view name) {
    const std::string key = lower(name);
    // Lines of 14 rather than 15 pixels give Liberation Mono cells of 7 pixels: the status
    // panel's texts (" 2 +" in its 40 pixels, the time-over text in 196) stay whole.
    if (key == "9x15")
        return named_size(mono, 14);
    if (key == "12x24")
        return named_size(mono, 24);
    if (key == "arial20")
        return named_size(sans, 20);
    if (key == "arial28")
        return named_size(sans, 28);
    if (key == "crnew48")
        return named_size(mono, 48);
    // A description: "Family,points=N[,bold]".
    const std::size_t comma = key.find(',');
    if (comma == std::string::npos)
        return {};
    const std::string family = key.substr(0, comma);
    FontChoice choice;
    // The key is already lower-cased, so the words sought must be too. The first match wins:
    // "dejavu sans mono" is mono because that test comes before the sans default.
    if (family.find("courier") != std::string::npos || family.find("mono") != std::string::npos)
        choice = named_size(mono, 0);
    else if (family.find("roman") != std::string::npos || family.find("serif") != std::string::npos)
        choice = named_size(serif, 0);
    else
        choice = named_size(sans, 0);
    int points = 12;
    const std::size_t at = key.find("points=");
    // The 7 skips "points=" itself, and atoi stops at the next comma. Text that is no number gives
    // 0, which the clamp below raises to 4.
    if (at != std::string::npos)
        points = std::atoi(key.c_str() + at + 7);
    points = std::clamp(points, 4, 200);
    // Adding 36, half of 72, rounds to the nearest pixel: 11 points give (1056 + 36) / 72 = 15,
    // where plain division would give 14.
    choice.pixel_size = (points * 96 + 36) / 72; // points at 96 dots per inch
    choice.bold = key.find("bold") != std::string::npos;
    return choice;
}

// stb_truetype keeps a pointer to the font data instead of copying it, so bytes must stay
// unchanged for as long as info is used.
struct Font::Rasteriser {
    std::string bytes;
    stbtt_fontinfo info{};
    bool loaded = false;
    float scale = 0;
    int ascent = 0;

    // A failure is not reported: loaded stays false, heights then equal the pixel size asked for,
    // and glyphs come out empty with no advance.
    void load(const FontChoice& choice) {
        const auto read = read_file(font_file(choice), 64u << 20);
        if (!read)
            return;
        bytes = *read;
        loaded = stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(bytes.data()), 0);
    }
    // Descent is negative in font units, hence the minus. Both parts are rounded up separately so
    // that no row is cut: 9.05 above the baseline and 2.12 below make 10 + 3 = 13. The font's line
    // gap is left out.
    int height_at(int pixels) const {
        if (!loaded)
            return pixels;
        int ascent_units = 0, descent_units = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent_units, &descent_units, &gap);
        const float at = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
        return static_cast<int>(std::ceil(ascent_units * at) + std::ceil(-descent_units * at));
    }
};

// The parameter has been moved from by the time the body runs, so everything here reads choice_.
Font::Font(FontChoice choice) : choice_(std::move(choice)), rasteriser_(new Rasteriser) {
    Rasteriser& rasteriser = *rasteriser_;
    rasteriser.load(choice_);
    if (choice_.line_height > 0) {
        int pixels = choice_.line_height;
        // Ascent and descent together are usually taller than the em size, so the size shrinks
        // from the line height until both fit, but not below 4. Without a loaded font the first
        // test already ends the loop.
        while (pixels > 4 && rasteriser.height_at(pixels) > choice_.line_height)
            --pixels;
        choice_.pixel_size = pixels;
    }
    line_height_ = rasteriser.height_at(choice_.pixel_size);
    if (rasteriser.loaded) {
        rasteriser.scale =
            stbtt_ScaleForMappingEmToPixels(&rasteriser.info, static_cast<float>(choice_.pixel_size));
        int ascent_units = 0, descent_units = 0, gap = 0;
        stbtt_GetFontVMetrics(&rasteriser.info, &ascent_units, &descent_units, &gap);
        // Rounded up as in height_at, so the baseline agrees with the line height computed above.
        rasteriser.ascent = static_cast<int>(std::ceil(ascent_units * rasteriser.scale));
    }
}

// Defaulted here because Rasteriser is a complete type only in this source.
Font::~Font() = default;

// Glyphs are drawn on first use and kept in glyphs_, the empty ones of a font that failed to load
// included.
const Glyph& Font::glyph(char32_t code) const {
    const auto found = glyphs_.find(code);
    if (found != glyphs_.end())
        return found->second;
    Glyph glyph;
    const Rasteriser& rasteriser = *rasteriser_;
    if (rasteriser.loaded) {
        // A character the font lacks gives index 0, the font's own missing-glyph shape.
        const int index = stbtt_FindGlyphIndex(&rasteriser.info, static_cast<int>(code));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&rasteriser.info, index, &advance, &bearing);
        // Advances are whole pixels, so rounding adds up over a text: ten characters of 7.4 pixels
        // take 70, not 74.
        glyph.advance = static_cast<int>(std::lround(advance * rasteriser.scale));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&rasteriser.info, index, rasteriser.scale, rasteriser.scale, &x0,
                                &y0, &x1, &y1);
        // A space has an empty box: it keeps its advance but gets no coverage.
        if (x1 > x0 && y1 > y0) {
            glyph.left = x0;
            // y0 counts from the baseline and is negative above it: an ascent of 12 and a y0 of -9
            // put the glyph 3 rows below the line's top.
            glyph.top = rasteriser.ascent + y0;
            glyph.width = x1 - x0;
            glyph.height = y1 - y0;
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            stbtt_MakeGlyphBitmap(&rasteriser.info, glyph.coverage.data(), glyph.width,
                                  glyph.height, glyph.width, rasteriser.scale, rasteriser.scale,
                                  index);
        }
    }
    return glyphs_.emplace(code, std::move(glyph)).first->second;
}

int Font::text_width(std::string_view utf8) const {
    int width = 0;
    // next_code_point moves i on by at least one byte, which ends the loop even on malformed text.
    for (std::size_t i = 0; i < utf8.size();)
        width += glyph(next_code_point(utf8, i)).advance;
    return width;
}

const Font* FontLibrary::find(std::string_view name) {
    const auto found = fonts_.find(name);
    if (found != fonts_.end())
        return found->second.get();
    FontChoice choice = choose_font(name);
    // Unknown names are not stored, so each call resolves them again.
    if (choice.family.empty())
        return nullptr;
    auto font = std::make_unique<Font>(std::move(choice));
    // The pointer is taken before the move empties font; the library keeps ownership.
    const Font* result = font.get();
    fonts_.emplace(std::string(name), std::move(font));
    return result;
}

// Needs i below the size of the text. The lead byte tells the length and each following byte adds
// six bits: C3 A9 gives 0x03 shifted by 6, or 0x29, which is 0xE9, and i moves by 2.
char32_t next_code_point(std::string_view utf8, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    const unsigned char first = byte(i);
    int length = 0;
    char32_t code = 0;
    if (first < 0x80) {
        ++i;
        return first;
    }
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
    }
    // Length 0 means a continuation byte or an impossible lead byte; the other test catches a
    // sequence cut off by the end of the text.
    if (length == 0 || i + length > utf8.size()) {
        ++i;
        return first; // a stray byte is taken as Latin-1
    }
    for (int k = 1; k < length; ++k) {
        // Only the lead byte is consumed, so the byte that broke the sequence is read afresh by
        // the next call.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return first;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

// ---- Pictures --------------------------------------------------------------------------------

namespace {

// The last argument, 3, makes stb_image deliver three bytes a pixel whatever the file holds;
// channels only receives the file's own count. Data it cannot decode, or a side that is too long,
// gives an empty Pixmap.
Pixmap decode_with_stb(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 3);
    Pixmap pixmap;
    if (pixels == nullptr)
        return pixmap;
    if (width <= largest_picture_side && height <= largest_picture_side) {
        pixmap.width = width;
        pixmap.height = height;
        pixmap.pixels.resize(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < pixmap.pixels.size(); ++i)
            pixmap.pixels[i] = rgb(pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]);
    }
    // Reached for oversized pictures too, so the decoder's buffer is released on both paths.
    stbi_image_free(pixels);
    return pixmap;
}

} // namespace

Pixmap load_picture_file(const std::filesystem::path& path) {
    // The limit of 256 MiB also keeps the size within the int that stb_image takes.
    const auto bytes = read_file(path, 256u << 20);
    return bytes ? decode_with_stb(*bytes) : Pixmap{};
}

Pixmap decode_picture(std::string_view bytes) { return decode_with_stb(bytes); }

// The old content of into is replaced even when decoding fails, then by an empty Pixmap.
void decode_picture(const StoredPicture& picture, Pixmap& into) {
    into = decode_with_stb(picture.bytes);
}

// Reads only the header for the size and keeps the bytes encoded, so damage further on shows only
// when decode_picture runs. Unreadable or oversized pictures give an empty StoredPicture.
StoredPicture store_picture(std::string bytes) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &width, &height, &channels) ||
        width <= 0 || height <= 0 || width > largest_picture_side || height > largest_picture_side)
        return {};
    return StoredPicture{std::move(bytes), width, height};
}

} // namespace kubolux
