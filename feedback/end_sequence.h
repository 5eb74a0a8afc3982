// The end of the program: the game's picture shrinking into the middle of the main area and the
// game's video, or, when no game was played, a reward picture and the ghost hunt.
#pragma once

namespace kubolux {

struct Program;

// ENDE with sound on: prints "< E N D E >" and plays the end sound of the game's video; then,
// after a game, shrinks the picture and plays the video with its sound, after a champion nothing
// more, and without a game the end reward. Returns at once when the window is closed.
void run_end_sequence(Program& program);
// A random picture of "Bilder" fills the main area and the ghost hunt runs on it.
void play_end_reward(Program& program);
// The 101 steps of the shrink towards a picture of width × height in the middle of the main
// area, each followed by a wait of 0.01 s; false when the window was closed meanwhile.
bool shrink_stored_picture(Program& program, int width, int height);

} // namespace kubolux
