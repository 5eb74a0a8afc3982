// Pixel loops between the picture planes and the canvases; they write canvas memory directly.
#include "feedback/picture_drawing.h"

#include "state/program.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kubolux {

namespace {

// The scale that makes a picture of width × height cover the main area.
double cover_scale(const Program& program, int width, int height) {
    // Counts picture pixels per area pixel. The smaller ratio fills both directions and cuts the
    // rest at the right or bottom: 1600 × 720 on an area of 1280 × 720 gives min(1.25, 1) = 1, and
    // the last 320 columns are not shown.
    return std::min(static_cast<double>(width) / program.screen.main_area_width,
                    static_cast<double>(height) / program.screen.main_area_height);
}

// Source columns of the area's columns at scale s; -1 where the picture has no column.
std::vector<int> source_indices(int count, double scale, int limit) {
    // A lookup table, worked out once per drawing so that the pixel loops need no floating-point
    // arithmetic. A negative count gives an empty table.
    std::vector<int> source(static_cast<std::size_t>(std::max(count, 0)));
    // With the scale from cover_scale the indices stay below the picture's own size, so -1 appears
    // where the picture is larger than the planes can hold, or has no size. For rows the callers
    // cut the limit to plane_rows themselves.
    const int inside = std::min(limit, plane_columns);
    for (int i = 0; i < count; ++i) {
        const int s = static_cast<int>(i * scale);
        source[static_cast<std::size_t>(i)] = s < inside ? s : -1;
    }
    return source;
}

// Canvas memory holds 32-bit pixels with the opacity in the top byte. Code that writes it directly
// has to set that byte itself, as here.
constexpr std::uint32_t shrink_border = 0xFF000000u | rgb(222, 222, 225);

// The destination size of a source size at a scale; 0 for a scale that is not positive.
int scaled_size(int size, double scale) {
    // Written as a negation so that a scale that is not a number also gives 0.
    if (!(scale > 0))
        return 0;
    // The cap keeps the conversion to int defined for huge scales and leaves room for adding the
    // position afterwards.
    return static_cast<int>(std::min(size * scale, 1e7));
}

// The stored colour averaged over the box of columns [x0, x1) and rows [y0, y1), cut to the
// planes; the one pixel at (x0, y0) when nothing is left of the box.
std::uint32_t box_average(const PlaneStore& store, int x0, int x1, int y0, int y1) {
    x1 = std::min(x1, plane_columns);
    y1 = std::min(y1, plane_rows);
    // The fallback reads (x0, y0) unchecked, so the caller must pass a corner inside the planes.
    if (x1 <= x0 || y1 <= y0)
        return store.at(x0, y0);
    // An unsigned sum holds 255 for about 16.8 million pixels, which bounds the size of the box.
    unsigned red = 0, green = 0, blue = 0;
    for (int sy = y0; sy < y1; ++sy) {
        const Rgb* row = store.row(sy);
        for (int sx = x0; sx < x1; ++sx) {
            red += red_of(row[sx]);
            green += green_of(row[sx]);
            blue += blue_of(row[sx]);
        }
    }
    // The division drops the remainder: 10, 11, 11 and 11 add up to 43 and average to 10.
    const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
    return rgb(static_cast<int>(red / count), static_cast<int>(green / count),
               static_cast<int>(blue / count));
}

} // namespace

