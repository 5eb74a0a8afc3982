// The Qt backend's sound path on its own thread: the channels, the close, and a sound server
// that stops answering while the window goes on.
#include "toolkit/qt_toolkit.h"

#include "test_support.h"
#include "toolkit/sound_log.h"
#include "toolkit/wav_bytes.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using namespace kubolux::testing;

constexpr std::size_t feedback = 0, speech = 1;

// Espeak-ng's speech: 16-bit mono at 22050 Hz.
SoundClip spoken(std::size_t frames) {
    return SoundClip{22050, 1, std::vector<std::int16_t>(frames, 1000)};
}

struct QtSound : ::testing::Test {
    QtSound() {
        folder.write("sound/a.wav", wav_bytes({1, 1, 22050, 16, 300}));
        folder.write("sound/b.wav", wav_bytes({1, 2, 44100, 16, 200}));
        toolkit.open_window("KUBOLUX;,xs=300,ys=200");
        toolkit.add_controls("<button=btLos,LOS,xs=70>");
    }
    TempFolder folder;
    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
    QtToolkit toolkit{folder.path(), SoundLog::output_of(log)};
};

TEST_F(QtSound, ANewSoundStopsThePreviousOneOnItsChannelAndTheCloseStopsBoth) {
    toolkit.play_sound("sound/a.wav");
    toolkit.play_speech(spoken(2205));
    log->played_once(2);
    toolkit.play_sound("sound/b.wav");
    log->played_once(3);
    toolkit.stop_speech();
    log->played_once(4);
    toolkit.play_sound("sound/missing.wav");
    log->played_once(5);
    toolkit.play_sound("sound/a.wav");
    toolkit.play_speech(spoken(2205));
    log->played_once(7);
    toolkit.window_widget()->close();
    const auto played = log->played_once(9);
    ASSERT_EQ(played.size(), 9u);
    EXPECT_EQ(played[0].channel, feedback);
    ASSERT_TRUE(played[0].clip);
    EXPECT_EQ(played[0].clip->frames(), 300u);
    EXPECT_EQ(played[1].channel, speech);
    ASSERT_TRUE(played[1].clip);
    EXPECT_EQ(played[1].clip->frames(), 2205u);
    // The second sound takes the feedback channel's place; speech goes on meanwhile.
    EXPECT_EQ(played[2].channel, feedback);
    ASSERT_TRUE(played[2].clip);
    EXPECT_EQ(played[2].clip->channels, 2);
    EXPECT_EQ(played[3].channel, speech);
    EXPECT_FALSE(played[3].clip);
    // A missing file stops the sound before it, as any new sound does.
    EXPECT_EQ(played[4].channel, feedback);
    EXPECT_FALSE(played[4].clip);
    // The close stops both channels.
    for (std::size_t k = 7; k < 9; ++k) {
        EXPECT_FALSE(played[k].clip) << k;
        EXPECT_NE(played[k].channel, played[k == 7 ? 8 : 7].channel);
    }
    // A closed window plays nothing more.
    toolkit.play_sound("sound/a.wav");
    EXPECT_TRUE(toolkit.end_sound(std::chrono::seconds(10)));
    EXPECT_EQ(log->played_once(9).size(), 9u);
}

// A sound server that stops answering holds the sound thread in its first call: the window's
// waits, events and close go on, only the latest sound of each channel is played once the
// server answers again, and the program can end without waiting for it.
TEST_F(QtSound, AStalledSoundServerNeverHoldsTheWindow) {
    log->stall(true);
    toolkit.play_sound("sound/a.wav");
    toolkit.play_sound("sound/b.wav");
    toolkit.play_speech(spoken(100));
    toolkit.play_speech(spoken(200));
    toolkit.play_sound("sound/a.wav");
    toolkit.wait(0.05);
    QTimer::singleShot(10, toolkit.window_widget(), [this] {
        toolkit.window_widget()->findChild<QPushButton*>("btLos")->click();
    });
    EXPECT_TRUE(toolkit.next_event().is_button("btLos"));
    toolkit.window_widget()->close();
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
    EXPECT_FALSE(toolkit.end_sound(std::chrono::milliseconds(50)));

    // The server answers again: the call it held ends, then both channels are stopped, as the
    // close asked; the sounds between never reach it.
    log->stall(false);
    const auto played = log->played_once(3);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].channel, feedback);
    ASSERT_TRUE(played[0].clip);
    EXPECT_EQ(played[0].clip->frames(), 300u);
    EXPECT_FALSE(played[1].clip);
    EXPECT_FALSE(played[2].clip);
    // The thread that was left behind ends by itself.
    EXPECT_TRUE(log->output_gone());
}

TEST_F(QtSound, SpeechThatCannotBePlayedStopsTheSpeechBeforeIt) {
    toolkit.play_speech(spoken(100));
    log->played_once(1);
    toolkit.play_speech(SoundClip{1000, 1, std::vector<std::int16_t>(10)});
    const auto played = log->played_once(2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].channel, speech);
    EXPECT_FALSE(played[1].clip);
}

} // namespace
} // namespace kubolux
