// The picture planes: three stores (reward picture, ghost, avatar) of a red, a green and a blue
// byte plane of 2560 columns × 1440 rows each, addressed by column and row, allocated once.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/picture_file.h"
#include "toolkit/toolkit.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kubolux {

inline constexpr int plane_columns = 2560;
inline constexpr int plane_rows = 1440;
inline constexpr std::size_t plane_bytes = static_cast<std::size_t>(plane_columns) * plane_rows;

// One store of three planes. Reads and writes outside the planes are ignored (reads give black).
// The planes are kept row by row, as canvases and pixmaps are, so that the pixel loops between
// them walk all three memories forwards.
struct PlaneStore {
    std::uint8_t* red = nullptr;
    std::uint8_t* green = nullptr;
    std::uint8_t* blue = nullptr;

    static bool contains(int x, int y) {
        return static_cast<unsigned>(x) < static_cast<unsigned>(plane_columns) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(plane_rows);
    }
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * plane_columns + static_cast<std::size_t>(x);
    }
    Rgb at(int x, int y) const {
        if (!contains(x, y))
            return 0;
        const std::size_t i = index(x, y);
        return rgb(red[i], green[i], blue[i]);
    }
    void set(int x, int y, Rgb colour) {
        if (!contains(x, y))
            return;
        const std::size_t i = index(x, y);
        red[i] = static_cast<std::uint8_t>(red_of(colour));
        green[i] = static_cast<std::uint8_t>(green_of(colour));
        blue[i] = static_cast<std::uint8_t>(blue_of(colour));
    }
};

struct PicturePlanes {
    PicturePlanes();

    PlaneStore store;  // the current reward picture
    PlaneStore ghost;  // the ghost of the ghost hunt
    PlaneStore avatar; // the avatar
    // A rectangle of the main graphic area kept while the child picks the second number of a
    // pair, row by row, with the window position of its top left pixel.
    Canvas saved_region;
    Point saved_origin;

    // Size of the picture now in each store.
    int picture_width = 0;
    int picture_height = 0;
    int ghost_width = 0;
    int ghost_height = 0;
    int avatar_width = 0;
    int avatar_height = 0;

  private:
    struct Free {
        void operator()(std::uint8_t* memory) const { std::free(memory); }
    };
    std::unique_ptr<std::uint8_t, Free> memory_; // nine planes in one block, zeroed
};

// Copies the pixmap's pixels into the store; a pixmap larger than the planes is cut at their
// edge. Returns the size copied.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize copy_pixmap_to_planes(const Pixmap& pixmap, PlaneStore& planes,
                                  int max_width = plane_columns, int max_height = plane_rows);

} // namespace kubolux
