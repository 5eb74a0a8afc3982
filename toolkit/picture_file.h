// Picture files: decoding BMP and JPEG files into pixmaps. A missing or broken file gives an
// empty pixmap, never a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kubolux {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // row-major 0xRRGGBB

    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

// A picture larger than this in either direction is refused as broken, so that a damaged header
// cannot make the program allocate gigabytes.
inline constexpr int largest_picture_side = 16384;

Pixmap load_picture_file(const std::filesystem::path& path);

} // namespace kubolux
