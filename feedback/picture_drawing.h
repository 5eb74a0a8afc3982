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
// A rectangle of the main area: columns [left, right) and rows [top, bottom).
struct AreaRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The stored picture of width × height drawn at (x, y) on the main area, scaled by sx and sy;
// at both scales up to 0.5 each pixel is the average of the box of pictures pixels it stands
// for. The rest of the width × height rectangle from the corner of the area is painted
// (222,222,225), so a shrinking picture leaves no trail. Not shown here. Returns the rectangle
// the picture was drawn in.
AreaRect draw_stored_picture_scaled(Program& program, int x, int y, int width, int height,
                                    double sx, double sy);
// The same as a step of a sequence whose step before drew the picture in `before`, the border
// around it being painted already: only what is left of `before` gets the border's colour.
AreaRect draw_stored_picture_scaled(Program& program, int x, int y, int width, int height,
                                    double sx, double sy, AreaRect before);
// Copies the main area's pixels (below width × height) into the picture store, so the store
// holds the area as shown; the picture size stays.
void grab_main_area(Program& program, int width, int height);
void draw_avatar_picture(Program& program, int x, int y, int width, int height);
// Rectangles with both ends included on saving, upper ends excluded on restoring.
void save_screen_region(Program& program, int x0, int x1, int y0, int y1);
void restore_screen_region(Program& program, int x0, int x1, int y0, int y1);

} // namespace kubolux
