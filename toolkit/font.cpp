// Font choice by name, the font files' folders, and the glyph cache over the build's rasteriser.
#include "toolkit/font.h"

#include "toolkit/font_rasteriser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kubolux {

namespace {

// Turns a font name into a family and a pixel size, then measures text and hands out glyph masks
// at that size. FontLibrary::find passes a name it has not met to choose_font and builds a Font
// from the result; the Font constructor settles the pixel size through its rasteriser. From then
// on text_width decodes UTF-8 with next_code_point and adds up the advances of glyph, which
// rasterises on a miss and keeps the result for later calls.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

} // namespace

namespace {

constexpr const char* sans[] = {"Liberation Sans", "DejaVu Sans"};
constexpr const char* mono[] = {"Liberation Mono", "DejaVu Sans Mono"};
constexpr const char* serif[] = {"Liberation Serif", "DejaVu Serif"};

// A line_height of 0 tells the Font constructor to keep pixel_size as it stands, so a caller
// passing 0 sets pixel_size itself.
FontChoice named_size(const char* const (&families)[2], int line_height) {
    FontChoice choice;
    choice.family = families[0];
    choice.fallback = families[1];
    choice.line_height = line_height;
    return choice;
}

} // namespace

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
    // Without a comma the text is no description, and the empty family makes FontLibrary::find
    // return nullptr. With one, some family is always chosen, sans being the last resort.
    if (comma == std::string::npos)
        return {};
    const std::string family = key.substr(0, comma);
    FontChoice choice;
    if (family.find("courier") != std::string::npos || family.find("mono") != std::string::npos)
        choice = named_size(mono, 0);
    else if (family.find("roman") != std::string::npos || family.find("serif") != std::string::npos)
        choice = named_size(serif, 0);
    else
        choice = named_size(sans, 0);
    int points = 12;
    const std::size_t at = key.find("points=");
    // The 7 skips "points=" itself; atoi stops at the next comma, and text without a number reads
    // as 0, which the clamp raises to 4.
    if (at != std::string::npos)
        points = std::atoi(key.c_str() + at + 7);
    points = std::clamp(points, 4, 200);
    // Adding 36, half the divisor, rounds to the nearest pixel: 20 points give 1956 / 72 = 27.
    choice.pixel_size = (points * 96 + 36) / 72; // points at 96 dots per inch
    choice.bold = key.find("bold") != std::string::npos;
    return choice;
}

// The choice is copied into both arguments, not moved, because their order of evaluation is
// unspecified and the rasteriser needs it intact.
Font::Font(FontChoice choice, const std::vector<std::filesystem::path>& folders)
    : Font(choice, make_glyph_rasteriser(choice, folders)) {}

Font::Font(FontChoice choice, std::unique_ptr<GlyphRasteriser> rasteriser)
    : choice_(std::move(choice)), rasteriser_(std::move(rasteriser)) {
    if (choice_.line_height > 0) {
        // The largest pixel size whose line is no higher than asked for.
        int pixels = choice_.line_height;
        // The search only goes down from the requested height and stops at 4 pixels, even if lines
        // are still too high there.
        while (pixels > 4 && rasteriser_->line_height(pixels) > choice_.line_height)
            --pixels;
        choice_.pixel_size = pixels;
    }
    // Measured rather than copied from the choice, as the size found may give lines lower than
    // asked for.
    line_height_ = rasteriser_->line_height(choice_.pixel_size);
}

// Defined here because font.h only declares GlyphRasteriser, and unique_ptr needs the complete
// type to delete it.
Font::~Font() = default;

// The returned reference stays good for the life of the Font: entries are never erased, and
// unordered_map keeps references valid when it rehashes.
const Glyph& Font::glyph(char32_t code) const {
    const auto found = glyphs_.find(code);
    if (found != glyphs_.end())
        return found->second;
    return glyphs_.emplace(code, rasteriser_->rasterise(code, choice_.pixel_size)).first->second;
}

int Font::text_width(std::string_view utf8) const {
    int width = 0;
    // The loop needs no increment, since next_code_point moves i on by at least one byte.
    for (std::size_t i = 0; i < utf8.size();)
        width += glyph(next_code_point(utf8, i)).advance;
    return width;
}

