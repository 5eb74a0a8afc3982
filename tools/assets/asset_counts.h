// How many pictures and sounds of each kind the generator writes, and the sizes of the pictures.
#pragma once

namespace kubolux::assets {

// Counts written to "sound/soundparameter.txt", in the order of its lines. Each stays at or below
// the maximum the game's editor allows (30, 30, 6, 6, 19, 5, 17, 16, 5, 5, 26, 124).
inline constexpr int start_sound_count = 10; // videos and opening jingles; the game forces 10
inline constexpr int champion_count = 3;
inline constexpr int ending_count = 6;
inline constexpr int done_count = 10; // "Geschafft!"
inline constexpr int keep_it_up_count = 3;
inline constexpr int game_over_count = 3;
inline constexpr int right_count = 6;
inline constexpr int wait_count = 2;
inline constexpr int well_count = 1;
inline constexpr int wrong_count = 4;
inline constexpr int reward_picture_count = 6;

// Files the game may ask for whatever the counts say: every video folder a child of grades 1 and 2
// can get, the ending jingles 0..10 and the waiting series 1..5.
inline constexpr int video_count = 10;
inline constexpr int ending_file_last = 10;
inline constexpr int wait_file_count = 5;
inline constexpr int avatar_count = 100;

// Picture sizes in pixels.
inline constexpr int avatar_width = 132;
inline constexpr int avatar_height = 162;
inline constexpr int screen_width = 1280;
inline constexpr int screen_height = 720;
inline constexpr int frame_width = 480;
inline constexpr int frame_height = 270;
inline constexpr int ghost_width = 90;
inline constexpr int ghost_height = 110;
inline constexpr int icon_side = 128;

// Every video runs this many frames at 25 frames a second (2.4 s).
inline constexpr int frames_per_video = 60;
inline constexpr double frames_per_second = 25.0;

// Sounds: 16-bit PCM, one channel.
inline constexpr int sample_rate = 22050;

} // namespace kubolux::assets
