// Reward pictures: loading with the JPEG decoded in memory, the faded and the whole picture, the
// avatar and the time bar.
#include "feedback/picture_drawing.h"
#include "feedback/picture_files.h"
#include "feedback/rewards.h"
#include "test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace kubolux {
namespace {

using testing::ScriptedProgram;
using testing::write_picture;

struct Rewards : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    void SetUp() override { set_up_main_screen(program); }
    const Canvas& main_area() const { return s.toolkit.canvas(program.screen.main_area); }
};

TEST_F(Rewards, AJpegStandsInForTheBmpAndNothingIsWritten) {
    write_picture(s.folder, "Bilder/videob_2.jpg", 64, 36, QColor(0, 0, 255), "JPG");
    load_reward_picture(program, 2);
    EXPECT_EQ(program.planes.picture_width, 64);
    EXPECT_EQ(program.planes.picture_height, 36);
    EXPECT_GT(blue_of(program.planes.store.at(5, 5)), 200);
    EXPECT_FALSE(s.toolkit.files().exists("Bilder/videob_2.bmp"));

    // A BMP beside the JPEG is never overwritten; the JPEG is what shows.
    write_picture(s.folder, "video_1/videob_0.jpg", 128, 72, QColor(0, 200, 0), "JPG");
    write_picture(s.folder, "video_1/videob_0.bmp", 20, 10, QColor(255, 0, 0));
    const auto before = testing::list_files(s.folder.path());
    const auto bmp = s.toolkit.files().read_first_bytes("video_1/videob_0.bmp", 1 << 20);
    load_video_picture(program, 1, 0);
    EXPECT_EQ(program.planes.picture_width, 128);
    EXPECT_GT(green_of(program.planes.store.at(5, 5)), 180);
    EXPECT_EQ(testing::list_files(s.folder.path()), before);
    EXPECT_EQ(s.toolkit.files().read_first_bytes("video_1/videob_0.bmp", 1 << 20), bmp);
}

TEST_F(Rewards, TheFadedPictureRunsFromWhiteAtTheTopToAboutHalfAtTheBottom) {
    write_picture(s.folder, "video_1/videob_0.bmp", 1280, 720, QColor(0, 100, 255));
    load_video_picture(program, 1, 0);
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    EXPECT_EQ(main_area().pixel(0, 0), rgb(255, 255, 255));
    // Row 700: trunc((b − 255) · 700 / 1400 + 255).
    EXPECT_EQ(main_area().pixel(640, 700), rgb(127, 177, 255));
}

// The faded picture is drawn again after every task: what is drawn over it in between goes, and
// a new picture in the store shows at once.
TEST_F(Rewards, TheFadedPictureFollowsTheStoreAndCoversWhatWasDrawnOverIt) {
    write_picture(s.folder, "video_1/videob_0.bmp", 1280, 720, QColor(0, 100, 255));
    write_picture(s.folder, "video_2/videob_0.bmp", 640, 360, QColor(255, 0, 0));
    load_video_picture(program, 1, 0);
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    s.toolkit.fill_rect(600, 650, 100, 100, 0x000000);
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    EXPECT_EQ(main_area().pixel(640, 700), rgb(127, 177, 255));
    load_video_picture(program, 2, 0);
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    EXPECT_EQ(main_area().pixel(640, 700), rgb(255, 127, 127));
    program.planes.store.set(320, 350, 0x0000FF); // shown at (640, 700) and its neighbours
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    EXPECT_EQ(main_area().pixel(640, 700), rgb(127, 127, 255));
}

