// The end of the program: ENDE after a game (the shrink, the fill, the video with its sound),
// after a champion, and without a game (the reward picture and the ghost hunt); closing the
// window at any moment of it; the scaled picture with its border.
#include "feedback/end_sequence.h"
#include "feedback/picture_drawing.h"
#include "feedback/picture_files.h"
#include "feedback/picture_sequence.h"
#include "feedback/rewards.h"
#include "game/game_driver.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::Answer;
using testing::count_sounds;
using testing::main_x;
using testing::main_y;
using testing::ScriptedProgram;
using testing::strongest_channel;
using testing::write_picture;
using testing::write_sequence;

constexpr Rgb shrink_border = rgb(222, 222, 225);
constexpr Rgb window_grey = rgb(224, 224, 224);

bool is_poster_colour(Rgb colour) {
    return red_of(colour) > 200 && green_of(colour) > 200 && blue_of(colour) < 60;
}

// What the main area showed at each show: when, at its centre, left of the centre, at a corner,
// and right of the poster-coloured run of row 360.
struct Shown {
    std::uint64_t at_ms;
    Rgb centre;
    Rgb left;
    Rgb corner;
    int poster_run_end; // first column right of the run, 0 without one
    Rgb after_run;
};

// A program over a data folder with the videos (a yellow poster, three frames of 64 × 36 or
// the size given, in red, green and blue, a sound), a reward picture and a ghost, that records every show of
// the main area.
struct EndRun {
    ScriptedProgram s;
    Program& program = *s.program;
    std::vector<Shown> shown;
    int shows_after_close = 0;

    explicit EndRun(std::vector<int> videos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    int frame_width = 64, int frame_height = 36) {
        for (const int k : videos) {
            const std::string folder = "video_" + std::to_string(k);
            write_sequence(s.folder, folder,
                           {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)}, frame_width,
                           frame_height);
            write_picture(s.folder, folder + "/videob_0.jpg", 1280, 720, QColor(255, 255, 0),
                          "JPG");
            s.folder.write(folder + "/sound.wav", "RIFF");
        }
        write_picture(s.folder, "Bilder/videob_1.bmp", 1280, 720, QColor(0, 0, 200));
        write_picture(s.folder, "Bilder/geist.bmp", 100, 130, QColor(0, 0, 0));
        set_up_main_screen(program);
        s.toolkit.watch_shows([this](int area) {
            if (area != program.screen.main_area)
                return;
            if (!s.toolkit.window_open())
                ++shows_after_close;
            const Canvas& canvas = main_area();
            int run_end = 0;
            for (int x = 0; x < 1280; ++x)
                if (is_poster_colour(canvas.pixel(x, 360)))
                    run_end = x + 1;
            shown.push_back({s.toolkit.now_ms(), canvas.pixel(640, 360), canvas.pixel(600, 360),
                             canvas.pixel(5, 5), run_end, canvas.pixel(run_end, 360)});
        });
    }
    const Canvas& main_area() const { return s.toolkit.canvas(program.screen.main_area); }
    std::uint64_t sound_time(const std::string& path) const {
        for (const auto& sound : s.toolkit.sounds())
            if (sound.path == path)
                return sound.at_ms;
        return 0;
    }
};

