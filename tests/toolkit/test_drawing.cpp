// Canvases, fonts, text formatting and picture files.
#include "test_support.h"
#include "toolkit/canvas.h"
#include "toolkit/font.h"
#include "toolkit/picture_file.h"
#include "toolkit/text_format.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::TempFolder;

// Counts exact matches only, so a pixel blended with the background does not count. The shape
// tests can therefore compare against exact areas.
int count_pixels(const Canvas& canvas, Rgb colour) {
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.pixel(x, y) == colour;
    return count;
}

TEST(Canvas, LinesIncludeBothEndsAndClipAtTheEdges) {
    Canvas canvas(20, 10, 0xFFFFFF);
    canvas.draw_line(2, 3, 12, 3, 0xFF0000);
    // Columns 2 to 12 with both ends make 12 - 2 + 1 = 11 pixels.
    EXPECT_EQ(count_pixels(canvas, 0xFF0000), 11);
    canvas.draw_line(5, -5, 5, 50, 0x00FF00); // runs off both edges
    // Only rows 0 to 9 of the line lie on the canvas. The count is of the green line alone; it has
    // painted over the red pixel at (5, 3).
    EXPECT_EQ(count_pixels(canvas, 0x00FF00), 10);
    canvas.draw_line(0, 0, 9, 9, 0x0000FF);
    EXPECT_EQ(canvas.pixel(9, 9), 0x0000FFu);
}

TEST(Canvas, RectanglesAndCirclesAreClipped) {
    Canvas canvas(10, 10, 0xFFFFFF);
    // The square covers -5 to 2 on both axes, of which 0 to 2 is on the canvas: 3 x 3 = 9 pixels.
    canvas.fill_rect(-5, -5, 8, 8, 0x123456);
    EXPECT_EQ(count_pixels(canvas, 0x123456), 9);
    // From (8, 8) only 2 x 2 pixels are left. The huge size also checks the arithmetic, since
    // 100000 x 100000 does not fit in 32 bits.
    canvas.fill_rect(8, 8, 100000, 100000, 0x654321);
    EXPECT_EQ(count_pixels(canvas, 0x654321), 4);
    Canvas big(50, 50, 0xFFFFFF);
    big.fill_circle(25, 25, 10, 0x0000FF);
    // This point and the next lie exactly 10 from the centre, so the radius itself belongs to the
    // circle. For (33, 33) the squares give 64 + 64 = 128, more than 100.
    EXPECT_EQ(big.pixel(25, 15), 0x0000FFu);
    EXPECT_EQ(big.pixel(35, 25), 0x0000FFu);
    EXPECT_EQ(big.pixel(33, 33), 0xFFFFFFu); // outside the radius on the diagonal
    EXPECT_EQ(big.pixel(-1, 3), 0xFFFFFFu);  // reading outside gives the background
}

TEST(Fonts, NamesSelectFontsOfAboutTheirSize) {
    // The heights are ranges, as the title's "about" says: a named size may come out up to two
    // pixels lower but never higher.
    struct Case {
        const char* name;
        const char* family;
        int min_height, max_height;
    };
    const Case cases[] = {
        // A named size is the line height, a description's size is in points.
        {"9x15", "Liberation Mono", 13, 15},
        {"12x24", "Liberation Mono", 22, 24},
        {"arial20", "Liberation Sans", 18, 20},
        {"arial28", "Liberation Sans", 26, 28},
        {"crnew48", "Liberation Mono", 46, 48},
        {"Courier New,points=20,bold", "Liberation Mono", 25, 34},
        {"New Roman,points=20,bold", "Liberation Serif", 25, 34},
        {"Arial,points=11", "Liberation Sans", 13, 19},
    };
    FontLibrary fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Font* font = fonts.find(c.name);
        // Stops the test before the null pointer that find returns for an unknown name could be
        // used.
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->choice().family, c.family);
        EXPECT_GE(font->line_height(), c.min_height);
        EXPECT_LE(font->line_height(), c.max_height);
    }
    EXPECT_EQ(fonts.find("no such font"), nullptr);
    EXPECT_TRUE(fonts.find("Courier New,points=20,bold")->choice().bold);
    // The monospaced cells are a little narrower than the names say, like Courier's.
    EXPECT_EQ(fonts.find("9x15")->glyph('M').advance, 7);
    // Allows 11 to 13 pixels, while the 9x15 cell above must be exactly 7.
    EXPECT_NEAR(fonts.find("12x24")->glyph('M').advance, 12, 1);
}

TEST(Fonts, TextIsDrawnInItsColourAndUmlautsHaveGlyphs) {
    FontLibrary fonts;
    const Font& font = *fonts.find("arial28");
    Canvas canvas(200, 40, 0xFFFFFF);
    canvas.draw_text(5, 5, "Lösung", font, 0x000000);
    // Only pixels of the full text colour count, so 50 is a low bar that a blank or merely tinted
    // line would still miss.
    EXPECT_GT(count_pixels(canvas, 0x000000), 50);
    EXPECT_GT(font.glyph(U'ö').width, 0);
    // In UTF-8 the ö takes two bytes. The width must differ from "Losung" by just the one
    // exchanged letter, which fails if the text is measured byte by byte.
    EXPECT_EQ(font.text_width("Lösung"),
              font.text_width("Losung") - font.glyph('o').advance + font.glyph(U'ö').advance);
}

