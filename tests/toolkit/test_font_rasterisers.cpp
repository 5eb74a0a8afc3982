// The glyph rasterisers: stb_truetype's, of the build without Qt, against Qt's on the fonts the
// game selects, and the font files it reads.
#include "test_support.h"
#include "toolkit/canvas.h"
#include "toolkit/font_rasteriser.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::TempFolder;

// The box of the pixels that are not white: left, top, right, bottom (exclusive).
std::array<int, 4> ink_box(const Canvas& canvas) {
    // The box starts inside out, so the first inked pixel sets all four sides: a lone pixel at (3,
    // 4) gives {3, 4, 4, 5}. A canvas without ink keeps a right side of 0, which no inked pixel
    // can give, since x + 1 is at least 1.
    std::array<int, 4> box = {canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != 0xFFFFFF)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                       std::max(box[3], y + 1)};
    return box;
}

// Both fonts are built from one FontChoice, so a difference can come only from the rasteriser.
TEST(GlyphRasterisers, StbMeasuresAndPlacesTextAsQtDoes) {
    const char* const names[] = {"9x15",
                                 "12x24",
                                 "arial20",
                                 "arial28",
                                 "crnew48",
                                 "Courier New,points=20,bold",
                                 "Arial,points=11,bold",
                                 "Times New Roman,points=14"};
    const std::string text = "Lösung: 17 + 8 = 25, Größe ÄÜ?";
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const FontChoice choice = choose_font(name);
        const Font qt(choice, make_qt_glyph_rasteriser(choice));
        const Font stb(choice, make_stb_glyph_rasteriser(choice, font_folders()));
        EXPECT_EQ(stb.choice().pixel_size, qt.choice().pixel_size);
        EXPECT_NEAR(stb.line_height(), qt.line_height(), 1);
        // The loop has no step of its own: next_code_point moves i past the bytes it reads, two
        // for an umlaut in UTF-8.
        for (std::size_t i = 0; i < text.size();) {
            const char32_t code = next_code_point(text, i);
            SCOPED_TRACE(static_cast<int>(code));
            const Glyph& by_qt = qt.glyph(code);
            const Glyph& by_stb = stb.glyph(code);
            EXPECT_NEAR(by_stb.advance, by_qt.advance, 1);
            // Qt's hinting moves strokes to whole pixels ('=' at 27 pixels by 2).
            EXPECT_NEAR(by_stb.left, by_qt.left, 2);
            EXPECT_NEAR(by_stb.top, by_qt.top, 2);
        }
        // Tighter than the check of each glyph: 30 characters each one pixel too wide would pass
        // above but add up to 30 here.
        EXPECT_NEAR(stb.text_width(text), qt.text_width(text), 2);
        // The ground must be pure white, as ink_box takes every other shade for ink, however pale.
        Canvas by_qt(600, 80, 0xFFFFFF), by_stb(600, 80, 0xFFFFFF);
        by_qt.draw_text(5, 5, text, qt, 0x000000);
        by_stb.draw_text(5, 5, text, stb, 0x000000);
        const std::array<int, 4> qt_box = ink_box(by_qt), stb_box = ink_box(by_stb);
        for (int side = 0; side < 4; ++side)
            EXPECT_NEAR(stb_box[side], qt_box[side], 2) << "side " << side;
    }
}

TEST(GlyphRasterisers, FontFilesAreFoundInTheDataFolderFirst) {
    TempFolder data;
    // The search goes by file name and does not look inside, so this text counts as the regular
    // face. The bold face is missing here and has to come from the system, which shows that the
    // choice is made for each file and not for the whole family.
    data.write("fonts/LiberationSans-Regular.ttf", "not really a font");
    const std::vector<std::filesystem::path> folders = font_folders(data.path());
    // The expected paths hang from the folder above the first system one, so the cases need the
    // Liberation and DejaVu fonts installed there.
    const std::filesystem::path system = font_folders().front().parent_path();
    const struct {
        const char* family;
        bool bold;
        std::filesystem::path file; // empty: none
    } cases[] = {
        {"Liberation Sans", false, data.path() / "fonts/LiberationSans-Regular.ttf"},
        {"Liberation Sans", true, system / "liberation2/LiberationSans-Bold.ttf"},
        {"Liberation Mono", false, system / "liberation2/LiberationMono-Regular.ttf"},
        {"DejaVu Sans Mono", false, system / "dejavu/DejaVuSansMono.ttf"},
        {"DejaVu Serif", true, system / "dejavu/DejaVuSerif-Bold.ttf"},
        {"Comic Sans", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_font_file(c.family, c.bold, folders), c.file) << c.family << c.bold;
}

TEST(GlyphRasterisers, StbWithoutItsFontFilesFallsBackOrDrawsNothing) {
    FontChoice choice = choose_font("arial20");
    // A broken file of the family: the fallback's file takes its place.
    TempFolder data;
    // The search still finds this file, so the failure comes only when it is loaded as a font.
    data.write("fonts/LiberationSans-Regular.ttf", std::string(5000, '\x01'));
    const Font broken(choice, make_stb_glyph_rasteriser(choice, font_folders(data.path())));
    const Font dejavu(
        choice, make_stb_glyph_rasteriser({"DejaVu Sans", "", 15, 20, false}, font_folders()));
    EXPECT_EQ(broken.line_height(), dejavu.line_height());
    EXPECT_EQ(broken.glyph('W').advance, dejavu.glyph('W').advance);
    // No file at all: text takes no room and draws nothing, and nothing breaks.
    const Font none(choice, make_stb_glyph_rasteriser(choice, {data.path() / "nothing"}));
    EXPECT_EQ(none.line_height(), none.choice().pixel_size);
    EXPECT_EQ(none.text_width("Lösung"), 0);
    Canvas canvas(50, 30, 0xFFFFFF);
    canvas.draw_text(0, 0, "Lösung", none, 0x000000);
    // A right side of 0 is ink_box's starting value, so no pixel was touched.
    EXPECT_EQ(ink_box(canvas)[2], 0);
}

} // namespace
} // namespace kubolux
