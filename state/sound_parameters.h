// The twelve counts of recorded sounds, videos and reward pictures that the feedback draws from.
#pragma once

#include <array>

namespace kubolux {

// The parameter file: in the user's settings folder where the user keeps one there, else in
// the data folder.
inline constexpr const char* user_sound_parameter_file = "soundparameter.txt";
inline constexpr const char* sound_parameter_file = "sound/soundparameter.txt";

struct SoundParameters {
    // In the order of the lines of the parameter file; the start-up defaults.
    int soundvideo = 0;
    int soundanfang = 1;
    int soundchampion = 1;
    int soundende = 1;
    int soundgeschafft = 1;
    int soundkeepitup = 1;
    int soundover = 1;
    int soundright = 1;
    int soundwait = 0;
    int soundwell = 0;
    int soundwrong = 0;
    int picture_count = 1;

    std::array<int*, 12> lines() {
        return {&soundvideo,     &soundanfang,   &soundchampion, &soundende,
                &soundgeschafft, &soundkeepitup, &soundover,     &soundright,
                &soundwait,      &soundwell,     &soundwrong,    &picture_count};
    }
    std::array<int, 12> values() const {
        return {soundvideo, soundanfang, soundchampion, soundende, soundgeschafft, soundkeepitup,
                soundover,  soundright,  soundwait,     soundwell, soundwrong,     picture_count};
    }
};

} // namespace kubolux
