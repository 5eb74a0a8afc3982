// Drawing the picture planes onto the graphic areas: the reward picture faded or whole, the
// avatar, and saving and restoring a rectangle of the main graphic area.
#pragma once

namespace kubolux {

struct Program;

// The stored picture scaled to cover the main area, fading from white at the top row to about
// half strength at the bottom; pixels beyond the picture are white. Not shown here.
void draw_picture_faded(Program& program, int x, int y, int width, int height);
// The stored picture scaled to cover the main area; pixels beyond the picture are left alone.
// Leaves the main area as the drawing target, not shown.
void draw_stored_picture(Program& program, int x, int y, int width, int height);
void redraw_stored_picture(Program& program);
void draw_avatar_picture(Program& program, int x, int y, int width, int height);
// Rectangles with both ends included on saving, upper ends excluded on restoring.
void save_screen_region(Program& program, int x0, int x1, int y0, int y1);
void restore_screen_region(Program& program, int x0, int x1, int y0, int y1);

} // namespace kubolux
