// Fonts as caches of anti-aliased glyph masks, rasterised once per character from the installed
// DejaVu fonts; drawing then blends the masks straight into canvas memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kubolux {

struct Glyph {
    int left = 0; // offset of the mask from the pen position
    int top = 0;  // offset of the mask from the text's top line
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage; // width × height, row-major, 0..255
};

// What a font name or description selects among the installed fonts.
struct FontChoice {
    std::string family; // "DejaVu Sans", "DejaVu Sans Mono", "Liberation Serif" or "DejaVu Serif"
    int pixel_size = 15;
    bool bold = false;
};

// "9x15", "12x24", "arial20", "arial28", "crnew48" and descriptions such as
// "Courier New,points=20,bold"; std::nullopt-like empty family for a name it does not know.
FontChoice choose_font(std::string_view name_or_description);

class Font {
  public:
    explicit Font(FontChoice choice);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontChoice& choice() const { return choice_; }
    int line_height() const { return line_height_; }
    const Glyph& glyph(char32_t code) const;
    int text_width(std::string_view utf8) const;

  private:
    struct Rasteriser;
    FontChoice choice_;
    int line_height_ = 0;
    std::unique_ptr<Rasteriser> rasteriser_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

// The fonts a toolkit has made so far, by name; a name is rasterised on first use only.
class FontLibrary {
  public:
    // The font for a name or description; an unknown name gives nullptr.
    const Font* find(std::string_view name_or_description);

  private:
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
};

// Decodes one code point of UTF-8 at position i and moves i on; bad bytes read as Latin-1.
char32_t next_code_point(std::string_view utf8, std::size_t& i);

} // namespace kubolux
