// The picture-sequence player: the frame count, loading one frame a tick without touching the
// folder, the timed playback with late frames shown in one step, and reopening.
#include "feedback/picture_files.h"
#include "feedback/picture_sequence.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

namespace kubolux {
namespace {

using testing::ScriptedProgram;
using testing::strongest_channel;
using testing::write_picture;
using testing::write_sequence;

const std::vector<QColor> red_green_blue = {QColor(255, 0, 0), QColor(0, 255, 0),
                                            QColor(0, 0, 255)};

struct PictureSequence : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    const PictureSequencePlayer& player = program.player;

    void SetUp() override { set_up_main_screen(program); }
    const Canvas& main_area() const { return s.toolkit.canvas(program.screen.main_area); }

    // Every frame shown on the main area: when, and the strongest channel at (x, y) of the
    // area.
    struct Shown {
        std::uint64_t at_ms;
        int channel;
        Rgb colour;
    };
    void watch_point(int x, int y) {
        shown.clear();
        s.toolkit.watch_shows([this, x, y](int area) {
            if (area == program.screen.main_area)
                shown.push_back({s.toolkit.now_ms(), strongest_channel(main_area().pixel(x, y)),
                                 main_area().pixel(x, y)});
        });
    }
    std::vector<Shown> shown;
};

TEST_F(PictureSequence, FramesLoadOneATickPlayFortyMillisecondsApartAndLeaveTheFolderAsItWas) {
    write_sequence(s.folder, "video_4", red_green_blue);
    const auto before = testing::list_files(s.folder.path() / "video_4");

    EXPECT_EQ(start_picture_sequence(program, "video_4"), 3);
    EXPECT_EQ(player.loaded, 1);
    EXPECT_EQ(player.state, SequenceState::loading);
    s.toolkit.wait(0.01);
    EXPECT_EQ(player.loaded, 2);
    s.toolkit.wait(0.01);
    EXPECT_EQ(player.loaded, 3);
    EXPECT_EQ(player.state, SequenceState::ready);
    EXPECT_FALSE(s.toolkit.periodic_ticks_running()); // nothing left to do
    EXPECT_EQ(testing::list_files(s.folder.path() / "video_4"), before);
    EXPECT_EQ(player.largest_width, 48);
    EXPECT_EQ(player.largest_height, 27);

    // Centred on the main area at window (10, 180).
    watch_point(640, 360);
    const std::uint64_t start = s.toolkit.now_ms();
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    wait_picture_sequence(program);
    ASSERT_EQ(shown.size(), 4u);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(shown[static_cast<std::size_t>(frame)].at_ms, start + 40u * frame);
        EXPECT_EQ(shown[static_cast<std::size_t>(frame)].channel, frame);
    }
    // The last frame stays its period, then the place of the largest frame is cleared.
    EXPECT_EQ(shown[3].at_ms, start + 120);
    EXPECT_EQ(shown[3].colour, rgb(224, 224, 224));
    EXPECT_EQ(main_area().pixel(616, 346), rgb(224, 224, 224));
    EXPECT_EQ(main_area().pixel(615, 346), rgb(255, 255, 255)); // beside the frame
    EXPECT_EQ(player.state, SequenceState::ready);
    EXPECT_FALSE(s.toolkit.periodic_ticks_running());
}

TEST_F(PictureSequence, FramesThatFellDueWhileTheProgramWasBusyComeInOneStep) {
    std::vector<QColor> colours;
    for (int i = 0; i < 10; ++i)
        colours.push_back(i % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    write_sequence(s.folder, "video_2", colours);
    start_picture_sequence(program, "video_2");
    watch_point(640, 360);
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    const std::uint64_t start = s.toolkit.now_ms();
    // A busy stretch of 200 ms after the first frame: no tick of the player comes meanwhile.
    bool busy_once = true;
    s.toolkit.add_periodic_callback([&] {
        if (std::exchange(busy_once, false))
            s.toolkit.wait(0.2);
        return false;
    });
    wait_picture_sequence(program);
    // Frame 1 at the start; the busy stretch lasts from the first tick to 210 ms, and at the
    // next tick frames 2 to 6 (due at 40 to 200 ms) come one after another; then every 40 ms
    // again, none skipped.
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0].at_ms, start);
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(shown[i].at_ms, start + 220) << i;
    EXPECT_EQ(shown[6].at_ms, start + 240);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(shown[i].channel, i % 2 == 0 ? 0 : 2) << i;
    EXPECT_EQ(shown[10].at_ms, start + 400);
}

TEST_F(PictureSequence, ASecondOpenWhileLoadingReleasesTheFirst) {
    write_sequence(s.folder, "video_1", std::vector<QColor>(6, QColor(255, 0, 0)), 64, 36);
    write_sequence(s.folder, "video_2", {QColor(0, 0, 255), QColor(0, 0, 255)});
    start_picture_sequence(program, "video_1");
    s.toolkit.wait(0.02);
    EXPECT_EQ(player.loaded, 3);
    EXPECT_EQ(start_picture_sequence(program, "video_2"), 2);
    EXPECT_EQ(player.folder, "video_2");
    EXPECT_EQ(player.frames.size(), 2u);
    EXPECT_EQ(player.loaded, 1);
    EXPECT_EQ(player.largest_width, 48); // nothing of the first sequence stays
    EXPECT_EQ(strongest_channel(player.frames[0].pixel(5, 5)), 2);
    s.toolkit.wait(0.05);
    EXPECT_EQ(player.state, SequenceState::ready);
}

