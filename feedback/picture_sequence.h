// The picture-sequence player: opening a "video_%d" folder, reading its frame files one per
// 10 ms tick while the program waits, the timed playback that decodes each frame in its turn,
// and stopping and resetting it.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/picture_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace kubolux {

struct Program;
class Toolkit;

// Frame `number` of a sequence folder: "videob_N.bmp", or where that is missing "videob_N.jpg"
// decoded in memory; nothing is written. Empty when neither can be read.
Pixmap load_frame_picture(const Toolkit& toolkit, const std::string& folder, int number);

// The frame count at the start of "obj-anz.txt": leading white space, one sign, then the digits
// up to the first other character, as a decimal conversion takes them; no digits give 0. A
// count beyond the range of int gives the nearest end of that range.
int parse_frame_count(std::string_view first_bytes);

// Opens the folder (a name longer than 299 bytes is cut), reading the frame count from it;
// the first call of a run registers the player's 10 ms callback. Returns the frame count, 0 when
// the folder holds no sequence.
int start_picture_sequence(Program& program, std::string_view folder);
// Resets the player and opens the folder with count frames, or the count of its
// "obj-anz.txt" when count is 0, and loads frame 1. A count below 1 prints "error FOLDER" on the
// console and leaves the player empty; a count above 1500 prints the same and keeps 1500.
// Returns the frame count. Loading stops before a frame whose file would pass the player's
// memory budget: the frames held play, and the console names the cut once a run.
int open_picture_sequence(Program& program, std::string_view folder, int count);
// Loads the frames still missing at once, serving the window between them. Returns whether the
// player holds frames to play; false when it is empty or the window was closed meanwhile.
bool load_rest_of_picture_sequence(Program& program);
// Loads the frames still missing, then shows frame 1 with
// its top left at (x, y) in window pixels and the others at the given rate. Returns whether the
// sequence plays; false when it holds nothing or the window was closed meanwhile.
bool play_picture_sequence(Program& program, int x, int y, int frames_per_second);
// Ends a playback and fills the place of the largest frame with the colour, by default the
// window's background.
void stop_picture_sequence(Program& program, std::optional<Rgb> fill = std::nullopt);
// Returns once the playback has ended or the window has been closed.
void wait_picture_sequence(Program& program);
// Stops a playback and releases every frame; the callback stays registered.
void reset_picture_sequence(Program& program);
// One step of the player: a frame loaded, or the frames now due shown. Returns whether the
// player still has work (loading or playing).
bool step_picture_sequence(Program& program);

} // namespace kubolux
