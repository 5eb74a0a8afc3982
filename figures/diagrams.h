// Diagrams of the counting and chance tasks: square grids, grid triangles, cube blocks, the net
// of a die with number labels, and the wheel of fortune.
//
// Each diagram is first a line list from its dimensions; the routines that take the random source
// draw the dimensions from it, put the diagram on its plain backing (LineList::put_backing_behind)
// and give the dimensions they drew.
#pragma once

#include "figures/line_list.h"

namespace kubolux {

struct RandomSource;

inline constexpr Rgb grid_blue = rgb(0, 0, 255);
inline constexpr Rgb grid_light_blue = rgb(150, 150, 255);
inline constexpr Rgb wheel_red = rgb(255, 0, 0);

// A number in the label font, its text's top left at (x, y).
void draw_number_label(LineList& lines, int x, int y, int value);

// The cross-shaped net of a cube: four squares in a row from (x, y), one below and one above
// the second.
void draw_cube_net(LineList& lines, int x, int y, int side);
// The top-left corner of face 1..6 of that net: 1 to 4 the row from the left, 5 below the
// second square, 6 above it.
Point cube_net_face_corner(int x, int y, int side, int face);

// width × height cells of `cell` pixels from the top left (x, y): blue inner lines, black border.
void draw_square_grid(LineList& lines, int x, int y, int cell, int width, int height);
// A light blue grid of width × height cells and over it a black right triangle on half of it:
// orientation 0 with the right angle at the top left, 1 at the bottom left, 2 at the bottom
// right.
void draw_grid_triangle(LineList& lines, int x, int y, int cell, int width, int height,
                        int orientation);
// A block of width × height × depth cubes: the front face at (x, y) and its depth drawn up and
// to the right at half scale, a depth step of one cube moving by (+cell/2, -cell/2).
void draw_cube_block(LineList& lines, int x, int y, int cell, int width, int height, int depth);

// The wheel of fortune around the centre (x, y) from the start to the end angle (degrees; 0 is
// the rightmost point, angles grow clockwise), with a red pointer above it, the rim, the red
// borders of the layout's sectors and the number of each sector. Layouts 1 to 10; any other
// draws the pointer and the outer rim only.
void draw_wheel_of_fortune(LineList& lines, int x, int y, int radius, double start_angle,
                           double end_angle, int layout);
inline constexpr int wheel_layout_count = 10;

// The sizes a random diagram drew: width and height in cells, and the depth of a block or the
// orientation of a triangle (0 for a grid).
struct DrawnSizes {
    int width = 0;
    int height = 0;
    int third = 0;
};

// Width and height 1 to 9.
DrawnSizes draw_square_grid(RandomSource& random, LineList& lines, int x, int y, int cell);
// Width = height, one of 2, 4, 6, 8; a random orientation.
DrawnSizes draw_grid_triangle_square(RandomSource& random, LineList& lines, int x, int y,
                                     int cell);
// Width one of 2, 4, 6, 8, height 2 to 9; a random orientation.
DrawnSizes draw_grid_triangle_rectangle(RandomSource& random, LineList& lines, int x, int y,
                                        int cell);
// Width and height 2 to 6, depth 1 to 3.
DrawnSizes draw_cube_block(RandomSource& random, LineList& lines, int x, int y, int cell);

} // namespace kubolux
