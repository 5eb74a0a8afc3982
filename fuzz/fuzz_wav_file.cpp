// Fuzz target: a WAV file's bytes through the reader that checks every sound before it plays.
#include "toolkit/wav_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kubolux::WavReading reading =
        kubolux::parse_wav(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.clip) {
        // Every refusal says why.
        if (reading.refusal.empty())
            __builtin_trap();
        return 0;
    }
    // A clip is what the player can take: whole frames, every sample from a byte or two of
    // the file.
    const kubolux::SoundClip& clip = *reading.clip;
    if (!kubolux::clip_problem(clip).empty() ||
        clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0 ||
        clip.samples.size() > size)
        __builtin_trap();
    return 0;
}
