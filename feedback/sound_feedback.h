// Sound feedback: the recordings each game draws, the players of the start, right, wrong,
// keep-it-up, game-over and wait sounds, and what is read aloud beside them.
#pragma once

#include <string_view>

namespace kubolux {

struct Program;
struct SoundParameters;

// Grades 1 and 2 always choose among ten videos: for them the teacher's video count becomes 10
// and stays 10 for the rest of the run (the parameter file keeps its value). START sets it
// before it picks the game's recordings.
void set_video_count_for_grade(SoundParameters& sound, int school_grade);
// Draws this game's recordings, one draw per kind. A count below 1 is taken as 1.
void pick_feedback_indices(Program& program);
void play_start_sound(Program& program);
void play_right_sound(Program& program);
// Plays the wrong sound and waits 1 s.
void play_wrong_sound(Program& program);
void play_keep_it_up_sound(Program& program);
// Plays the next wait reminder and advances the wait stage.
void play_wait_sound(Program& program);
// Prints that the game is over ("SPIEL VORBEI") and plays the game-over sound with the sound on;
// with VORLESEN on it says so too, to its end.
void show_game_over(Program& program);

// With VORLESEN on, speaks the words (German, in words), once the feedback sound before them has
// ended or faded out (toolkit.h). Whatever the sound switch says.
void read_aloud(Program& program, std::string_view words);
// Waits until what is spoken has been heard, at most longest_wait_for_speech_s: for words that
// what comes next would stop.
inline constexpr double longest_wait_for_speech_s = 20;
void wait_until_heard(Program& program);

} // namespace kubolux