// Paints the picture white at the top and stronger row by row downwards. The strength depends on
// the row within the area, not on the canvas or the picture, and is j / 1400: half at row 700.
// Nothing is shown here; the caller has to do that.
void draw_picture_faded(Program& program, int x, int y, int width, int height) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    Canvas& canvas = toolkit.canvas(program.screen.main_area);
    const int area_width = program.screen.main_area_width;
    const int area_height = program.screen.main_area_height;
    const double scale = cover_scale(program, width, height);
    const std::vector<int> columns = source_indices(area_width, scale, width);
    const std::vector<int> rows = source_indices(area_height, scale, std::min(height, plane_rows));
    const PlaneStore& store = program.planes.store;
    // Over the whole area, a picture faded before from the same store is copied back.
    PicturePlanes::FadedArea& faded_before = program.planes.faded;
    // The cache holds a complete canvas, so it serves only drawings that start at the corner and
    // cover the canvas exactly.
    const bool whole_area =
        x == 0 && y == 0 && canvas.width() == area_width && canvas.height() == area_height;
    // The generation stands for the store's content. A change of the stored pixels that left it as
    // it was would bring the old picture back.
    const bool same_as_before =
        faded_before.generation == store.generation && faded_before.picture_width == width &&
        faded_before.picture_height == height &&
        faded_before.canvas.width() == canvas.width() &&
        faded_before.canvas.height() == canvas.height();
    if (whole_area && same_as_before) {
        // Replaces the whole canvas, including whatever was drawn over the picture since.
        std::copy_n(faded_before.canvas.data(),
                    static_cast<std::size_t>(canvas.width()) * canvas.height(), canvas.data());
        return;
    }
    // The columns of the area that fall on the canvas.
    const int i0 = std::max(0, -x);
    // With i0 this keeps x + i inside the canvas row, which the direct writes below rely on, as
    // they check nothing.
    const int i1 = std::min(area_width, canvas.width() - x);
    // Refilled for every row, since the fade depends on j. In row 719 black becomes 255 - (255 *
    // 719 + 1399) / 1400 = 255 - 131 = 124. The values fit a byte as long as j does not exceed
    // 1400.
    std::array<std::uint8_t, 256> fade{};
    for (int j = 0; j < area_height; ++j) {
        const int py = y + j;
        if (py < 0 || py >= canvas.height() || i0 >= i1)
            continue;
        std::uint32_t* line = canvas.data() + static_cast<std::size_t>(py) * canvas.width();
        const int sj = rows[static_cast<std::size_t>(j)];
        if (sj < 0) {
            std::fill(line + x + i0, line + x + i1, 0xFFFFFFFFu);
            continue;
        }
        // trunc((b - 255) * j / 1400 + 255) for every byte value b of this row, in whole
        // numbers: 255 - ceil((255 - b) * j / 1400).
        for (int b = 0; b < 256; ++b)
            fade[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(255 - ((255 - b) * j + 1399) / 1400);
        const Rgb* source = store.row(sj);
        // Neighbouring pixels of one source column (a picture smaller than the area) share its
        // faded colour; beyond the picture (column -1) the area is white, which stays white.
        int faded_column = -1;
        // Has to be white to match the starting column of -1: a row that begins beyond the picture
        // skips the calculation and uses this value.
        std::uint32_t faded = 0xFFFFFFFFu;
        for (int i = i0; i < i1; ++i) {
            const int si = columns[static_cast<std::size_t>(i)];
            if (si != faded_column) {
                faded_column = si;
                const Rgb colour = si < 0 ? 0xFFFFFF : source[si];
                faded = 0xFF000000u |
                        rgb(fade[red_of(colour)], fade[green_of(colour)], fade[blue_of(colour)]);
            }
            line[x + i] = faded;
        }
    }
    if (whole_area)
        faded_before = {canvas, store.generation, width, height};
}

// Draws at full strength. Unlike the faded drawing, it leaves the canvas as it was wherever the
// picture has no row or column, and it keeps no copy for later.
void draw_stored_picture(Program& program, int x, int y, int width, int height) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    Canvas& canvas = toolkit.canvas(program.screen.main_area);
    const double scale = cover_scale(program, width, height);
    const std::vector<int> columns = source_indices(program.screen.main_area_width, scale, width);
    const std::vector<int> rows =
        source_indices(program.screen.main_area_height, scale, std::min(height, plane_rows));
    const PlaneStore& store = program.planes.store;
    for (int j = 0; j < program.screen.main_area_height; ++j) {
        const int sj = rows[static_cast<std::size_t>(j)];
        if (sj < 0)
            continue;
        for (int i = 0; i < program.screen.main_area_width; ++i) {
            const int si = columns[static_cast<std::size_t>(i)];
            if (si >= 0)
                canvas.set_pixel(x + i, y + j, store.at(si, sj));
        }
    }
}

