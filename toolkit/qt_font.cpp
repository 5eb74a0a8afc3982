// Glyph masks rasterised with QPainter from the installed Liberation fonts (DejaVu where they
// are missing), measured by QFontMetrics.
#include "toolkit/font_rasteriser.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

namespace kubolux {

namespace {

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

class QtGlyphRasteriser : public GlyphRasteriser {
  public:
    explicit QtGlyphRasteriser(FontChoice choice) : choice_(std::move(choice)) {}

    int line_height(int pixel_size) const override {
        return QFontMetrics(font(pixel_size)).height();
    }

    Glyph rasterise(char32_t code, int pixel_size) const override {
        const QFont& qfont = font(pixel_size);
        const QFontMetrics metrics(qfont);
        const char32_t text[1] = {code};
        const QString character = QString::fromUcs4(text, 1);
        const int advance = metrics.horizontalAdvance(character);
        const QRect bounds = metrics.boundingRect(character);
        if (bounds.isEmpty())
            return crop_glyph_to_ink(nullptr, 0, 0, 0, 0, 0, advance);
        // Render into a mask with a margin, then crop to the painted pixels.
        const int margin = 2;
        QImage image(bounds.width() + 2 * margin, bounds.height() + 2 * margin,
                     QImage::Format_Grayscale8);
        image.fill(0);
        {
            QPainter painter(&image);
            painter.setFont(qfont);
            painter.setPen(Qt::white);
            painter.drawText(margin - bounds.left(), margin - bounds.top(), character);
        }
        return crop_glyph_to_ink(image.constBits(), image.width(), image.height(),
                                 static_cast<int>(image.bytesPerLine()), bounds.left() - margin,
                                 metrics.ascent() + bounds.top() - margin, advance);
    }

  private:
    // The font at the size; a font measures one size after the search for it, so the last one
    // is kept.
    const QFont& font(int pixel_size) const {
        if (!font_ || font_->pixelSize() != pixel_size)
            font_ = make_qfont(choice_, pixel_size);
        return *font_;
    }

    FontChoice choice_;
    mutable std::optional<QFont> font_;
};

} // namespace

std::unique_ptr<GlyphRasteriser> make_qt_glyph_rasteriser(const FontChoice& choice) {
    return std::make_unique<QtGlyphRasteriser>(choice);
}

} // namespace kubolux
