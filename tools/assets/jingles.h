// The game's sounds: opening jingles, praise, gentle "try again", fanfares, endings, waiting
// music and the sound of each picture sequence. Each routine gives finished samples at
// `sample_rate`, 0.3 to 2 s long, peaking below full scale.
#pragma once

#include "tools/assets/speech.h"

#include <string>
#include <vector>

namespace kubolux::assets {

// Every word some sound lays over its jingle, for SpeechBank to speak beforehand.
std::vector<std::string> spoken_words();

std::vector<float> make_start_sound(int number); // 1..video_count
std::vector<float> make_right_sound(int number, const SpeechBank& speech);
std::vector<float> make_wrong_sound(int number, const SpeechBank& speech);
std::vector<float> make_keep_it_up_sound(int number, const SpeechBank& speech);
std::vector<float> make_game_over_sound(int number, const SpeechBank& speech);
std::vector<float> make_champion_sound(int number, const SpeechBank& speech);
std::vector<float> make_champion_fanfare();
std::vector<float> make_done_sound(int number, const SpeechBank& speech); // 1..done_count
std::vector<float> make_ending_sound(int number);
std::vector<float> make_wait_sound(int number); // 1..wait_file_count
std::vector<float> make_video_sound(int video); // 1..video_count

} // namespace kubolux::assets
