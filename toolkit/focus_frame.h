// The keyboard focus over a row or grid of boxes: the frame that shows which box Enter or Space
// takes, and the arrow-key moves between boxes. A box is anything with left, top, width, height
// (pixels of a graphic area) and row.
#pragma once

#include "toolkit/toolkit.h"

#include <cstdlib>
#include <vector>

namespace kubolux {

// The ring a few pixels outside a box (and outside a one-pixel bevel drawn round it) in which a
// focus frame or a mark stands: calls paint(x, y) for each of its pixels that lies on the canvas.
template <typename Box, typename Paint>
void for_each_ring_pixel(const Canvas& canvas, const Box& box, Paint paint) {
    constexpr int gap = 2;       // between the bevel and the ring
    constexpr int thickness = 3; // of the ring
    constexpr int outside = 1 + gap + thickness;
    const int left = box.left - outside, right = box.left + box.width + outside;
    const int top = box.top - outside, bottom = box.top + box.height + outside;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool in_ring = x < left + thickness || x > right - thickness ||
                                 y < top + thickness || y > bottom - thickness;
            if (in_ring && canvas.contains(x, y))
                paint(x, y);
        }
}

// The visible frame around the focused box of a graphic area, drawn over what is there and taken
// away again by putting back what it covered. Whatever is drawn inside the box meanwhile stays.
class FocusFrame {
  public:
    static constexpr Rgb colour = rgb(0, 60, 220);

    FocusFrame(Toolkit& toolkit, int area) : toolkit_(toolkit), area_(area) {}

    template <typename Box> void draw(const Box& box) {
        erase();
        toolkit_.begin_drawing(area_);
        Canvas& canvas = toolkit_.canvas(area_);
        for_each_ring_pixel(canvas, box, [&](int x, int y) {
            covered_.push_back({x, y, canvas.pixel(x, y)});
            canvas.set_pixel(x, y, colour);
        });
        toolkit_.show(area_);
    }
    void erase();

  private:
    struct Covered {
        int x;
        int y;
        Rgb colour;
    };
    Toolkit& toolkit_;
    int area_;
    std::vector<Covered> covered_;
};

// The next box of the same row as box `from`, `step` (+1 or −1) along the list; -1 when there is
// none that way.
template <typename Box> int box_along_row(const std::vector<Box>& boxes, int from, int step) {
    const int row = boxes[static_cast<std::size_t>(from)].row;
    for (int box = from + step; box >= 0 && box < static_cast<int>(boxes.size()); box += step)
        if (boxes[static_cast<std::size_t>(box)].row == row)
            return box;
    return -1;
}

// The box of `row` whose left edge lies nearest that of box `from` (the first of equals); -1
// when the row has none or is the row of `from`.
template <typename Box> int nearest_box_in_row(const std::vector<Box>& boxes, int from, int row) {
    const Box& start = boxes[static_cast<std::size_t>(from)];
    if (start.row == row)
        return -1;
    int best = -1;
    for (int box = 0; box < static_cast<int>(boxes.size()); ++box) {
        const Box& to = boxes[static_cast<std::size_t>(box)];
        if (to.row != row)
            continue;
        if (best < 0 || std::abs(to.left - start.left) <
                            std::abs(boxes[static_cast<std::size_t>(best)].left - start.left))
            best = box;
    }
    return best;
}

} // namespace kubolux
