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

// The position of each colour equals the index of its strongest channel (red 0, green 1, blue 2),
// so a test can compare a shown channel directly with the zero-based frame number.
const std::vector<QColor> red_green_blue = {QColor(255, 0, 0), QColor(0, 255, 0),
                                            QColor(0, 0, 255)};

struct PictureSequence : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    // A reference, not a copy: after each tick or reopening the tests read the current state of
    // the player through it.
    const PictureSequencePlayer& player = program.player;

    // The area number that watch_point compares with and the canvas behind main_area() come from
    // this set-up, so it has to run before either is used.
    void SetUp() override { set_up_main_screen(program); }
    const Canvas& main_area() const { return s.toolkit.canvas(program.screen.main_area); }

    // Every frame shown on the main area: when, and the strongest channel at (x, y) of the
    // area.
    struct Shown {
        // Read from the scripted toolkit's clock, which is why the tests can demand times exact to
        // the millisecond.
        std::uint64_t at_ms;
        int channel;
        Rgb colour;
    };
    // Starts a fresh record and samples one pixel at every show of the main area. The point is in
    // area coordinates, while play_picture_sequence takes window coordinates. The clearing after
    // the last frame is recorded too, so a sequence of n whole frames gives n + 1 entries.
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

// Follows one sequence through its states: opening loads the first frame at once, each 10 ms tick
// loads one more, and after the last the state turns to ready and the ticks stop. Playing starts
// the ticks again until the place is cleared, then returns to ready, so the loaded frames can be
// played again.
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
    // All frames are loaded by now, so the clock can be read before the call: the first frame has
    // to appear without any delay.
    const std::uint64_t start = s.toolkit.now_ms();
    // Window (626, 526) less the area's corner (10, 180) is (616, 346) in the area. A frame of 48
    // × 27 then covers x 616 to 663 and y 346 to 372, with the watched point (640, 360) inside. At
    // 25 frames a second each frame has 1000 / 25 = 40 ms.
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
    // The top left pixel of the cleared place; the next check, one pixel further left, proves that
    // the clearing stops at the edge of the largest frame.
    EXPECT_EQ(main_area().pixel(616, 346), rgb(224, 224, 224));
    EXPECT_EQ(main_area().pixel(615, 346), rgb(255, 255, 255)); // beside the frame
    EXPECT_EQ(player.state, SequenceState::ready);
    EXPECT_FALSE(s.toolkit.periodic_ticks_running());
}

