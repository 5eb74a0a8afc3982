// The end sequence: the shrink, the fill of the main area's place, the game's video, and the end
// reward with the ghost hunt.
#include "feedback/end_sequence.h"

#include "feedback/ghost_hunt.h"
#include "feedback/picture_drawing.h"
#include "feedback/picture_sequence.h"
#include "feedback/rewards.h"
#include "state/program.h"
#include "toolkit/text_format.h"

namespace kubolux {

namespace {

constexpr int shrink_steps = 101;
constexpr int video_frames_per_second = 25;
// Video 12 has a longer introduction in its sound.
constexpr int long_intro_video = 12;

// Plays the video of the number k, opening it when the player holds another one (the last START
// had sound off, say); nothing when it has no frames.
void play_game_video(Program& program, int video) {
    const std::string folder = format_text("video_%d", video);
    if (program.player.folder != folder || program.player.state == SequenceState::empty)
        start_picture_sequence(program, folder);
    const ScreenAreas& screen = program.screen;
    // The position depends on the largest frame: every frame is loaded first.
    if (!load_rest_of_picture_sequence(program))
        return;
    const int x =
        (screen.main_area_width - program.player.largest_width) / 2 + screen.main_area_origin.x;
    const int y =
        (screen.main_area_height - program.player.largest_height) / 2 + screen.main_area_origin.y;
    if (play_picture_sequence(program, x, y, video_frames_per_second))
        wait_picture_sequence(program);
}

} // namespace

bool shrink_stored_picture(Program& program, int width, int height) {
    Toolkit& toolkit = program.toolkit;
    const double area_width = program.screen.main_area_width;
    const double area_height = program.screen.main_area_height;
    const double step_left = (area_width - width) / (2.0 * shrink_steps);
    const double step_top = (area_height - height) / (2.0 * shrink_steps);
    const double step_scale = -(area_width - width) / (area_width * shrink_steps);
    // The first step paints the whole border, each further one what the picture left.
    AreaRect drawn{0, 0, program.planes.picture_width, program.planes.picture_height};
    for (int i = 1; i <= shrink_steps; ++i) {
        toolkit.begin_drawing(program.screen.main_area);
        const double scale = 1 + i * step_scale;
        drawn = draw_stored_picture_scaled(
            program, static_cast<int>(i * step_left), static_cast<int>(i * step_top),
            program.planes.picture_width, program.planes.picture_height, scale, scale, drawn);
        toolkit.show(program.screen.main_area);
        toolkit.wait(0.01);
        if (!toolkit.window_open())
            return false;
    }
    return true;
}

void run_end_sequence(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const int video = program.feedback.video_number;
    toolkit.print(terminal, "\n\n\n\n\n\n                         < E N D E >");
    toolkit.play_sound(format_text("sound/ENDE/ENDE-%d.wav", video));
    if (video < 0)
        return;
    if (video == 0) {
        play_end_reward(program);
        return;
    }
    // The video's first frame gives the size the game's picture shrinks to; it is read as the
    // player reads it, writing nothing into the folder.
    program.work_pixmap = load_frame_picture(toolkit, format_text("video_%d", video), 1);
    if (!shrink_stored_picture(program, program.work_pixmap.width, program.work_pixmap.height))
        return;
    const ScreenAreas& screen = program.screen;
    toolkit.fill_window_rect(screen.main_area_origin.x, screen.main_area_origin.y,
                             screen.main_area_width, screen.main_area_height,
                             toolkit.window_layout().background);
    toolkit.flush();
    toolkit.wait(3);
    if (video == long_intro_video)
        toolkit.wait(12);
    if (!toolkit.window_open())
        return;
    toolkit.play_sound(format_text("video_%d/sound.wav", video));
    play_game_video(program, video);
}

void play_end_reward(Program& program) {
    Toolkit& toolkit = program.toolkit;
    toolkit.play_sound("sound/ENDE/ENDE-0.wav");
    const int number = program.random.r(program.sound.picture_count) + 1;
    load_reward_picture(program, number);
    if (!toolkit.window_open())
        return;
    draw_stored_picture(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    toolkit.show(program.screen.main_area);
    grab_main_area(program, program.screen.main_area_width, program.screen.main_area_height);
    load_ghost_picture(program);
    run_ghost_hunt(program, program.planes.ghost_width, program.planes.ghost_height);
}

} // namespace kubolux
