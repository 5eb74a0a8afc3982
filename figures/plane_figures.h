// Plane figures, angles and arrangements of lines, drawn into a line list.
//
// The pixel figures (square, rectangle, kite, rhombus, trapezoids) take their sizes in pixels
// with (x, y) their top-left corner; halves are integer halves toward zero. The scaled figures
// (triangles, angles, lines) turn their size into a unit of size × 0.0416 and put their points
// at whole pixels around the reference point (x, y), near the figure's middle.
#pragma once

#include "figures/line_list.h"

namespace kubolux {

void draw_square(LineList& lines, int x, int y, int side);
void draw_rectangle(LineList& lines, int x, int y, int width, int height);
// Corners top (w/2, 0), left (0, w/2), right (w, w/2), bottom (w/2, h): the side corners sit at
// depth w/2, so the upper sides are shorter than the lower ones unless height = width, which
// gives a square standing on a corner.
void draw_kite(LineList& lines, int x, int y, int width, int height);
// Corners top (w/2, 0), left (0, h/2), right (w, h/2), bottom (w/2, h): four equal sides when
// width and height are even, and diagonals of width and height.
void draw_rhombus(LineList& lines, int x, int y, int width, int height);
// Isosceles, parallel sides horizontal: top from (0,0) to (top,0), bottom of length `bottom`
// centred below it at depth height.
void draw_trapezoid(LineList& lines, int x, int y, int top, int bottom, int height);
// Isosceles, parallel sides vertical: left from (0,0) to (0,left), right of length `right`
// centred beside it at distance width.
void draw_trapezoid_sideways(LineList& lines, int x, int y, int left, int right, int width);

void draw_triangle_up(LineList& lines, int x, int y, double size);
void draw_triangle_down(LineList& lines, int x, int y, double size);
void draw_right_triangle_left(LineList& lines, int x, int y, double size);
void draw_right_triangle_right(LineList& lines, int x, int y, double size);

// Two black rays from a vertex and an arc of radius 16 units around it, painted first.
void draw_acute_angle_a(LineList& lines, int x, int y, double size);
void draw_acute_angle_b(LineList& lines, int x, int y, double size);
void draw_right_angle_a(LineList& lines, int x, int y, double size);
void draw_right_angle_b(LineList& lines, int x, int y, double size);
void draw_obtuse_angle_a(LineList& lines, int x, int y, double size);
void draw_obtuse_angle_b(LineList& lines, int x, int y, double size);

// Three straight lines: parallel, or crossing in two or in three points.
void draw_parallel_lines_a(LineList& lines, int x, int y, double size);
void draw_parallel_lines_b(LineList& lines, int x, int y, double size);
void draw_lines_two_crossings_a(LineList& lines, int x, int y, double size);
void draw_lines_two_crossings_b(LineList& lines, int x, int y, double size);
void draw_lines_three_crossings_a(LineList& lines, int x, int y, double size);
void draw_lines_three_crossings_b(LineList& lines, int x, int y, double size);

} // namespace kubolux
