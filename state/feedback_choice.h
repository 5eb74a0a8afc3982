// Which recording of each kind of sound (and which video and champion picture) this game uses.
#pragma once

namespace kubolux {

struct FeedbackChoice {
    int video_number = 0; // 1..soundvideo; 0 before the first game, -1 after a champion
    int champion_number = 0;
    int keep_it_up_number = 0;
    int game_over_number = 0;
    int right_number = 0;
    int wrong_number = 0;
    int wait_series = 0;
};

} // namespace kubolux