// Lateness must not drop frames or shift the schedule: each due time counts from the start of the
// playback, not from the previous show. Neighbouring frames differ in colour, so a skipped or
// repeated one would break the alternation.
TEST_F(PictureSequence, FramesThatFellDueWhileTheProgramWasBusyComeInOneStep) {
    std::vector<QColor> colours;
    for (int i = 0; i < 10; ++i)
        colours.push_back(i % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    write_sequence(s.folder, "video_2", colours);
    start_picture_sequence(program, "video_2");
    watch_point(640, 360);
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    // Read after the call, unlike in the test above, because only the first frame is loaded when
    // play is called; time spent before the first show therefore stays out of the calculation.
    const std::uint64_t start = s.toolkit.now_ms();
    // A busy stretch of 200 ms after the first frame: no tick of the player comes meanwhile.
    bool busy_once = true;
    s.toolkit.add_periodic_callback([&] {
        // The flag is cleared before the wait begins, so the program is busy once and every later
        // tick passes straight through.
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
    // Due at 6 × 40 = 240 ms, only 20 ms after the frames that were made up for: the player is
    // back on its original schedule.
    EXPECT_EQ(shown[6].at_ms, start + 240);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(shown[i].channel, i % 2 == 0 ? 0 : 2) << i;
    // Ten frames of 40 ms end at 400 ms, as they would have without the busy stretch.
    EXPECT_EQ(shown[10].at_ms, start + 400);
}

// The first sequence has the larger frames (64 × 36 against 48 × 27) and another colour, so a
// leftover maximum or leftover bytes would show in the checks after the second opening.
TEST_F(PictureSequence, ASecondOpenWhileLoadingReleasesTheFirst) {
    write_sequence(s.folder, "video_1", std::vector<QColor>(6, QColor(255, 0, 0)), 64, 36);
    write_sequence(s.folder, "video_2", {QColor(0, 0, 255), QColor(0, 0, 255)});
    start_picture_sequence(program, "video_1");
    // Two ticks on top of the frame loaded at opening make three of six, so the second opening
    // comes in the middle of loading.
    s.toolkit.wait(0.02);
    EXPECT_EQ(player.loaded, 3);
    EXPECT_EQ(start_picture_sequence(program, "video_2"), 2);
    EXPECT_EQ(player.folder, "video_2");
    EXPECT_EQ(player.frames.size(), 2u);
    EXPECT_EQ(player.loaded, 1);
    EXPECT_EQ(player.largest_width, 48); // nothing of the first sequence stays
    EXPECT_EQ(strongest_channel(decode_picture(player.frames[0].bytes).pixel(5, 5)), 2);
    s.toolkit.wait(0.05);
    EXPECT_EQ(player.state, SequenceState::ready);
}

// The count is parsed from at most twenty bytes and then held between 0 and 1500, which is 60 s at
// 25 frames. A count of zero or less, or one above 1500, also writes the error line; exactly 1500
// does not. In the last case the twentieth byte is the 3 after nineteen zeros, so the 7 behind it
// is never seen.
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
        // A new program for each case, since the console collects lines and the check compares its
        // whole contents.
        ScriptedProgram s;
        s.folder.write("video_1/obj-anz.txt", c.text);
        EXPECT_EQ(start_picture_sequence(*s.program, "video_1"), c.frames) << c.name;
        // No frame file exists here, yet there is a slot for each counted frame: the number of
        // slots follows the count alone, and absent frames add no line to the console.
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
             // The device delivers zero bytes without end, so reading up to the end of the file
             // would never return. None of the bytes is a digit, hence the count 0.
             std::filesystem::create_symlink("/dev/zero", count_file(s));
         },
         0},
        {"100 MiB after the count",
         [&](const ScriptedProgram& s) {
             s.folder.write("video_1/obj-anz.txt", "3\n");
             // Growing the file fills it with zero bytes, so the number still ends at the line
             // feed and the count stays 3.
             std::filesystem::resize_file(count_file(s), 100u << 20);
         },
         3},
    };
    for (const auto& odd : odd_files) {
        ScriptedProgram s;
        // Neither mkfifo nor create_symlink makes missing parent folders, so the video's folder
        // must exist first.
        std::filesystem::create_directories(count_file(s).parent_path());
        odd.make(s);
        EXPECT_EQ(start_picture_sequence(*s.program, "video_1"), odd.frames) << odd.name;
    }
    // The parser alone: empty text gives 0, a plus sign is accepted, and reading stops at the
    // first character that is no digit. Its result is not yet limited to 0 to 1500; a number too
    // small for an int becomes INT_MIN instead of wrapping round.
    EXPECT_EQ(parse_frame_count(""), 0);
    EXPECT_EQ(parse_frame_count("+12x"), 12);
    EXPECT_EQ(parse_frame_count("-99999999999999999999"), INT_MIN);
}

// With no frames play returns false, and the wait that follows must return as well, although no
// playback will ever end. The clock still at 0 shows that neither call let a tick pass.
TEST_F(PictureSequence, AMissingCountFileLeavesThePlayerEmptyAndPlayReturnsAtOnce) {
    EXPECT_EQ(start_picture_sequence(program, "video_9"), 0);
    EXPECT_EQ(s.toolkit.console(), std::vector<std::string>{"error video_9\n"});
    EXPECT_FALSE(play_picture_sequence(program, 0, 0, 25));
    wait_picture_sequence(program);
    EXPECT_EQ(s.toolkit.now_ms(), 0u);
}

TEST_F(PictureSequence, AFolderWithBmpAndJpegKeepsBothAndPlaysTheBmp) {
    write_sequence(s.folder, "video_3", {QColor(255, 0, 0), QColor(255, 0, 0)});
    // Frame 1 now exists as a red JPEG of 48 × 27 and a green BMP of 40 × 20, so both the width
    // and the colour tell which one was loaded. Frame 2 has only its JPEG and keeps the width 48.
    write_picture(s.folder, "video_3/videob_1.bmp", 40, 20, QColor(0, 255, 0));
    const auto before = testing::list_files(s.folder.path() / "video_3");
    start_picture_sequence(program, "video_3");
    s.toolkit.wait(0.05);
    EXPECT_EQ(testing::list_files(s.folder.path() / "video_3"), before);
    EXPECT_EQ(player.frames[0].width, 40);
    EXPECT_EQ(strongest_channel(decode_picture(player.frames[0].bytes).pixel(3, 3)), 1);
    EXPECT_EQ(player.frames[1].width, 48);
}

