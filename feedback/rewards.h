// Reward pictures: loading pictures into the planes, the start picture, level done, champion,
// avatar, logo and the time bar.
#pragma once

#include "toolkit/canvas.h"

#include <string>

namespace kubolux {

struct Program;

// Loads a picture file into the work pixmap. For a ".bmp" path with a JPEG of the same name the
// JPEG stands in for it, decoded in memory; no file is written.
void load_picture_with_jpeg_stand_in(Program& program, const std::string& area_name,
                                     const std::string& bmp_path);

void load_video_picture(Program& program, int video, int picture);
void load_champion_picture(Program& program, int number);
void load_reward_picture(Program& program, int number);

// The start picture of a game, the level-done and the champion's picture: each is on the screen
// as soon as it is drawn, before its sound starts, and stays there through its wait.
void show_video_picture(Program& program);
void show_level_done(Program& program);
void show_champion(Program& program);
void show_avatar(Program& program, int x, int y, double share);
void show_logo(Program& program);
void draw_time_bar(Program& program, int used, int limit);

// The four bars of the status panel, each in its area with its label.
enum class StatusBar { progress, time, right, wrong };
// Draws a bar of the status panel: its empty area with its label, then the bar over the left
// `filled` pixels in `colour`, the label staying whole over it (white over a dark bar, black over
// a light one). `label` stands in for the bar's own label where it is given.
void draw_status_bar(Program& program, StatusBar bar, int filled, Rgb colour,
                     const char* label = nullptr);

} // namespace kubolux
