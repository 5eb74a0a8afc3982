// A teacher's own recordings, pictures and videos in the user's data folder: each file found
// there comes before the installed one, and where the teacher has none the installed one plays.
#include "feedback/picture_files.h"
#include "feedback/picture_sequence.h"
#include "feedback/rewards.h"
#include "toolkit/wav_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kubolux {
namespace {

using testing::strongest_channel;
using testing::write_picture;

constexpr const char* own = "data/kubolux/"; // below the home folder

struct OwnRecordings : ::testing::Test {
    testing::ScriptedProgram s;
    testing::TempFolder home;
    Program& program = *s.program;
    void SetUp() override {
        s.toolkit.set_user_folders({home.path() / "config/kubolux", home.path() / own});
        set_up_main_screen(program);
    }
};

TEST_F(OwnRecordings, SoundsComeFromTheOwnFolderWhereItHoldsThem) {
    s.folder.write("sound/RIGHT/right-1.wav", testing::wav_bytes());
    s.folder.write("sound/RIGHT/right-2.wav", "no sound the program plays");
    home.write(std::string(own) + "sound/RIGHT/right-2.wav", testing::wav_bytes());
    home.write(std::string(own) + "sound/RIGHT/right-3.wav", testing::wav_bytes());
    for (const char* name : {"right-1", "right-2", "right-3", "right-4"})
        s.toolkit.play_sound(std::string("sound/RIGHT/") + name + ".wav");
    const auto& sounds = s.toolkit.sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_TRUE(sounds[0].played);  // the own folder has none: the installed one
    EXPECT_TRUE(sounds[1].played);  // the own one, not the broken installed one
    EXPECT_TRUE(sounds[2].played);  // a recording only the teacher has
    EXPECT_FALSE(sounds[3].exists); // neither has it
    EXPECT_TRUE(s.toolkit.console().empty());
}

// An own picture in either format comes before the installed one in the other format.
TEST_F(OwnRecordings, PicturesComeFromTheOwnFolderInEitherFormat) {
    write_picture(s.folder, "Bilder/videob_1.jpg", 64, 36, QColor(0, 0, 255), "JPG");
    write_picture(s.folder, "Bilder/videob_2.jpg", 64, 36, QColor(0, 0, 255), "JPG");
    write_picture(s.folder, "video_1/videob_0.bmp", 64, 36, QColor(0, 0, 255));
    write_picture(home, std::string(own) + "Bilder/videob_1.bmp", 32, 18, QColor(255, 0, 0));
    write_picture(home, std::string(own) + "video_1/videob_0.jpg", 32, 18, QColor(0, 255, 0),
                  "JPG");
    struct Row {
        const char* name;
        std::function<void()> load;
        int width;
        int channel;
    };
    const Row rows[] = {
        {"an own BMP before an installed JPEG", [&] { load_reward_picture(program, 1); }, 32, 0},
        {"none of the teacher's", [&] { load_reward_picture(program, 2); }, 64, 2},
        {"an own JPEG before an installed BMP", [&] { load_video_picture(program, 1, 0); }, 32, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.load();
        EXPECT_EQ(program.planes.picture_width, row.width);
        EXPECT_EQ(strongest_channel(program.planes.store.at(5, 5)), row.channel);
    }
}

// A video of the teacher's own: its frame count and its frames from the own folder (a JPEG
// before an installed BMP), a frame it lacks from the installed video of the same number.
TEST_F(OwnRecordings, AVideoTakesItsCountAndFramesFromTheOwnFolder) {
    testing::write_sequence(s.folder, "video_1",
                            {QColor(255, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0)});
    home.write(std::string(own) + "video_1/obj-anz.txt", "2\r\n");
    write_picture(s.folder, "video_1/videob_1.bmp", 48, 27, QColor(255, 0, 0));
    write_picture(home, std::string(own) + "video_1/videob_1.jpg", 48, 27, QColor(0, 0, 255),
                  "JPG");
    const auto installed = testing::list_files(s.folder.path());

    std::vector<int> channels;
    s.toolkit.watch_shows([&](int area) {
        if (area == program.screen.main_area)
            channels.push_back(
                strongest_channel(s.toolkit.canvas(program.screen.main_area).pixel(640, 360)));
    });
    EXPECT_EQ(start_picture_sequence(program, "video_1"), 2);
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    wait_picture_sequence(program);
    ASSERT_GE(channels.size(), 2u);
    EXPECT_EQ(channels[0], 2); // the own first frame
    EXPECT_EQ(channels[1], 0); // the installed second frame
    EXPECT_EQ(testing::list_files(s.folder.path()), installed);
}

} // namespace
} // namespace kubolux
