// The unit of the scaled figures: offsets in figure units around a reference point, rounded to
// pixels.
#pragma once

#include "toolkit/toolkit.h"

#include <cmath>

namespace kubolux {

// Scale factors from a figure's size argument to its unit.
inline constexpr double plane_unit_factor = 0.0416; // plane figures, angles, lines, curved
inline constexpr double polyhedron_unit_factor = 0.020833333; // polyhedra and the cuboid
inline constexpr double sphere_unit_factor = 0.06;

// Pixels are rounded to the nearest integer, halves away from zero.
inline int round_to_pixel(double value) { return static_cast<int>(std::lround(value)); }

struct FigureUnit {
    int x = 0;
    int y = 0;
    double u = 0.0;

    FigureUnit(int x_in, int y_in, double size, double factor)
        : x(x_in), y(y_in), u(size * factor) {}

    // The point (kx, ky) figure units from the reference point.
    Point at(double kx, double ky) const {
        return {x + round_to_pixel(u * kx), y + round_to_pixel(u * ky)};
    }
};

} // namespace kubolux