TEST(TextFormat, FillsTemplatesWithIntegersAndDoubles) {
    EXPECT_EQ(format_values("\n\n\n %d   +   %d  = ??    ", {3, 4}), "\n\n\n 3   +   4  = ??    ");
    // The width counts the comma: 3.5 becomes " 3,50", five characters. The integer 2 is accepted
    // by a floating-point place and printed as "  2".
    EXPECT_EQ(format_values("%5.2f|%4i|%3.0f", {3.5, 7, 2}), " 3,50|   7|  2");
    // A doubled percent sign prints one and uses up no value, so the 5 still reaches %d. In the
    // next line a place without a value prints nothing.
    EXPECT_EQ(format_values("100%% %d", {5}), "100% 5");
    EXPECT_EQ(format_values("%d and %d", {1}), "1 and ");
    EXPECT_EQ(format_text("  %d", 4), "  4");
}

// Decimal numbers as German children write them: the comma in the number, the sentence's full
// stop kept; and read back from what a child types or a box shows.
TEST(TextFormat, DecimalsTakeACommaAndReadBackWithCommaOrPoint) {
    EXPECT_EQ(format_values("\n %2.1fkm + %4.0fm = ?? km. Gib %d.", {19.5, 4000.0, 3}),
              "\n 19,5km + 4000m = ?? km. Gib 3.");
    // The comma goes into the filled-in number only. The point in ".50" belongs to the template
    // and stays, so replacing points in the finished text would be wrong.
    EXPECT_EQ(format_values("%2.3f Liter, %d.50 Euro", {0.5, 7}), "0,500 Liter, 7.50 Euro");
    EXPECT_EQ(format_text("%.2f", 2.5), "2.50") << "machine text keeps the point";

    struct Shown {
        double value;
        int decimals;
        const char* text;
    };
    // Two rows show the limits of the decimals: 9 is cut to six places, giving "0,125000", and -1
    // counts as none, so 3.5 is rounded to "4".
    const Shown shown[] = {
        {22000.0, 3, "22000,000"}, {2.75, 2, "2,75"},      {14500.0, 0, "14500"},
        {-459.0, 0, "-459"},       {0.125, 9, "0,125000"}, {3.5, -1, "4"},
    };
    for (const Shown& c : shown)
        EXPECT_EQ(decimal_text(c.value, c.decimals), c.text) << c.text;

    struct Read {
        const char* text;
        std::optional<double> value;
    };
    // Blanks around a number are allowed, but anything else left over gives no value: "5 km" is
    // not read as 5, nor "1,2,3" as 1.2.
    const Read read[] = {
        {"0,75", 0.75},         {"0.75", 0.75},          {"  12,250", 12.25},
        {"-459", -459.0},       {"20 ", 20.0},           {"", std::nullopt},
        {"  ", std::nullopt},   {"1,2,3", std::nullopt}, {"  <", std::nullopt},
        {"5 km", std::nullopt}, {"-", std::nullopt},
    };
    for (const Read& c : read)
        EXPECT_EQ(number_in_text(c.text), c.value) << '"' << c.text << '"';
}

TEST(PictureFiles, LoadsBmpAndJpegAndGivesEmptyForBadFiles) {
    TempFolder folder;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // One red pixel in the last corner reveals rows or columns loaded in the wrong order; the
    // unequal parts of the fill colour reveal swapped channels.
    image.setPixel(29, 19, qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / "a.bmp").string()), "BMP"));
    ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / "b.jpg").string()), "JPG", 95));
    // Begins with the BMP signature "BM", so looking at the first two bytes is not enough to
    // reject it.
    folder.write("broken.bmp", "BM this is not a picture");

    const Pixmap bmp = load_picture_file(folder.path() / "a.bmp");
    ASSERT_EQ(bmp.width, 30);
    ASSERT_EQ(bmp.height, 20);
    EXPECT_EQ(bmp.pixel(0, 0), rgb(10, 200, 30));
    EXPECT_EQ(bmp.pixel(29, 19), rgb(255, 0, 0));
    // Only the width is compared, since JPEG does not keep colours exactly.
    EXPECT_EQ(load_picture_file(folder.path() / "b.jpg").width, 30);
    EXPECT_TRUE(load_picture_file(folder.path() / "missing.bmp").empty());
    EXPECT_TRUE(load_picture_file(folder.path() / "broken.bmp").empty());
    EXPECT_TRUE(load_picture_file(folder.path()).empty()); // a folder
}

TEST(Files, ReadsLinesWithoutCarriageReturnsAndReplacesFilesSafely) {
    TempFolder folder;
    const Files files(folder.path());
    folder.write("a.txt", "one\r\ntwo\nthree");
    EXPECT_EQ(files.read_lines("a.txt", 12, 999),
              (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_FALSE(files.read_lines("none.txt", 12, 999));
    // Raw bytes keep the carriage return that read_lines drops: "one" and the line end make five.
    EXPECT_EQ(files.read_first_bytes("a.txt", 5), "one\r\n");
    EXPECT_EQ(files.write_text("a.txt", "new"), "");
    EXPECT_EQ(files.read_lines("a.txt", 12, 999), std::vector<std::string>{"new"});
    // A text that is not empty is the error message; the folders on the way are not made here.
    EXPECT_NE(files.write_text("no/such/folder/a.txt", "x"), "");
    EXPECT_TRUE(files.remove("a.txt"));
    EXPECT_FALSE(files.exists("a.txt"));
}

} // namespace
} // namespace kubolux