TEST_F(PictureSequence, FramesStayAsTheirFilesAreSoASequenceBeyondItsDecodedSizePlaysWhole) {
    // Thirty frames of 320 × 180 against a budget that three of them would fill decoded.
    std::vector<QColor> colours;
    for (int i = 0; i < 30; ++i)
        colours.push_back(i % 2 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    write_sequence(s.folder, "video_7", colours, 320, 180);
    // 3 × 320 × 180 × 4 = 691,200 bytes, while thirty decoded frames would need 6,912,000. It has
    // to be set before the opening, because that already loads the first frame.
    program.player.memory_budget = 3 * 320 * 180 * sizeof(std::uint32_t);
    EXPECT_EQ(start_picture_sequence(program, "video_7"), 30);
    ASSERT_TRUE(load_rest_of_picture_sequence(program));
    EXPECT_EQ(player.frame_count, 30);
    EXPECT_TRUE(s.toolkit.console().empty());
    // What the player holds is the files' bytes as they are.
    std::size_t file_bytes = 0;
    for (int frame = 1; frame <= 30; ++frame)
        file_bytes += std::filesystem::file_size(
            s.folder.path() / ("video_7/videob_" + std::to_string(frame) + ".jpg"));
    EXPECT_EQ(player.frame_bytes, file_bytes);
    EXPECT_EQ(player.frames[4].bytes,
              *s.toolkit.files().read_first_bytes("video_7/videob_5.jpg", 1 << 20));
    EXPECT_EQ(player.largest_width, 320);
    EXPECT_EQ(player.largest_height, 180);

    watch_point(640, 360);
    const std::uint64_t start = s.toolkit.now_ms();
    // The frame covers x 470 to 789 and y 270 to 449 of the area, which includes the watched
    // point.
    ASSERT_TRUE(play_picture_sequence(program, 480, 450, 25));
    wait_picture_sequence(program);
    ASSERT_EQ(shown.size(), 31u);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(shown[i].at_ms, start + 40 * i) << i;
        EXPECT_EQ(shown[i].channel, i % 2 == 0 ? 0 : 2) << i;
    }
    EXPECT_EQ(shown[30].colour, rgb(224, 224, 224));
}

// Frames are kept as long as the sum of their file sizes stays within the budget; the first one
// beyond it shortens the sequence to those before it. With files of 800 bytes, say, 2.5 frames
// make a budget of 2000: two take 1600, and a third would need 2400.
TEST(PictureSequenceBudget, AFrameBeyondTheBudgetEndsTheSequenceAndTheConsoleSaysSoOnce) {
    struct Case {
        const char* name;
        double frames_of_budget; // the budget in frame files
        int frames_play;
        std::string line;
    };
    const Case cases[] = {
        {"two and a half frames", 2.5, 2, "video_5: 2 of 5 frames play"},
        {"half a frame", 0.5, 0, "video_5: 0 of 5 frames play"},
    };
    for (const Case& c : cases) {
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        write_sequence(s.folder, "video_5", std::vector<QColor>(5, QColor(255, 0, 0)));
        write_sequence(s.folder, "video_6", std::vector<QColor>(5, QColor(0, 255, 0)));
        const auto frame_size =
            std::filesystem::file_size(s.folder.path() / "video_5/videob_1.jpg");
        program.player.memory_budget = static_cast<std::size_t>(c.frames_of_budget * frame_size);
        start_picture_sequence(program, "video_5");
        // Returns whether anything is left to play, so half a frame of budget gives false here and
        // again from play_picture_sequence.
        ASSERT_EQ(load_rest_of_picture_sequence(program), c.frames_play > 0) << c.name;
        // The count and the slots shrink together, so playback ends after the last frame kept
        // instead of running through empty places.
        EXPECT_EQ(program.player.frame_count, c.frames_play) << c.name;
        EXPECT_EQ(program.player.frames.size(), static_cast<std::size_t>(c.frames_play));
        ASSERT_EQ(s.toolkit.console().size(), 1u) << c.name;
        EXPECT_EQ(s.toolkit.console()[0], c.line + ", the others pass the " +
                                              std::to_string(program.player.memory_budget) +
                                              " bytes a video may hold\n")
            << c.name;
        EXPECT_EQ(play_picture_sequence(program, 626, 526, 25), c.frames_play > 0) << c.name;
        wait_picture_sequence(program);
        // Opened again, as at the next START, the same cut is not named again; another
        // folder's is.
        start_picture_sequence(program, "video_5");
        load_rest_of_picture_sequence(program);
        EXPECT_EQ(s.toolkit.console().size(), 1u) << c.name;
        start_picture_sequence(program, "video_6");
        load_rest_of_picture_sequence(program);
        ASSERT_EQ(s.toolkit.console().size(), 2u) << c.name;
        EXPECT_TRUE(s.toolkit.console()[1].starts_with("video_6: ")) << c.name;
    }
    // The budget the game runs with is named in MiB.
    ScriptedProgram s;
    write_sequence(s.folder, "video_1", {QColor(255, 0, 0)});
    // One byte more than the default budget, which this program keeps. The first frame is loaded
    // during the opening, so the cut already shows in the returned count of 0.
    std::filesystem::resize_file(s.folder.path() / "video_1/videob_1.jpg", frame_memory_budget + 1);
    EXPECT_EQ(start_picture_sequence(*s.program, "video_1"), 0); // nothing to play
    EXPECT_EQ(s.toolkit.console(),
              std::vector<std::string>{
                  "video_1: 0 of 1 frames play, the others pass the 512 MiB a video may hold\n"});
}