TEST(EndOfAGame, ThePictureShrinksAndTheVideoPlaysWithItsSound) {
    struct Case {
        const char* name;
        bool sound_at_start;
        int frame_width; // of a recording 36 pixels high
    };
    const Case cases[] = {{"sound on at START", true, 64},
                          {"sound off at START", false, 64},
                          {"a recording of 4:3", true, 48}};
    for (const Case& c : cases) {
        EndRun run({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, c.frame_width, 36);
        Program& program = run.program;
        if (!c.sound_at_start)
            toggle_sound_switch(program);
        testing::script_answers(run.s, 3, [](int) { return Answer::right; });
        testing::start_game(run.s, 1, 1, 3);
        if (!c.sound_at_start)
            toggle_sound_switch(program);
        // Without sound at START the video is opened at ENDE.
        EXPECT_EQ(program.player.state,
                  c.sound_at_start ? SequenceState::ready : SequenceState::empty)
            << c.name;
        const int k = program.feedback.video_number;
        const std::filesystem::path video_folder =
            run.s.folder.path() / ("video_" + std::to_string(k));
        const auto files_before = testing::list_files(video_folder);
        run.shown.clear();
        const std::uint64_t start = run.s.toolkit.now_ms();
        run_end_sequence(program);
        EXPECT_EQ(testing::list_files(video_folder), files_before) << c.name;

        EXPECT_NE(
            run.s.toolkit.transcript().find("\n\n\n\n\n\n                         < E N D E >"),
            std::string::npos);
        EXPECT_EQ(run.sound_time("sound/ENDE/ENDE-" + std::to_string(k) + ".wav"), start) << c.name;
        EXPECT_EQ(run.sound_time("video_" + std::to_string(k) + "/sound.wav"), start + 4010)
            << c.name;
        // 101 shrinking steps 10 ms apart, the fill, three frames 40 ms apart, the clearing.
        const std::vector<Shown>& shown = run.shown;
        ASSERT_EQ(shown.size(), 106u) << c.name;
        for (std::size_t i = 0; i < 101; ++i) {
            EXPECT_EQ(shown[i].at_ms, start + 10 * i) << c.name << i;
            EXPECT_TRUE(is_poster_colour(shown[i].centre)) << c.name << i;
            // No trail of the larger picture before: the border at the corner and right after
            // the picture.
            EXPECT_EQ(shown[i].corner, shrink_border) << c.name << i;
            if (shown[i].poster_run_end < 1280) {
                EXPECT_EQ(shown[i].after_run, shrink_border) << c.name << i;
            }
        }
        // At the last step the picture is as wide as the frames, in the middle, where the video
        // will play.
        EXPECT_EQ(shown[100].left, shrink_border) << c.name;
        EXPECT_NEAR(shown[100].poster_run_end, 640 + c.frame_width / 2, 1) << c.name;
        EXPECT_EQ(shown[101].at_ms, start + 1010) << c.name;
        EXPECT_EQ(shown[101].centre, window_grey) << c.name;
        for (int frame = 0; frame < 3; ++frame) {
            const Shown& f = shown[static_cast<std::size_t>(102 + frame)];
            EXPECT_EQ(f.at_ms, start + 4010 + 40 * frame) << c.name << frame;
            EXPECT_EQ(strongest_channel(f.centre), frame) << c.name << frame;
        }
        EXPECT_EQ(shown[105].at_ms, start + 4130) << c.name;
        EXPECT_EQ(shown[105].centre, window_grey) << c.name;
        EXPECT_EQ(program.player.state, SequenceState::ready) << c.name;
    }
}

struct EndSequence : ::testing::Test {
    EndRun run{{3}};
    ScriptedProgram& s = run.s;
    Program& program = run.program;
    std::vector<Shown>& shown = run.shown;
    const Canvas& main_area() const { return run.main_area(); }
};

TEST_F(EndSequence, EndeInTheControlBarRunsTheEndSequenceWhenTheSoundIsOn) {
    s.toolkit.press("btEnde").close_window(3).press("btStart");
    run_control_bar_loop(program);
    EXPECT_NE(s.toolkit.transcript().find("< E N D E >"), std::string::npos);
    EXPECT_NE(s.toolkit.transcript().find("GEISTER - A L A R M"), std::string::npos);
    EXPECT_EQ(s.toolkit.now_ms(), 3000u);  // the close ends the hunt's wait
    EXPECT_FALSE(s.toolkit.script_done()); // START after ENDE is never taken
}

TEST(EndOfAGame, VideoTwelveWaitsLongerAndAVideoWithoutFramesIsSkipped) {
    // Video 12 has no folder here: its sound comes 12 s later than usual, and nothing plays.
    EndRun run({3});
    Program& program = run.program;
    program.feedback.video_number = 12;
    run_end_sequence(program);
    EXPECT_EQ(run.sound_time("video_12/sound.wav"), 16010u);
    EXPECT_EQ(run.s.toolkit.now_ms(), 16010u);
    EXPECT_EQ(run.shown.size(), 102u); // the shrink and the fill
    EXPECT_EQ(run.s.toolkit.console(), std::vector<std::string>{"error video_12\n"});
}

TEST_F(EndSequence, AfterAChampionOnlyTheEndSoundIsAskedFor) {
    program.feedback.video_number = -1;
    run_end_sequence(program);
    ASSERT_EQ(s.toolkit.sounds().size(), 1u);
    EXPECT_EQ(s.toolkit.sounds()[0].path, "sound/ENDE/ENDE--1.wav");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(s.toolkit.now_ms(), 0u);
}

TEST_F(EndSequence, WithoutAGameARewardPictureFillsTheAreaAndTheGhostHuntRuns) {
    for (const int picture_count : {1, 0}) {
        shown.clear();
        program.feedback.video_number = 0;
        program.sound.picture_count = picture_count;
        // The pointer goes to the nose of the ghost the hunt will place.
        RandomSource random = program.random;
        random.r(1); // the reward picture
        random.r(5);
        const int x = 640 + random.r(1000) - 500;
        const int y = 360 + random.r(600) - 300;
        s.toolkit.move_mouse(main_x(x + 50), main_y(y + 67));
        const std::size_t sounds_before = s.toolkit.sounds().size();
        run_end_sequence(program);

        ASSERT_FALSE(shown.empty()) << picture_count;
        EXPECT_EQ(shown[0].centre, rgb(0, 0, 200)) << picture_count; // Bilder/videob_1.bmp
        EXPECT_EQ(program.planes.store.at(640, 360), rgb(0, 0, 200)) << picture_count;
        std::vector<std::string> heard;
        for (std::size_t i = sounds_before; i < s.toolkit.sounds().size(); ++i)
            heard.push_back(s.toolkit.sounds()[i].path);
        // The end sound twice, and once more for the hit.
        EXPECT_EQ(heard, std::vector<std::string>(3, "sound/ENDE/ENDE-0.wav")) << picture_count;
        EXPECT_NE(s.toolkit.transcript().find("Spitze!"), std::string::npos) << picture_count;
        s.toolkit.clear_transcript();
    }
}

TEST(ClosingTheWindow, EndsTheEndSequenceAtOnceAndNothingIsDrawnAfterwards) {
    struct Case {
        const char* name;
        int video;
        double close_after;
    };
    const Case cases[] = {
        {"during the shrink", 3, 0.505},
        {"during the wait before the video", 3, 2},
        {"during the video", 3, 4.065},
        {"during the ghost hunt", 0, 5},
    };
    for (const Case& c : cases) {
        EndRun t({3});
        Program& p = t.program;
        p.feedback.video_number = c.video;
        if (c.video > 0) {
            load_video_picture(p, c.video, 0);
            start_picture_sequence(p, "video_3");
        }
        t.s.toolkit.close_window(c.close_after);
        run_end_sequence(p);
        EXPECT_EQ(t.s.toolkit.now_ms(), static_cast<std::uint64_t>(c.close_after * 1000 + 0.5))
            << c.name;
        EXPECT_FALSE(t.shown.empty()) << c.name;
        EXPECT_EQ(t.shows_after_close, 0) << c.name;
        EXPECT_NE(p.player.state, SequenceState::playing) << c.name;
    }
}

TEST_F(EndSequence, TheScaledPictureAveragesBoxesAtHalfSizeAndBordersTheRest) {
    // One black pixel in every 2 × 2 box: each pixel drawn at scale 0.5 averages one black and
    // three white pixels.
    for (int i = 0; i < 1280; ++i)
        for (int j = 0; j < 720; ++j)
            program.planes.store.set(i, j, (i % 2 == 0 && j % 2 == 0) ? 0x000000 : 0xFFFFFF);
    s.toolkit.begin_drawing(program.screen.main_area);
    s.toolkit.clear(rgb(1, 2, 3));
    draw_stored_picture_scaled(program, 320, 180, 1280, 720, 0.5, 0.5);
    EXPECT_EQ(main_area().pixel(320, 180), rgb(191, 191, 191)); // (0 + 3 × 255) / 4
    EXPECT_EQ(main_area().pixel(959, 539), rgb(191, 191, 191));
    // The border covers everything else, the first column and row after the picture too.
    for (const auto& [x, y] : {std::pair{319, 300}, std::pair{960, 300}, std::pair{500, 179},
                               std::pair{500, 540}, std::pair{0, 0}, std::pair{1279, 719}})
        EXPECT_EQ(main_area().pixel(x, y), shrink_border) << x << "," << y;

    // Above 0.5 the nearest pixel is taken.
    draw_stored_picture_scaled(program, 0, 0, 1280, 720, 0.75, 0.75);
    EXPECT_EQ(main_area().pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(main_area().pixel(1, 0), rgb(255, 255, 255));
    EXPECT_EQ(main_area().pixel(960, 0), shrink_border);

    // Scales that leave nothing to draw paint only the border.
    for (const double scale : {0.0, -1.0, 1e-9}) {
        draw_stored_picture_scaled(program, 640, 360, 1280, 720, scale, scale);
        EXPECT_EQ(main_area().pixel(640, 360), shrink_border) << scale;
    }
}

} // namespace
} // namespace kubolux
