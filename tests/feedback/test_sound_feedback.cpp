// The per-game choice of recordings and the wait reminder schedule.
#include "feedback/sound_feedback.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

TEST(SoundFeedback, GradesOneAndTwoChooseAmongTenVideosAndTheCountStaysTen) {
    ScriptedProgram s;
    Program& program = *s.program;
    // The count starts away from ten and is set only here, so the ten checked after the loop must
    // come from the grade call and survive 400 rounds of it.
    program.sound.soundvideo = 3;
    std::set<int> videos;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        program.random.seed(seed);
        set_video_count_for_grade(program.sound, 1);
        pick_feedback_indices(program);
        videos.insert(program.feedback.video_number);
    }
    EXPECT_EQ(program.sound.soundvideo, 10);
    // A std::set is sorted, so its first and last elements are the lowest and highest number
    // picked: both 1 and 10 must turn up, and nothing outside them.
    EXPECT_EQ(*videos.begin(), 1);
    EXPECT_EQ(*videos.rbegin(), 10);

    // The loop above left ten here. Starting again from 3 shows that grade 3 keeps the configured
    // count.
    program.sound.soundvideo = 3;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        program.random.seed(seed);
        set_video_count_for_grade(program.sound, 3);
        pick_feedback_indices(program);
        EXPECT_GE(program.feedback.video_number, 1);
        EXPECT_LE(program.feedback.video_number, 3);
    }
}

TEST(SoundFeedback, CountsBelowOnePickRecordingZeroAndStillDrawOnce) {
    ScriptedProgram s;
    Program& program = *s.program;
    program.sound = SoundParameters{};
    program.sound.soundwrong = 0;
    program.sound.soundright = -4;
    program.sound.soundvideo = 0;
    program.random.seed(99);
    set_video_count_for_grade(program.sound, 4);
    pick_feedback_indices(program);
    // Videos are numbered from 1, right and wrong recordings from 0, so the lowest pick differs.
    EXPECT_EQ(program.feedback.video_number, 1);
    EXPECT_EQ(program.feedback.right_number, 0);
    EXPECT_EQ(program.feedback.wrong_number, 0);
    // Seven draws, one per kind, whatever the counts.
    RandomSource replay;
    // Equal end states from the same seed mean equally many draws; skipping the draw for a count
    // of zero would shift every later random choice.
    replay.seed(99);
    for (int k = 0; k < 7; ++k)
        replay.draw();
    EXPECT_EQ(program.random.state, replay.state);
}

TEST(SoundFeedback, WaitRemindersFollowTheirSeries) {
    struct Case {
        int series;
        std::vector<std::string> played;
    };
    // Four calls per series: the third clip repeats because the stage stops at 2, while series 2
    // plays a single clip although its stage still climbs to 2.
    const Case cases[] = {
        {0,
         {"sound/warten-1.wav", "sound/warten-2.wav", "sound/warten-3.wav", "sound/warten-3.wav"}},
        {1,
         {"sound/warten-1.wav", "sound/warten-5.wav", "sound/warten-4.wav", "sound/warten-4.wav"}},
        {2, {"sound/warten-1.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        ScriptedProgram s;
        s.program->feedback.wait_series = c.series;
        s.program->game.wait_stage = 0;
        for (int k = 0; k < 4; ++k)
            play_wait_sound(*s.program);
        std::vector<std::string> played;
        for (const auto& sound : s.toolkit.sounds())
            played.push_back(sound.path);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(s.program->game.wait_stage, 2);
    }
}

} // namespace
} // namespace kubolux
