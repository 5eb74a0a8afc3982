// The state of the one picture-sequence player: the frames of a "video_%d" folder, kept as their
// files hold them, how far loading has come, and where and when the playback shows its frames.
#pragma once

#include "toolkit/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kubolux {

// A sequence plays at most a minute at 25 frames a second.
inline constexpr int largest_frame_count = 1500;
// The bytes of a sequence's frame files together stay within this; loading stops there and the
// frames held play. A minute of full-area JPEG frames (1500 of 1280 × 720, 100 to 200 KB each at
// the quality a camera or an editor writes) takes 150 to 300 MiB, so such a video fits whole
// even at a high quality of up to 350 KB a frame, while the program never holds more for a
// video than when it kept its decoded frames under the same figure. BMP frames are kept as they
// are too: of 1280 × 720 in 24 bits, about 190 (7.8 s) fit.
inline constexpr std::size_t frame_memory_budget = std::size_t{512} << 20;
// The folder name is cut to this many bytes.
inline constexpr std::size_t largest_folder_name = 299;

enum class SequenceState { empty, loading, ready, playing };

struct PictureSequencePlayer {
    // One per frame, the bytes of its file, decoded when it is shown; empty until loaded, and
    // for good when it has no readable file.
    std::vector<StoredPicture> frames;
    int frame_count = 0;
    std::string folder;
    int loaded = 0;
    SequenceState state = SequenceState::empty;
    std::size_t frame_bytes = 0; // the bytes of the frames loaded so far, against the budget

    // Playback: the frame shown next, the top left in window pixels, and the times in
    // milliseconds of the toolkit's clock.
    int current = 0;
    int x = 0;
    int y = 0;
    int frames_per_second = 0;
    std::uint64_t start_ms = 0;
    std::uint64_t frame_period_ms = 0;
    std::uint64_t next_frame_ms = 0; // from the start

    // The frame shown last, decoded: its memory takes the next frame; released when the
    // playback ends.
    Pixmap shown_frame;

    // The largest frame loaded: the playback clears this much when it ends.
    int largest_width = 0;
    int largest_height = 0;

    // These outlive a reset: the toolkit's id of the player's 10 ms callback (0 before the first
    // start), the memory the frames of a sequence may take, and the folders whose cut by that
    // budget the console has named this run.
    int callback_id = 0;
    std::size_t memory_budget = frame_memory_budget;
    std::set<std::string> cut_reported;
};

} // namespace kubolux
