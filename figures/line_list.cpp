// The painter of line lists: strokes into canvas memory through the canvas's own drawing.
#include "figures/line_list.h"

#include "toolkit/font.h"
#include "toolkit/text_format.h"

#include <algorithm>

namespace kubolux {

bool LineList::has_labels() const {
    return std::any_of(strokes_.begin(), strokes_.end(),
                       [](const Stroke& stroke) { return stroke.kind == Stroke::Kind::label; });
}

void paint_lines(Canvas& canvas, const LineList& lines, const Font* label_font) {
    for (const Stroke& stroke : lines.strokes()) {
        switch (stroke.kind) {
        case Stroke::Kind::line:
            canvas.draw_line(stroke.from.x, stroke.from.y, stroke.to.x, stroke.to.y, stroke.colour);
            break;
        case Stroke::Kind::dot:
            canvas.set_pixel(stroke.from.x, stroke.from.y, stroke.colour);
            break;
        case Stroke::Kind::disc:
            canvas.fill_circle(stroke.from.x, stroke.from.y, stroke.value, stroke.colour);
            break;
        case Stroke::Kind::label:
            if (label_font != nullptr)
                canvas.draw_text(stroke.from.x, stroke.from.y, format_text("%d", stroke.value),
                                 *label_font, stroke.colour);
            break;
        }
    }
}

void draw_lines(Toolkit& toolkit, const LineList& lines) {
    if (toolkit.target() < 0)
        return;
    const Font* label_font = nullptr;
    if (lines.has_labels() && toolkit.select_font(label_font_description))
        label_font = &toolkit.font();
    paint_lines(toolkit.canvas(toolkit.target()), lines, label_font);
}

} // namespace kubolux
