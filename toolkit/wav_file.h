// Sounds in memory and the WAV files they are read from. The program reads WAV files itself,
// within bounds: uncompressed PCM of 8 or 16 bits, mono or stereo, as the game's own sounds
// and ordinary recordings are; every other file is refused with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

// Samples of 16 bits, the channels of a frame side by side.
struct SoundClip {
    int sample_rate = 0; // frames a second
    int channels = 0;    // 1 or 2
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// The largest WAV file the program plays: six minutes of CD-quality stereo, twelve of the
// game's own 22050 Hz mono. Larger files are refused before they are read.
inline constexpr std::size_t largest_sound_file_bytes = 32u << 20;
// The most samples a clip holds in memory, 32 MiB of them.
inline constexpr std::size_t largest_clip_samples = largest_sound_file_bytes / 2;
inline constexpr int lowest_sample_rate = 8000;
inline constexpr int highest_sample_rate = 96000;

// Why a clip cannot be played; empty when it can: a rate out of range, a channel count other
// than 1 or 2, no frames, or more than largest_clip_samples.
std::string clip_problem(const SoundClip& clip);

struct WavReading {
    std::optional<SoundClip> clip; // the sound, when the bytes are a WAV file the program plays
    std::string refusal;           // else why not
};

// The sound of a WAV file's bytes. Chunks are followed by their sizes, which must fit into
// the bytes; the first "fmt " and the first "data" chunk count. A trailing part of a frame
// is dropped.
WavReading parse_wav(std::string_view bytes);

struct WavFile {
    bool found = false; // a regular file stands at the path
    WavReading reading; // what it holds; empty when none was found
};

// Reads and checks the WAV file at the path: a regular file of at most
// largest_sound_file_bytes.
WavFile read_wav_file(const std::filesystem::path& path);

} // namespace kubolux
