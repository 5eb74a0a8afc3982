// The twelve counts of recorded sounds, videos and reward pictures that the feedback draws from.
#pragma once

#include <array>
#include <cstddef>

namespace kubolux {

// The parameter file: in the user's settings folder where the user keeps one there, else in
// the data folder.
inline constexpr const char* user_sound_parameter_file = "soundparameter.txt";
inline constexpr const char* sound_parameter_file = "sound/soundparameter.txt";

// The parameter file holds twelve counts, one a line.
inline constexpr std::size_t sound_parameter_count = 12;

struct SoundParameters {
    // The start-up defaults; sound_parameter_table gives the order of the file's lines.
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

    // The counts in the order of the parameter file's lines.
    std::array<int*, sound_parameter_count> lines();
    std::array<int, sound_parameter_count> values() const;
};

// One line of the parameter file: which count it holds, how the dialogue in OPTIONEN asks for it
// and names it in its overview, the most it takes, and its pause after the new value is shown.
struct SoundParameterLine {
    int SoundParameters::*count;
    const char* prompt; // with the current value
    const char* label;  // in the overview, before the value
    int maximum;
    double pause; // seconds
};

// The lines of the parameter file, in their order.
// clang-format off
inline constexpr std::array<SoundParameterLine, sound_parameter_count> sound_parameter_table = {{
    {&SoundParameters::soundvideo,     "\n Anzahl der Videos %d",                          "Videos",          30,  2},
    {&SoundParameters::soundanfang,    "\n\n Anzahl Töne am Anfang %d",                   "Anfang",          30,  1},
    {&SoundParameters::soundchampion,  "\n\n Anzahl Töne für den Champion %d",            "Champion",        6,   1},
    {&SoundParameters::soundende,      "\n\n Anzahl Töne am Ende %d",                     "Ende",            6,   1},
    {&SoundParameters::soundgeschafft, "\n\n Anzahl Töne am Levelende %d",                "Levelende",       19,  1},
    {&SoundParameters::soundkeepitup,  "\n\n Anzahl Töne zum Anfeuern (weiter so) %d",    "Anfeuern",        5,   1},
    {&SoundParameters::soundover,      "\n\n Anzahl Töne bei zu vielen Fehlern %d",       "zu viele Fehler", 17,  1},
    {&SoundParameters::soundright,     "\n\n Anzahl Töne bei richtiger Antwort %d",       "richtig",         16,  1},
    {&SoundParameters::soundwait,      "\n\n Anzahl Töne beim Warten %d",                 "Warten",          5,   1},
    {&SoundParameters::soundwell,      "\n\n Anzahl Töne zum Loben %d",                   "Loben",           5,   1},
    {&SoundParameters::soundwrong,     "\n\n Anzahl Töne bei falscher Antwort %d",        "falsch",          26,  2},
    {&SoundParameters::picture_count,  "\n\n Anzahl Bilder für Spiel %d",                 "Bilder",          124, 2},
}};
// clang-format on

inline std::array<int*, sound_parameter_count> SoundParameters::lines() {
    std::array<int*, sound_parameter_count> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = &(this->*sound_parameter_table[i].count);
    return counts;
}

inline std::array<int, sound_parameter_count> SoundParameters::values() const {
    std::array<int, sound_parameter_count> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = this->*sound_parameter_table[i].count;
    return counts;
}

} // namespace kubolux
