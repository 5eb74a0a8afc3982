// Font choice by name and glyph masks rasterised with QPainter from the installed Liberation
// fonts (DejaVu where they are missing).
#include "toolkit/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace kubolux {

namespace {

// Turns a font name or description into a pair of font families with a size, and that choice into
// glyph masks blended later by the caller. FontLibrary::find is the way in: it looks the name up,
// asks choose_font on a miss and builds a Font, whose constructor settles the pixel size by
// measuring with Qt. Font::glyph then paints a character the first time it is asked for and keeps
// the mask, and text_width adds up advances through that same cache. Qt's font classes need a
// QGuiApplication to exist before the first Font is made.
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

// A positive line_height makes the Font constructor search for the pixel size; 0 leaves the
// choice's own pixel_size in force, as descriptions need.
FontChoice named_size(const char* const (&families)[2], int line_height) {
    FontChoice choice;
    choice.family = families[0];
    choice.fallback = families[1];
    choice.line_height = line_height;
    return choice;
}

// Qt tries the families in order, so the second serves where the first is not installed. A pixel
// size, unlike a point size, does not depend on the screen's resolution.
QFont make_qfont(const FontChoice& choice, int pixel_size) {
    QFont font;
    font.setFamilies(
        {QString::fromStdString(choice.family), QString::fromStdString(choice.fallback)});
    font.setPixelSize(pixel_size);
    font.setBold(choice.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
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
    // Without a comma the name is neither known nor a description; the empty family of the default
    // choice is what FontLibrary::find takes as unknown.
    if (comma == std::string::npos)
        return {};
    const std::string family = key.substr(0, comma);
    FontChoice choice;
    // The tests run on the lower-cased text, so "Courier New" matches "courier"; a family that
    // matches nothing here gets the sans pair.
    if (family.find("courier") != std::string::npos || family.find("mono") != std::string::npos)
        choice = named_size(mono, 0);
    else if (family.find("roman") != std::string::npos || family.find("serif") != std::string::npos)
        choice = named_size(serif, 0);
    else
        choice = named_size(sans, 0);
    int points = 12;
    const std::size_t at = key.find("points=");
    // The 7 skips "points=". atoi stops at the next comma and gives 0 where no digits follow,
    // which the clamp raises to 4.
    if (at != std::string::npos)
        points = std::atoi(key.c_str() + at + 7);
    points = std::clamp(points, 4, 200);
    // Adding 36, half the divisor, rounds to the nearest pixel: 20 points give (1920 + 36) / 72 =
    // 27.
    choice.pixel_size = (points * 96 + 36) / 72; // points at 96 dots per inch
    choice.bold = key.find("bold") != std::string::npos;
    return choice;
}

struct Font::Rasteriser {
    QFont font;
};

Font::Font(FontChoice choice) : choice_(std::move(choice)), rasteriser_(new Rasteriser) {
    QFont& font = rasteriser_->font;
    if (choice_.line_height > 0) {
        // The largest pixel size whose line is no higher than asked for.
        int pixels = choice_.line_height;
        // Starts at the line height itself and steps down, since a font's line is usually higher
        // than its pixel size. The search ends at 4 pixels even if that line is still too high.
        while (pixels > 4 &&
               QFontMetrics(make_qfont(choice_, pixels)).height() > choice_.line_height)
            --pixels;
        // Stored back so that choice() reports the size really used.
        choice_.pixel_size = pixels;
    }
    font = make_qfont(choice_, choice_.pixel_size);
    line_height_ = QFontMetrics(font).height();
}

// Defined here, where Rasteriser is a complete type, because unique_ptr must be able to delete it.
Font::~Font() = default;

// The returned reference stays valid for the life of the Font: nothing is erased from the cache,
// and an unordered_map does not move its elements when it grows. Although const, a call may write
// to the cache, so threads sharing a Font need a lock.
const Glyph& Font::glyph(char32_t code) const {
    const auto found = glyphs_.find(code);
    if (found != glyphs_.end())
        return found->second;

    const QFontMetrics metrics(rasteriser_->font);
    const char32_t text[1] = {code};
    const QString character = QString::fromUcs4(text, 1);
    Glyph glyph;
    glyph.advance = metrics.horizontalAdvance(character);
    const QRect bounds = metrics.boundingRect(character);
    if (!bounds.isEmpty()) {
        // Render into a mask with a margin, then crop to the painted pixels.
        const int margin = 2;
        QImage image(bounds.width() + 2 * margin, bounds.height() + 2 * margin,
                     QImage::Format_Grayscale8);
        image.fill(0);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&image);
            painter.setFont(rasteriser_->font);
            painter.setPen(Qt::white);
            // drawText wants the baseline origin, while bounds is relative to it; subtracting
            // bounds puts the rectangle's corner at (margin, margin). With bounds.left() of -1 the
            // pen stands at x = 3.
            painter.drawText(margin - bounds.left(), margin - bounds.top(), character);
        }
        // The painted pixels lie in columns [left, right) and rows [top, bottom).
        int left = image.width(), right = 0, top = image.height(), bottom = 0;
        for (int row = 0; row < image.height(); ++row) {
            const uchar* line = image.constScanLine(row);
            for (int column = 0; column < image.width(); ++column)
                if (line[column] != 0) {
                    left = std::min(left, column);
                    right = std::max(right, column + 1);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row + 1);
                }
        }
        // The limits start inside out, so an image without a painted pixel fails this test and the
        // glyph keeps an empty mask with its advance.
        if (left < right) {
            glyph.left = bounds.left() - margin + left;
            // Undoes the shift of the drawing, then adds the ascent to measure from the line's top
            // instead of the baseline: ascent 11, bounds.top() -9, margin 2 and first painted row
            // 2 give 2.
            glyph.top = metrics.ascent() + bounds.top() - margin + top;
            glyph.width = right - left;
            glyph.height = bottom - top;
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            for (int row = top; row < bottom; ++row) {
                const uchar* line = image.constScanLine(row);
                // Copied row by row because QImage pads its scan lines to four bytes, while
                // coverage is packed.
                std::copy(line + left, line + right,
                          glyph.coverage.begin() +
                              static_cast<std::ptrdiff_t>(row - top) * glyph.width);
            }
        }
    }
    return glyphs_.emplace(code, std::move(glyph)).first->second;
}

int Font::text_width(std::string_view utf8) const {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();)
        width += glyph(next_code_point(utf8, i)).advance;
    return width;
}

// The cache key is the name exactly as given, so "9x15" and "9X15" make two fonts. The library
// owns the result, and the pointer holds as long as the library does.
const Font* FontLibrary::find(std::string_view name) {
    const auto found = fonts_.find(name);
    if (found != fonts_.end())
        return found->second.get();
    FontChoice choice = choose_font(name);
    if (choice.family.empty())
        return nullptr;
    auto font = std::make_unique<Font>(std::move(choice));
    const Font* result = font.get();
    fonts_.emplace(std::string(name), std::move(font));
    return result;
}

// Needs i below utf8.size(). Each call moves i on by at least one byte, so a loop such as
// text_width's ends on bad input too.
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
    if (length == 0 || i + length > utf8.size()) {
        ++i;
        return first; // a stray byte is taken as Latin-1
    }
    for (int k = 1; k < length; ++k) {
        // Only the first byte is consumed here, so the bytes after it are decoded afresh and a
        // good character following a broken one is not lost.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return first;
        }
        // Each continuation byte adds six bits: 0xC3 0xA4 starts with 3 and becomes 3 * 64 + 0x24
        // = 0xE4.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

} // namespace kubolux
