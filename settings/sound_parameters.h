// The twelve counts of recorded sounds, videos and reward pictures, and their parameter file.
#pragma once

#include <array>

namespace kubolux {

struct Program;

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
};

// One line of the parameter file as a count: a floating-point number truncated toward zero;
// a line that does not start with a number gives 0, and values beyond int are cut to its range.
int parse_parameter_line(const char* line);

// Reads the parameter file over the counts; a missing file prints its message, waits 5 s and
// keeps the counts.
void load_sound_parameters(Program& program);

} // namespace kubolux