TEST_F(Rewards, PicturesAtThePlaneEdgeNeverReadBeyondIt) {
    // A picture as wide and as high as the planes: every column and row read lies inside.
    write_picture(s.folder, "Bilder/videob_1.bmp", 2560, 1440, QColor(40, 40, 40));
    load_reward_picture(program, 1);
    EXPECT_EQ(program.planes.picture_width, 2400);
    EXPECT_EQ(program.planes.picture_height, 1300);
    draw_picture_faded(program, 0, 0, plane_columns, plane_rows);
    draw_stored_picture(program, 0, 0, plane_columns, plane_rows);
    draw_stored_picture(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    EXPECT_EQ(main_area().pixel(1279, 719), rgb(40, 40, 40));
    EXPECT_NE(s.toolkit.transcript().find("\n\n !!! Bild 1 zu groß in x-Richtung !!!"),
              std::string::npos);
    EXPECT_NE(s.toolkit.transcript().find("\n\n !!! Bild 1 zu groß in y-Richtung !!!"),
              std::string::npos);
}

TEST_F(Rewards, AMissingPictureLeavesAWhiteBoardBehindTheFade) {
    load_video_picture(program, 7, 0);
    EXPECT_EQ(program.planes.picture_width, 0);
    draw_picture_faded(program, 0, 0, 0, 0);
    EXPECT_EQ(main_area().pixel(640, 700), rgb(255, 255, 255));
}

// A reward picture is on the screen when its sound starts and stays there through its wait:
// the champion sees the trophy while the fanfare plays.
TEST(RewardPictures, AreShownBeforeTheirSoundAndWait) {
    struct Case {
        const char* name;
        const char* picture;
        void (*show)(Program&);
        const char* sound; // nullptr: none
        std::uint64_t wait_ms;
    };
    const Case cases[] = {
        {"champion", "champion/videob_0.bmp", show_champion, "sound/CHAMPION/champion-0.wav", 5000},
        {"level done", "video_1/videob_0.bmp", show_level_done, "sound/GESCHAFFT/geschafft1.wav",
         2000},
        {"start of a game", "video_1/videob_0.bmp", show_video_picture, nullptr, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        program.feedback.video_number = 1;
        program.feedback.champion_number = 0;
        write_picture(s.folder, c.picture, 1280, 720, QColor(200, 30, 60));
        if (c.show == show_level_done)
            load_video_picture(program, 1, 0); // the store holds the game's picture
        const Canvas& area = s.toolkit.canvas(program.screen.main_area);
        // When the main area first showed the picture, in the middle of its lower half (the
        // start picture is faded there).
        std::optional<std::uint64_t> shown_at;
        s.toolkit.watch_shows([&](int shown) {
            if (!shown_at && shown == program.screen.main_area &&
                red_of(area.pixel(640, 600)) > green_of(area.pixel(640, 600)) + 60)
                shown_at = s.toolkit.now_ms();
        });
        const std::uint64_t start = s.toolkit.now_ms();
        c.show(program);
        if (!shown_at) {
            ADD_FAILURE() << "the picture never showed";
            continue;
        }
        EXPECT_EQ(*shown_at, start);
        EXPECT_EQ(s.toolkit.now_ms(), start + c.wait_ms);
        if (c.sound != nullptr) {
            ASSERT_EQ(s.toolkit.sounds().size(), 1u);
            EXPECT_EQ(s.toolkit.sounds()[0].path, c.sound);
            EXPECT_EQ(s.toolkit.sounds()[0].at_ms, *shown_at);
        }
    }
}

TEST_F(Rewards, TheAvatarShowsThePercentageOfRightAnswers) {
    write_picture(s.folder, "avatar/videob_50.bmp", 132, 162, QColor(1, 50, 2));
    write_picture(s.folder, "avatar/videob_1.bmp", 132, 162, QColor(1, 1, 2));
    const Canvas& avatar = s.toolkit.canvas(program.screen.avatar_area);
    show_avatar(program, 0, 0, 6.0 / 12.0);
    EXPECT_EQ(avatar.pixel(66, 80), rgb(1, 50, 2));
    show_avatar(program, 0, 0, 0.0);
    EXPECT_EQ(avatar.pixel(66, 80), rgb(1, 1, 2));
    EXPECT_EQ(s.toolkit.target(), program.screen.main_area);
}

TEST_F(Rewards, TheTimeBarGrowsAndTurnsRedWhenTheTimeIsOver) {
    const Canvas& bar = s.toolkit.canvas(program.screen.time_bar_area);
    draw_time_bar(program, 60, 120);
    EXPECT_EQ(bar.pixel(97, 12), rgb(0, 100, 0));
    EXPECT_NE(bar.pixel(99, 2), rgb(0, 100, 0));
    draw_time_bar(program, 121, 120);
    EXPECT_EQ(bar.pixel(195, 1), rgb(200, 0, 0));
    draw_time_bar(program, 5, 0); // no budget: over at once, never a division by zero
    EXPECT_EQ(bar.pixel(1, 1), rgb(200, 0, 0));
}

} // namespace
} // namespace kubolux