TEST(FrameCount, TheFirstTwentyBytesOfTheCountFile) {
    struct Case {
        const char* name;
        std::string text;
        int frames;
        bool error_line;
    };
    const Case cases[] = {
        {"leading space", " 3", 3, false},
        {"carriage return and line feed", "3\r\n", 3, false},
        {"zero", "0", 0, true},
        {"negative", "-4", 0, true},
        {"no number", "abc", 0, true},
        {"twenty digits without a line end", "99999999999999999999", 1500, true},
        {"largest int", "2147483647", 1500, true},
        {"a minute at 25 frames", "1500", 1500, false},
        {"digits beyond the twentieth byte are not read", "000000000000000000037", 3, false},
    };
    for (const Case& c : cases) {
        ScriptedProgram s;
        s.folder.write("video_1/obj-anz.txt", c.text);
        EXPECT_EQ(start_picture_sequence(*s.program, "video_1"), c.frames) << c.name;
        EXPECT_EQ(s.program->player.frames.size(), static_cast<std::size_t>(c.frames)) << c.name;
        const std::vector<std::string> error = {"error video_1\n"};
        EXPECT_EQ(s.toolkit.console(), c.error_line ? error : std::vector<std::string>{}) << c.name;
    }
    // A FIFO or a device as the count file is no count, read without waiting on it; of a huge
    // file only the first bytes are read.
    const auto count_file = [](const ScriptedProgram& s) {
        return s.folder.path() / "video_1/obj-anz.txt";
    };
    const struct {
        const char* name;
        std::function<void(const ScriptedProgram&)> make;
        int frames;
    } odd_files[] = {
        {"a FIFO", [&](const ScriptedProgram& s) { mkfifo(count_file(s).c_str(), 0600); }, 0},
        {"a link to /dev/zero",
         [&](const ScriptedProgram& s) {
             std::filesystem::create_symlink("/dev/zero", count_file(s));
         },
         0},
        {"100 MiB after the count",
         [&](const ScriptedProgram& s) {
             s.folder.write("video_1/obj-anz.txt", "3\n");
             std::filesystem::resize_file(count_file(s), 100u << 20);
         },
         3},
    };
    for (const auto& odd : odd_files) {
        ScriptedProgram s;
        std::filesystem::create_directories(count_file(s).parent_path());
        odd.make(s);
        EXPECT_EQ(start_picture_sequence(*s.program, "video_1"), odd.frames) << odd.name;
    }
    EXPECT_EQ(parse_frame_count(""), 0);
    EXPECT_EQ(parse_frame_count("+12x"), 12);
    EXPECT_EQ(parse_frame_count("-99999999999999999999"), INT_MIN);
}

TEST_F(PictureSequence, AMissingCountFileLeavesThePlayerEmptyAndPlayReturnsAtOnce) {
    EXPECT_EQ(start_picture_sequence(program, "video_9"), 0);
    EXPECT_EQ(s.toolkit.console(), std::vector<std::string>{"error video_9\n"});
    EXPECT_FALSE(play_picture_sequence(program, 0, 0, 25));
    wait_picture_sequence(program);
    EXPECT_EQ(s.toolkit.now_ms(), 0u);
}

TEST_F(PictureSequence, AFolderWithBmpAndJpegKeepsBothAndPlaysTheBmp) {
    write_sequence(s.folder, "video_3", {QColor(255, 0, 0), QColor(255, 0, 0)});
    write_picture(s.folder, "video_3/videob_1.bmp", 40, 20, QColor(0, 255, 0));
    const auto before = testing::list_files(s.folder.path() / "video_3");
    start_picture_sequence(program, "video_3");
    s.toolkit.wait(0.05);
    EXPECT_EQ(testing::list_files(s.folder.path() / "video_3"), before);
    EXPECT_EQ(player.frames[0].width, 40);
    EXPECT_EQ(strongest_channel(player.frames[0].pixel(3, 3)), 1);
    EXPECT_EQ(player.frames[1].width, 48);
}

TEST_F(PictureSequence, LoadingStopsAtTheMemoryBudgetAndTheFramesHeldPlay) {
    write_sequence(s.folder, "video_5", std::vector<QColor>(5, QColor(255, 0, 0)));
    program.player.memory_budget = 48 * 27 * 4 * 5 / 2; // two and a half frames
    EXPECT_EQ(start_picture_sequence(program, "video_5"), 5);
    s.toolkit.wait(0.1);
    EXPECT_EQ(player.state, SequenceState::ready);
    EXPECT_EQ(player.frame_count, 2);
    EXPECT_EQ(player.frames.size(), 2u);
    watch_point(640, 360);
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    wait_picture_sequence(program);
    EXPECT_EQ(shown.size(), 3u); // two frames and the clearing
}

TEST_F(PictureSequence, AFrameWithoutFilesIsLeftEmptyAndTheOthersPlay) {
    write_sequence(s.folder, "video_6", red_green_blue);
    std::filesystem::remove(s.folder.path() / "video_6/videob_2.jpg");
    start_picture_sequence(program, "video_6");
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    EXPECT_TRUE(player.frames[1].empty());
    wait_picture_sequence(program);
    EXPECT_EQ(player.state, SequenceState::ready);
}

} // namespace
} // namespace kubolux
