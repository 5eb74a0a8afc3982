// The picture planes: three stores (reward picture, ghost, avatar) of 2560 columns × 1440 rows
// of colours each, addressed by column and row, allocated once.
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
inline constexpr std::size_t plane_pixels = static_cast<std::size_t>(plane_columns) * plane_rows;

// One store. Reads and writes outside it are ignored (reads give black). The colours (0xRRGGBB)
// are kept row by row, as in canvases and pixmaps, so that the pixel loops between them walk
// both memories forwards and move a whole colour at a time.
struct PlaneStore {
    Rgb* pixels = nullptr;
    // Counts the writes: every writer goes through set() or the writable row(), so a drawing
    // made from the store holds while the generation stays.
    std::uint64_t generation = 0;

    static bool contains(int x, int y) {
        return static_cast<unsigned>(x) < static_cast<unsigned>(plane_columns) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(plane_rows);
    }
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * plane_columns + static_cast<std::size_t>(x);
    }
    // The colours of row y, from column 0.
    const Rgb* row(int y) const { return pixels + index(0, y); }
    Rgb* row(int y) {
        ++generation;
        return pixels + index(0, y);
    }
    Rgb at(int x, int y) const { return contains(x, y) ? pixels[index(x, y)] : 0; }
    void set(int x, int y, Rgb colour) {
        ++generation;
        if (contains(x, y))
            pixels[index(x, y)] = colour & 0xFFFFFFu;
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
    // The main area as the store's picture was last faded over all of it, and what it was
    // made from: the same faded picture follows every task of a game, and copying it back is
    // cheaper than fading it again.
    struct FadedArea {
        Canvas canvas;
        std::uint64_t generation = 0;
        int picture_width = -1;
        int picture_height = -1;
    } faded;

    // Size of the picture now in each store.
    int picture_width = 0;
    int picture_height = 0;
    int ghost_width = 0;
    int ghost_height = 0;
    int avatar_width = 0;
    int avatar_height = 0;

  private:
    struct Free {
        void operator()(Rgb* memory) const { std::free(memory); }
    };
    std::unique_ptr<Rgb, Free> memory_; // the three stores in one block, zeroed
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
