// Allocation of the picture planes and copying pictures into them.
#include "state/picture_planes.h"

#include <algorithm>
#include <new>

namespace kubolux {

// Sets up the three picture planes as consecutive parts of one zeroed block and copies pixmaps
// into a plane, cut to its limits. The planes only point into the block, which memory_ owns and
// frees.
PicturePlanes::PicturePlanes()
    : memory_(static_cast<Rgb*>(std::calloc(3 * plane_pixels, sizeof(Rgb)))) {
    // calloc reports failure by returning null, not by throwing.
    if (!memory_)
        throw std::bad_alloc();
    Rgb* base = memory_.get();
    store = {base};
    ghost = {base + plane_pixels};
    avatar = {base + 2 * plane_pixels};
}

PictureSize copy_pixmap_to_planes(const Pixmap& pixmap, PlaneStore& planes, int max_width,
                                  int max_height) {
    const int width = std::clamp(pixmap.width, 0, std::min(max_width, plane_columns));
    const int height = std::clamp(pixmap.height, 0, std::min(max_height, plane_rows));
    for (int y = 0; y < height; ++y) {
        // Steps by the pixmap's full width, not the cut one, so rows stay aligned when the picture
        // is wider than the limit.
        const std::uint32_t* line =
            pixmap.pixels.data() + static_cast<std::size_t>(y) * pixmap.width;
        std::transform(line, line + width, planes.row(y),
                       [](std::uint32_t colour) { return colour & 0xFFFFFFu; });
    }
    return {width, height};
}

} // namespace kubolux
