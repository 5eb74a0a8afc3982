// Allocation of the picture planes and copying pictures into them.
#include "state/picture_planes.h"

#include <algorithm>
#include <new>

namespace kubolux {

PicturePlanes::PicturePlanes() : memory_(static_cast<std::uint8_t*>(std::calloc(9, plane_bytes))) {
    if (!memory_)
        throw std::bad_alloc();
    std::uint8_t* base = memory_.get();
    const auto plane = [&](int k) { return base + static_cast<std::size_t>(k) * plane_bytes; };
    store = {plane(0), plane(1), plane(2)};
    ghost = {plane(3), plane(4), plane(5)};
    avatar = {plane(6), plane(7), plane(8)};
}

PictureSize copy_pixmap_to_planes(const Pixmap& pixmap, PlaneStore& planes, int max_width,
                                  int max_height) {
    const int width = std::clamp(pixmap.width, 0, std::min(max_width, plane_columns));
    const int height = std::clamp(pixmap.height, 0, std::min(max_height, plane_rows));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = PlaneStore::index(0, y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = pixmap.pixel(x, y);
            planes.red[row + x] = static_cast<std::uint8_t>(colour >> 16);
            planes.green[row + x] = static_cast<std::uint8_t>(colour >> 8);
            planes.blue[row + x] = static_cast<std::uint8_t>(colour);
        }
    }
    return {width, height};
}

} // namespace kubolux
