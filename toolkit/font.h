// Fonts as caches of anti-aliased glyph masks, rasterised once per character from the installed
// Liberation and DejaVu fonts; drawing then blends the masks straight into canvas memory. Where
// the fonts' files are found without Qt: font_folders and find_font_file.
#pragma once

#include <cstdint>
#include <filesystem>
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

// What a font name or description selects among the installed fonts: a Liberation family,
// metric-compatible with the font named, and the DejaVu family to fall back on.
struct FontChoice {
    std::string family;   // "Liberation Sans", "Liberation Mono" or "Liberation Serif"
    std::string fallback; // "DejaVu Sans", "DejaVu Sans Mono" or "DejaVu Serif"
    int pixel_size = 15;  // without a line height
    int line_height = 0;  // when set, the largest size whose lines are at most this high
    bool bold = false;
};

// "9x15", "12x24", "arial20", "arial28", "crnew48" (a named size N is a line height of about N
// pixels) and descriptions such as "Courier New,points=20,bold"; an empty family for a name it
// does not know.
FontChoice choose_font(std::string_view name_or_description);

// The folders whose font files a build without Qt rasterises from, in the order they are
// searched: the data folder's fonts/ (the browser build ships its fonts there), then the
// folders of Debian's fonts-liberation2 and fonts-dejavu-core. Without a data folder, those
// two alone. Qt finds the installed fonts by itself.
std::vector<std::filesystem::path> font_folders(const std::filesystem::path& data_folder = {});
// The file of a family ("Liberation Sans", "DejaVu Sans Mono", ...) in its bold or its regular
// face, under the names the font packages give their files ("LiberationSans-Bold.ttf",
// "LiberationMono-Regular.ttf", "DejaVuSansMono.ttf"): the first of the folders that holds one.
// Empty when none does.
std::filesystem::path find_font_file(std::string_view family, bool bold,
                                     const std::vector<std::filesystem::path>& folders);

class GlyphRasteriser; // toolkit/font_rasteriser.h

class Font {
  public:
    // With the build's rasteriser (Qt's, or stb_truetype's over the files in the folders).
    explicit Font(FontChoice choice,
                  const std::vector<std::filesystem::path>& folders = font_folders());
    Font(FontChoice choice, std::unique_ptr<GlyphRasteriser> rasteriser);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontChoice& choice() const { return choice_; }
    int line_height() const { return line_height_; }
    const Glyph& glyph(char32_t code) const;
    int text_width(std::string_view utf8) const;

  private:
    FontChoice choice_;
    int line_height_ = 0;
    std::unique_ptr<GlyphRasteriser> rasteriser_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

// The fonts a toolkit has made so far, by name; a name is rasterised on first use only.
class FontLibrary {
  public:
    // Fonts from the system's font folders.
    FontLibrary() : FontLibrary(font_folders()) {}
    // Fonts from the files in the folders where they are rasterised without Qt: a toolkit
    // passes font_folders(its data folder).
    explicit FontLibrary(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    // The font for a name or description; an unknown name gives nullptr.
    const Font* find(std::string_view name_or_description);

  private:
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
};

// Decodes one code point of UTF-8 at position i and moves i on; bad bytes read as Latin-1.
char32_t next_code_point(std::string_view utf8, std::size_t& i);

} // namespace kubolux