// A frame that cannot be used leaves an empty slot instead of shortening the sequence, so the
// frames after it keep their times. Whether it is kept is decided at loading by its header; damage
// further back only matters when the frame is decoded for showing.
TEST(PictureSequenceFrames, AMissingOrBrokenFrameShowsNothingNewAndTheOthersPlay) {
    const auto frame_2 = [](const ScriptedProgram& s) {
        return s.folder.path() / "video_6/videob_2.jpg";
    };
    struct Case {
        const char* name;
        std::function<void(const ScriptedProgram&)> damage;
        bool kept; // the header is whole: the frame is kept and decoded in its turn
    };
    const Case cases[] = {
        {"no file", [&](const ScriptedProgram& s) { std::filesystem::remove(frame_2(s)); }, false},
        {"an empty file",
         [&](const ScriptedProgram& s) { std::filesystem::resize_file(frame_2(s), 0); }, false},
        {"no picture",
         [&](const ScriptedProgram& s) { s.folder.write("video_6/videob_2.jpg", "GIF89a?"); },
         false},
        {"a folder in its place",
         [&](const ScriptedProgram& s) {
             std::filesystem::remove(frame_2(s));
             std::filesystem::create_directory(frame_2(s));
         },
         false},
        {"a FIFO in its place",
         [&](const ScriptedProgram& s) {
             // The intact frame must go first, since mkfifo fails on a path that already exists.
             std::filesystem::remove(frame_2(s));
             mkfifo(frame_2(s).c_str(), 0600);
         },
         false},
        {"cut in its picture data",
         [&](const ScriptedProgram& s) {
             // Halfway between the start of the scan ("FF DA") and the end of the file.
             const std::string bytes =
                 *s.toolkit.files().read_first_bytes("video_6/videob_2.jpg", 1 << 20);
             const std::size_t scan = bytes.find("\xFF\xDA");
             // A failed assertion leaves only this lambda, not the test, and works here because
             // the lambda returns nothing.
             ASSERT_NE(scan, std::string::npos);
             // The picture's size stands before the scan, so it stays readable. With the scan at
             // byte 600 of 800, for example, the file is cut to 700 bytes and half of the scan is
             // lost.
             std::filesystem::resize_file(frame_2(s), (scan + bytes.size()) / 2);
         },
         true},
    };
    for (const Case& c : cases) {
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        write_sequence(s.folder, "video_6", red_green_blue);
        c.damage(s);
        std::vector<std::pair<std::uint64_t, Rgb>> shown;
        const Canvas& area = s.toolkit.canvas(program.screen.main_area);
        s.toolkit.watch_shows([&](int shown_area) {
            if (shown_area == program.screen.main_area)
                shown.emplace_back(s.toolkit.now_ms(), area.pixel(640, 360));
        });
        EXPECT_EQ(start_picture_sequence(program, "video_6"), 3) << c.name;
        ASSERT_TRUE(load_rest_of_picture_sequence(program)) << c.name;
        // Index 1 is file number 2. A rejected frame holds no bytes either, so it takes nothing
        // from the budget.
        EXPECT_EQ(program.player.frames[1].empty(), !c.kept) << c.name;
        EXPECT_EQ(program.player.frames[1].bytes.empty(), !c.kept) << c.name;
        const std::uint64_t start = s.toolkit.now_ms();
        ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25)) << c.name;
        wait_picture_sequence(program);
        EXPECT_EQ(program.player.state, SequenceState::ready) << c.name;
        EXPECT_TRUE(s.toolkit.console().empty()) << c.name;
        // Frame 1 stays while frame 2 is due, unless what is left of frame 2 decodes; frame 3
        // and the clearing come on time.
        ASSERT_EQ(shown.size(), c.kept ? 4u : 3u) << c.name;
        // 254 instead of 255 comes from the JPEG's conversion to brightness and colour difference:
        // pure red is stored as Y 76 and Cr 255, and 76 + 1.402 × 127 gives 254.
        EXPECT_EQ(shown.front(), std::make_pair(start, rgb(254, 0, 0))) << c.name;
        // Counted from the end, this is frame 3 in both cases: entry 2 of four or entry 1 of
        // three. What a cut frame 2 looks like is left unchecked.
        EXPECT_EQ(shown[shown.size() - 2].first, start + 80) << c.name;
        EXPECT_EQ(strongest_channel(shown[shown.size() - 2].second), 2) << c.name;
        EXPECT_EQ(shown.back(), std::make_pair(start + 120, rgb(224, 224, 224))) << c.name;
    }
}

} // namespace
} // namespace kubolux
