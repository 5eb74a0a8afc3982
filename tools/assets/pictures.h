// The game's still pictures: the logo, the growing avatars, the reward pictures, the ghost, the
// champion pictures and the program's icon.
#pragma once

#include <QImage>

namespace kubolux::assets {

// avatar_width × avatar_height: the word KUBOLUX under a bright cube.
QImage make_logo();
// avatar_width × avatar_height for percent 1..100: a tower of blocks that is `percent` pixels
// high, with a little cube figure on top that cheers at 100.
QImage make_avatar(int percent);
// screen_width × screen_height, reward picture 1..reward_picture_count.
QImage make_reward_picture(int number);
// ghost_width × ghost_height on white: the friendly ghost with its nose at the centre, drawn in
// lines and shading darker than grey 170 so that only they fade in.
QImage make_ghost();
// screen_width × screen_height, champion picture 0..champion_count-1: a trophy in confetti.
QImage make_champion_picture(int number);
// icon_side × icon_side with a transparent surround.
QImage make_icon();
// The first picture of a sequence (screen size) and its frames (frame size).
QImage make_video_poster(int video);
QImage make_video_frame(int video, int frame);

} // namespace kubolux::assets
