// The ghost hunt: a ghost fades into the reward picture and the child rests the mouse pointer on
// its nose; three attempts, each slower than the one before.
#pragma once

namespace kubolux {

struct Program;

// Where a ghost stands on the main area and how fast it fades in.
struct GhostPlace {
    int x = 0;
    int y = 0;
    double speed = 0.5; // 0.5 to 0.9
};

// Loads "Bilder/geist.bmp" into the ghost planes, cut to the planes, and records its size.
void load_ghost_picture(Program& program);
// Runs the hunt on the main area with the ghost of width × height; returns when it is over or
// the window has been closed.
void run_ghost_hunt(Program& program, int width, int height);

// One fade step: the ghost's dark pixels mixed into the stored background, stronger with every
// cycle. Only pixels on the main area are touched.
void draw_ghost_fade(Program& program, const GhostPlace& place, int width, int height, int cycle);
// Puts the stored background back where the ghost stood.
void restore_ghost_background(Program& program, const GhostPlace& place, int width, int height);

} // namespace kubolux
