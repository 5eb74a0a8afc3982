// The ten little scenes of the picture sequences (rocket, balloons, fish, sunrise, car, boat,
// kite, snowman, butterfly, fireworks), painted at any moment of their run.
#pragma once

#include <QPainter>

namespace kubolux::assets {

inline constexpr int scene_count = 10;
// Scenes paint into this logical area; the caller scales the painter to its picture size.
inline constexpr double scene_width = 1280.0;
inline constexpr double scene_height = 720.0;

// Paints scene 1..scene_count at `time` seconds after its start (0 .. about 2.4).
void paint_scene(QPainter& painter, int scene, double time);
// The moment that shows the scene best as a still picture.
double scene_poster_time(int scene);

} // namespace kubolux::assets
