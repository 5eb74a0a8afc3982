// The state of the one picture-sequence player: the frames of a "video_%d" folder, how far
// loading has come, and where and when the playback shows its frames.
#pragma once

#include "toolkit/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kubolux {

// A sequence plays at most a minute at 25 frames a second.
inline constexpr int largest_frame_count = 1500;
// Decoded frames together stay below this; loading stops there and the frames held play.
inline constexpr std::size_t frame_memory_budget = std::size_t{512} << 20;
// The folder name is cut to this many bytes.
inline constexpr std::size_t largest_folder_name = 299;

enum class SequenceState { empty, loading, ready, playing };

struct PictureSequencePlayer {
    std::vector<Pixmap> frames; // one per frame, empty until loaded
    int frame_count = 0;
    std::string folder;
    int loaded = 0;
    SequenceState state = SequenceState::empty;
    std::size_t frame_bytes = 0; // memory of the frames loaded so far

    // Playback: the frame shown next, the top left in window pixels, and the times in
    // milliseconds of the toolkit's clock.
    int current = 0;
    int x = 0;
    int y = 0;
    int frames_per_second = 0;
    std::uint64_t start_ms = 0;
    std::uint64_t frame_period_ms = 0;
    std::uint64_t next_frame_ms = 0; // from the start

    // The largest frame loaded: the playback clears this much when it ends.
    int largest_width = 0;
    int largest_height = 0;

    // Both outlive a reset: the toolkit's id of the player's 10 ms callback (0 before the first
    // start), and the memory the frames of a sequence may take.
    int callback_id = 0;
    std::size_t memory_budget = frame_memory_budget;
};

} // namespace kubolux