// The drawing alone changes only the canvas; the call to show brings it to the window.
void redraw_stored_picture(Program& program) {
    draw_stored_picture(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    program.toolkit.show(program.screen.main_area);
}

AreaRect draw_stored_picture_scaled(Program& program, int x, int y, int width, int height,
                                    double sx, double sy) {
    // Passing the picture's whole rectangle as the earlier one paints the complete border, which
    // suits a first or single drawing.
    return draw_stored_picture_scaled(program, x, y, width, height, sx, sy,
                                      AreaRect{0, 0, width, height});
}

// The scales count drawn pixels per stored pixel, the inverse of cover_scale, so positions are
// divided by them. Steps of an animation pass the returned rectangle as `before` of the next call,
// and only the strip the picture has left is repainted. That works as long as nothing else paints
// over the border in between.
AreaRect draw_stored_picture_scaled(Program& program, int x, int y, int width, int height,
                                    double sx, double sy, AreaRect before) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    Canvas& canvas = toolkit.canvas(program.screen.main_area);
    const PlaneStore& store = program.planes.store;
    const int drawn_width = scaled_size(width, sx);
    const int drawn_height = scaled_size(height, sy);
    // The part of the drawn rectangle that falls on the canvas.
    const int i0 = std::max(0, -x), i1 = std::min(drawn_width, canvas.width() - x);
    const int j0 = std::max(0, -y), j1 = std::min(drawn_height, canvas.height() - y);
    if (i0 < i1 && j0 < j1) {
        // Up to half size, copying single pixels would skip stored ones, so a box is averaged
        // instead. Both scales must be that small; otherwise one stored pixel is copied per drawn
        // pixel.
        const bool averaged = sx <= 0.5 && sy <= 0.5;
        // A drawn pixel exists, so 1/sx is below the width, and the box stays small.
        const int box_width = averaged ? std::max(1, static_cast<int>(1 / sx)) : 1;
        // At a scale of 0.4 the box is 2 pixels long, from 1 / 0.4 = 2.5. Drawn pixel 3 then
        // starts at stored pixel 7 and averages 7 and 8.
        const int box_height = averaged ? std::max(1, static_cast<int>(1 / sy)) : 1;
        // The columns are the same for every row, so they are worked out once. Clamping them to
        // the planes repeats the last stored column where the picture is larger than the store.
        std::vector<int> source_columns(static_cast<std::size_t>(i1 - i0));
        for (int i = i0; i < i1; ++i)
            source_columns[static_cast<std::size_t>(i - i0)] =
                std::clamp(static_cast<int>(i / sx), 0, plane_columns - 1);
        for (int j = j0; j < j1; ++j) {
            const int sj = std::clamp(static_cast<int>(j / sy), 0, plane_rows - 1);
            std::uint32_t* line = canvas.data() + static_cast<std::size_t>(y + j) * canvas.width();
            if (averaged) {
                for (int i = i0; i < i1; ++i) {
                    const int si = source_columns[static_cast<std::size_t>(i - i0)];
                    line[x + i] =
                        0xFF000000u | box_average(store, si, si + box_width, sj, sj + box_height);
                }
                continue;
            }
            // Every source column and row lies inside the store.
            const Rgb* row = store.row(sj);
            for (int i = i0; i < i1; ++i)
                line[x + i] = 0xFF000000u | row[source_columns[static_cast<std::size_t>(i - i0)]];
        }
    }
    // The border: what the picture left of `before`, inside the picture's rectangle from the
    // corner of the area.
    const AreaRect drawn{x, y, x + drawn_width, y + drawn_height};
    // The border never reaches beyond the picture's unscaled size or the canvas, whatever `before`
    // says.
    const int border_width = std::max(std::min(width, canvas.width()), 0);
    const int border_height = std::max(std::min(height, canvas.height()), 0);
    const int left = std::clamp(before.left, 0, border_width);
    // Using left as the lower bound keeps right from falling below it, so an inverted or outlying
    // `before` gives an empty strip rather than a negative length.
    const int right = std::clamp(before.right, left, border_width);
    const int top = std::clamp(before.top, 0, border_height);
    const int bottom = std::clamp(before.bottom, top, border_height);
    for (int j = top; j < bottom; ++j) {
        std::uint32_t* line = canvas.data() + static_cast<std::size_t>(j) * canvas.width();
        // Rows wholly above or below the new picture are filled across. A drawn size of 0 sends
        // every row here, so all of `before` turns into border.
        if (j < drawn.top || j >= drawn.bottom) {
            std::fill(line + left, line + right, shrink_border);
            continue;
        }
        std::fill(line + left, line + std::clamp(drawn.left, left, right), shrink_border);
        std::fill(line + std::clamp(drawn.right, left, right), line + right, shrink_border);
    }
    // Returned without cutting it to the canvas; the next call clamps it.
    return drawn;
}

