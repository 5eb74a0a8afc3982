// Drawing pieces shared by all pictures: skies, suns, clouds, stars, balloons, flowers, cubes,
// confetti, faces and chunky block letters. All take a QPainter with antialiasing on and draw in
// its current coordinates.
#pragma once

#include "tools/assets/synth.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <string_view>

namespace kubolux::assets {

// The dark violet of every outline.
QColor line_colour();
// A pen with round joins and caps, for outlines.
QPen round_pen(double width, const QColor& colour = line_colour());

// A canvas to paint on: opaque, filled with white.
QImage make_canvas(int width, int height);
// Starts painting with antialiasing; the caller ends it by letting the painter go out of scope.
void prepare_painter(QPainter& painter);

// Bright colours a child names at once, in rainbow order.
QColor rainbow_colour(int index);

void fill_vertical_gradient(QPainter& painter, const QRectF& area, const QColor& top,
                            const QColor& bottom);
// Sun with rays turned by `ray_turn` degrees; `face` adds eyes and a smile.
void draw_sun(QPainter& painter, QPointF centre, double radius, double ray_turn, bool face);
void draw_cloud(QPainter& painter, QPointF centre, double scale);
void draw_star(QPainter& painter, QPointF centre, double outer, double inner, const QColor& fill,
               double turn = 0.0, int points = 5);
// A balloon of `radius` with its knot and a wavy string hanging down; `sway` bends the string.
void draw_balloon(QPainter& painter, QPointF centre, double radius, const QColor& fill,
                  double sway);
// Two eyes and a smile fitting a face of `size` across.
void draw_face(QPainter& painter, QPointF centre, double size);
// A flower on a stem standing at `base`; `open` (0..1) unfolds the petals.
void draw_flower(QPainter& painter, QPointF base, double height, const QColor& petals,
                 double open = 1.0);
// Rolling hills filling from `horizon` (± amplitude) down to `bottom`.
void draw_hills(QPainter& painter, double width, double horizon, double amplitude, double phase,
                double bottom, const QColor& fill);
// An isometric cube whose top corner points up, centred on `centre`, `size` across.
void draw_cube(QPainter& painter, QPointF centre, double size, const QColor& top,
               const QColor& left, const QColor& right);
// Strips and dots of paper spread over `area`; `fall` (in pixels) moves them down, wrapping.
void draw_confetti(QPainter& painter, const QRectF& area, int count, std::uint64_t seed,
                   double fall = 0.0, double size = 1.0);

// Block letters of 5 × 7 cells (A–Z as needed by the game's words, digits, '!', '%', ' ').
// Unknown characters are left blank.
double block_text_width(std::string_view text, double cell);
// Draws `text` centred on `centre`, each letter in its own rainbow colour when `rainbow`, else
// in `fill`, with a dark outline and a soft shadow.
void draw_block_text(QPainter& painter, QPointF centre, std::string_view text, double cell,
                     bool rainbow, const QColor& fill = QColor(255, 255, 255),
                     const QColor& outline = QColor(40, 30, 80));

} // namespace kubolux::assets
