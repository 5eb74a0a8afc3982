// Solids drawn into a line list: wire-frame polyhedra with their hidden edges, and the curved
// solids as ellipses of single pixels with straight sides.
//
// The reference point (x, y) is near the middle of the solid. Units: size × 0.020833333 for the
// tetrahedron, octahedron, icosahedron, dodecahedron and cuboid; size × 0.0416 for the pyramid,
// the cylinders and cones; size × 0.06 for the sphere.
#pragma once

#include "figures/line_list.h"

namespace kubolux {

// Polyhedra: the hidden edges first, dashed in hidden_edge_colour, then the visible edges in
// black, so a visible edge covers a hidden one where they cross. Every edge is one line.
void draw_tetrahedron(LineList& lines, int x, int y, double size);
void draw_octahedron(LineList& lines, int x, int y, double size);
void draw_icosahedron(LineList& lines, int x, int y, double size);
void draw_dodecahedron(LineList& lines, int x, int y, double size);
void draw_cuboid(LineList& lines, int x, int y, double size);
// A pyramid on a square base.
void draw_pyramid(LineList& lines, int x, int y, double size);

// Curved solids: ellipses of radii rx = trunc(8u) and ry = trunc(0.3 rx), one pixel per step of
// 1/(10u) from 0 while below 6.29, each ellipse a curve; a hidden back half (from 3.1415 on) in
// back_half_colour, dashed.
void draw_cylinder(LineList& lines, int x, int y, double size);
void draw_cylinder_lying(LineList& lines, int x, int y, double size);
void draw_cone(LineList& lines, int x, int y, double size);
void draw_cone_inverted(LineList& lines, int x, int y, double size);
// The outline circle and the equator; the centre is 10 units below the reference point.
void draw_sphere(LineList& lines, int x, int y, double size);

} // namespace kubolux