// Overwrites the stored picture from its corner with what the canvas shows, so that store
// positions equal area positions, as the ghost drawing needs. The recorded picture_width and
// picture_height are not changed.
void grab_main_area(Program& program, int width, int height) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    const Canvas& canvas = toolkit.canvas(program.screen.main_area);
    PlaneStore& store = program.planes.store;
    const int columns = std::min({width, canvas.width(), plane_columns});
    const int rows = std::min({height, canvas.height(), plane_rows});
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            store.set(i, j, canvas.pixel(i, j));
}

void draw_avatar_picture(Program& program, int x, int y, int width, int height) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.avatar_area);
    Canvas& canvas = toolkit.canvas(program.screen.avatar_area);
    const int columns = std::min(width, plane_columns);
    const int rows = std::min(height, plane_rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            canvas.set_pixel(x + i, y + j, program.planes.avatar.at(i, j));
    toolkit.show();
    // Drawing goes back to the main area, so that later calls do not land on the avatar.
    toolkit.begin_drawing(program.screen.main_area);
}

// x1 and y1 belong to the region: 10 to 19 saves 10 columns. There is one saved region, and each
// call replaces the one before.
void save_screen_region(Program& program, int x0, int x1, int y0, int y1) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    const Canvas& canvas = toolkit.canvas(program.screen.main_area);
    const int left = std::max(x0, 0);
    const int top = std::max(y0, 0);
    const int width = std::max(0, std::min(x1, plane_columns - 1) - left + 1);
    const int height = std::max(0, std::min(y1, plane_rows - 1) - top + 1);
    Canvas& saved = program.planes.saved_region;
    // The memory is kept while the size stays the same, so repeated saves of equal regions
    // allocate nothing.
    if (saved.width() != width || saved.height() != height)
        saved = Canvas(width, height, canvas.background());
    // Records the corner after cutting at 0, since that is where the first saved pixel comes from.
    program.planes.saved_origin = {left, top};
    const int rows = std::min(height, canvas.height() - top);
    const int columns = std::min(width, canvas.width() - left);
    // What lies beyond the canvas is kept as its background.
    if (rows < height || columns < width)
        saved.clear(canvas.background());
    // Both counts can be negative when the region starts beyond the canvas. The loop condition
    // then prevents a copy, and the saved region stays plain background.
    for (int y = 0; y < rows && columns > 0; ++y)
        std::copy_n(canvas.data() + static_cast<std::size_t>(top + y) * canvas.width() + left,
                    columns, saved.data() + static_cast<std::size_t>(y) * width);
}

// Copies only what the request, the saved region and the canvas have in common, so a part of the
// region can be put back. Here x1 and y1 are exclusive. The saved pixels stay and can be restored
// again.
void restore_screen_region(Program& program, int x0, int x1, int y0, int y1) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    Canvas& canvas = toolkit.canvas(program.screen.main_area);
    const Canvas& saved = program.planes.saved_region;
    const Point origin = program.planes.saved_origin;
    const int left = std::max({x0, origin.x, 0});
    const int right = std::min({x1, origin.x + saved.width(), canvas.width()});
    const int top = std::max({y0, origin.y, 0});
    const int bottom = std::min({y1, origin.y + saved.height(), canvas.height()});
    // Positions in the saved copy count from its origin: with the origin at column 100, column 150
    // of the canvas is read from saved column 50.
    for (int y = top; y < bottom; ++y)
        if (left < right)
            std::copy_n(saved.data() + static_cast<std::size_t>(y - origin.y) * saved.width() +
                            (left - origin.x),
                        right - left,
                        canvas.data() + static_cast<std::size_t>(y) * canvas.width() + left);
    toolkit.show();
}

} // namespace kubolux