std::vector<std::filesystem::path> font_folders(const std::filesystem::path& data_folder) {
    std::vector<std::filesystem::path> folders;
    if (!data_folder.empty())
        folders.push_back(data_folder / "fonts");
    folders.emplace_back("/usr/share/fonts/truetype/liberation2");
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    return folders;
}

std::filesystem::path find_font_file(std::string_view family, bool bold,
                                     const std::vector<std::filesystem::path>& folders) {
    // "Liberation Sans" is LiberationSans-Regular.ttf, "DejaVu Sans" DejaVuSans.ttf.
    std::string stem(family);
    std::erase(stem, ' ');
    // The second name is empty for bold, so a bold request never settles for a regular file.
    const std::string names[] = {stem + (bold ? "-Bold.ttf" : "-Regular.ttf"),
                                 bold ? std::string() : stem + ".ttf"};
    // With an error_code, a folder that is absent counts as no match instead of throwing.
    std::error_code error;
    for (const std::filesystem::path& folder : folders)
        for (const std::string& name : names)
            if (!name.empty() && std::filesystem::is_regular_file(folder / name, error))
                return folder / name;
    return {};
}

std::unique_ptr<GlyphRasteriser>
make_glyph_rasteriser(const FontChoice& choice, const std::vector<std::filesystem::path>& folders) {
#if KUBOLUX_QT
    (void)folders;
    return make_qt_glyph_rasteriser(choice);
#else
    return make_stb_glyph_rasteriser(choice, folders);
#endif
}

Glyph crop_glyph_to_ink(const std::uint8_t* mask, int width, int height, int stride, int left,
                        int top, int advance) {
    Glyph glyph;
    glyph.advance = advance;
    // The painted pixels lie in columns [first_column, end_column) and rows [first_row, end_row).
    int first_column = width, end_column = 0, first_row = height, end_row = 0;
    // The bounds start inverted, so a mask without ink, or a null one of size 0 by 0, leaves them
    // so and yields a glyph with just its advance.
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = mask + static_cast<std::ptrdiff_t>(row) * stride;
        for (int column = 0; column < width; ++column)
            if (line[column] != 0) {
                first_column = std::min(first_column, column);
                end_column = std::max(end_column, column + 1);
                first_row = std::min(first_row, row);
                end_row = std::max(end_row, row + 1);
            }
    }
    if (first_column >= end_column)
        return glyph;
    // With left -1 and ink in columns 2 to 4, the glyph gets left 1 and width 3.
    glyph.left = left + first_column;
    glyph.top = top + first_row;
    glyph.width = end_column - first_column;
    glyph.height = end_row - first_row;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int row = first_row; row < end_row; ++row) {
        const std::uint8_t* line = mask + static_cast<std::ptrdiff_t>(row) * stride;
        // Source rows lie stride bytes apart, but coverage is packed at the glyph's own width.
        std::copy(line + first_column, line + end_column,
                  glyph.coverage.begin() +
                      static_cast<std::ptrdiff_t>(row - first_row) * glyph.width);
    }
    return glyph;
}

const Font* FontLibrary::find(std::string_view name) {
    const auto found = fonts_.find(name);
    if (found != fonts_.end())
        return found->second.get();
    FontChoice choice = choose_font(name);
    if (choice.family.empty())
        return nullptr;
    auto font = std::make_unique<Font>(std::move(choice), folders_);
    // Taken before the move; the map owns the Font on the heap, so this pointer holds as long as
    // the library does.
    const Font* result = font.get();
    fonts_.emplace(std::string(name), std::move(font));
    return result;
}

// The caller must keep i below utf8.size(), as the first byte is read unchecked.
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
    // Length 0 means a byte that cannot start a sequence; the other test catches one cut off by
    // the end of the text. Just one byte is consumed, so the bytes after it are decoded afresh.
    if (length == 0 || i + length > utf8.size()) {
        ++i;
        return first; // a stray byte is taken as Latin-1
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return first;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233,
        // "é".
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

} // namespace kubolux
