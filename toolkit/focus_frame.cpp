// The focus frame over the boxes of a graphic area.
#include "toolkit/focus_frame.h"

namespace kubolux {

void FocusFrame::erase() {
    if (covered_.empty())
        return;
    Canvas& canvas = toolkit_.canvas(area_);
    for (const Covered& pixel : covered_)
        canvas.set_pixel(pixel.x, pixel.y, pixel.colour);
    covered_.clear();
    toolkit_.show(area_);
}

} // namespace kubolux
