// The Qt backend's sound path on its own thread: the channels, speech that waits for the
// feedback sound, the fades, the close, and a sound server that stops answering while the window
// goes on.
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

// Speech that is ready while the feedback sound plays begins when it ends; a sound that would
// play on for long fades out first, and the speech begins once it is silent.
TEST_F(QtSound, SpeechWaitsForTheFeedbackSoundOrFadesItOutFirst) {
    using std::chrono::milliseconds;
    folder.write("sound/short.wav", wav_bytes({1, 1, 22050, 16, 22050 * 4 / 10}));
    folder.write("sound/long.wav", wav_bytes({1, 1, 22050, 16, 22050 * 5}));
    const auto gap = [](const SoundLog::Played& from, const SoundLog::Played& to) {
        return std::chrono::duration_cast<milliseconds>(to.at - from.at).count();
    };

    toolkit.play_sound("sound/short.wav");
    toolkit.play_speech(spoken(2205));
    EXPECT_TRUE(toolkit.speaking());
    auto played = log->played_once(2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].channel, speech);
    ASSERT_TRUE(played[1].clip);
    EXPECT_GE(gap(played[0], played[1]), 390);
    EXPECT_LT(gap(played[0], played[1]), 1000);

    toolkit.wait(0.2); // the speech has played out
    EXPECT_FALSE(toolkit.speaking());
    toolkit.play_sound("sound/long.wav");
    toolkit.play_speech(spoken(2205));
    played = log->played_once(6);
    ASSERT_EQ(played.size(), 6u);
    // The speech before stops at once, as every new one stops it.
    EXPECT_EQ(played[3].channel, speech);
    EXPECT_FALSE(played[3].clip);
    EXPECT_EQ(played[4].channel, feedback);
    EXPECT_TRUE(played[4].fade);
    EXPECT_EQ(played[4].fade_length, milliseconds(fade_under_speech_ms));
    EXPECT_GE(gap(played[2], played[4]), speech_waits_for_feedback_ms - 10);
    EXPECT_EQ(played[5].channel, speech);
    ASSERT_TRUE(played[5].clip);
    EXPECT_GE(gap(played[4], played[5]), fade_under_speech_ms - 10);

    // Speech stopped while it waits is never heard.
    toolkit.play_sound("sound/long.wav");
    toolkit.play_speech(spoken(2205));
    toolkit.wait(0.1);
    toolkit.stop_speech();
    EXPECT_FALSE(toolkit.speaking());
    toolkit.wait(2);
    played = log->played_so_far();
    ASSERT_GE(played.size(), 7u);
    for (std::size_t k = 7; k < played.size(); ++k)
        EXPECT_FALSE(played[k].channel == speech && played[k].clip) << k;
}

// The reader that feeds the audio sink fades a clip that stops before its end in a straight line
// from its loudness then down to silence, so that no stop is heard as a click.
TEST(FadingClipReader, FadesOutInAStraightLineToSilence) {
    const auto clip_of = [](int channels, std::size_t frames) {
        return std::make_shared<const SoundClip>(SoundClip{
            22050, channels,
            std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), 1000)});
    };
    // Reads everything left, `step` frames at a time.
    const auto read_rest = [](FadingClipReader& reader, std::size_t step = 3) {
        std::vector<std::int16_t> samples;
        std::vector<std::int16_t> chunk(step * static_cast<std::size_t>(reader.channels()));
        while (const std::size_t frames = reader.read(chunk.data(), step))
            samples.insert(samples.end(), chunk.begin(),
                           chunk.begin() +
                               static_cast<std::ptrdiff_t>(
                                   frames * static_cast<std::size_t>(reader.channels())));
        return samples;
    };
    using Samples = std::vector<std::int16_t>;
    struct Case {
        const char* name;
        int channels;
        std::size_t frames;
        std::size_t read_first;
        std::vector<std::size_t> fades; // the fades asked for, one after the other
        Samples rest;
    };
    const Case cases[] = {
        {"played out", 1, 5, 2, {}, {1000, 1000, 1000}},
        {"a fade from the loudness to silence", 1, 10, 4, {4}, {1000, 750, 500, 250}},
        {"a fade at once ends it", 1, 10, 4, {0}, {}},
        {"a fade longer than the rest ends with the clip", 1, 6, 4, {100}, {1000, 500}},
        {"a second fade only shortens", 1, 20, 0, {8, 100, 2}, {1000, 500}},
        {"both channels alike", 2, 6, 2, {2}, {1000, 1000, 500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FadingClipReader reader(clip_of(c.channels, c.frames));
        std::vector<std::int16_t> first(c.read_first * static_cast<std::size_t>(c.channels));
        EXPECT_EQ(reader.read(first.data(), c.read_first), c.read_first);
        for (const std::size_t fade : c.fades)
            reader.fade_out(fade);
        EXPECT_EQ(read_rest(reader), c.rest);
        EXPECT_TRUE(reader.at_end());
    }
    FadingClipReader nothing(nullptr);
    EXPECT_TRUE(nothing.at_end());
    std::int16_t sample = 0;
    EXPECT_EQ(nothing.read(&sample, 1), 0u);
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
