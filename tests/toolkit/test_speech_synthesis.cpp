// Speech from espeak-ng (its German voice, espeak-ng-data, must be installed): a spoken question
// is sound as long as its words, the latest text wins, and the Qt backend plays what it made on
// the speech channel unless a newer text, a stop or the close came first.
#include "toolkit/speech_synthesis.h"

#include "test_support.h"
#include "toolkit/qt_toolkit.h"
#include "toolkit/sound_log.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

namespace kubolux {
namespace {

using namespace kubolux::testing;

double seconds_of(const SoundClip& clip) {
    return static_cast<double>(clip.frames()) / clip.sample_rate;
}

// Whether two clips are of the same text: espeak-ng's clips of one text differ by a few
// samples from one synthesis to the next.
bool about_as_long(std::size_t frames, std::size_t other) {
    const double ratio = static_cast<double>(frames) / static_cast<double>(other);
    return ratio > 0.98 && ratio < 1.02;
}

double loudness(const SoundClip& clip) {
    double sum = 0;
    for (const std::int16_t sample : clip.samples)
        sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

constexpr const char* question = "Drei plus wie viel ist sieben?"; // six words

TEST(SpeechSynthesis, ASpokenQuestionIsSoundAsLongAsItsWords) {
    const SpeechSynthesis spoken = synthesise_speech(question);
    ASSERT_TRUE(spoken.clip) << spoken.problem;
    const SoundClip& clip = *spoken.clip;
    EXPECT_EQ(clip_problem(clip), "");
    EXPECT_EQ(clip.sample_rate, 22050);
    EXPECT_EQ(clip.channels, 1);
    // Not silent: a voice at a good part of full scale (silence is 0, full scale 32767).
    EXPECT_GT(loudness(clip), 1500);
    // A slow voice for children: a fifth of a second to a second a word.
    EXPECT_GT(seconds_of(clip), 6 * 0.2);
    EXPECT_LT(seconds_of(clip), 6 * 1.0);

    // Three times the words take about three times as long.
    const std::string three_times = std::string(question) + " " + question + " " + question;
    const SpeechSynthesis longer = synthesise_speech(three_times);
    ASSERT_TRUE(longer.clip) << longer.problem;
    const double ratio = seconds_of(*longer.clip) / seconds_of(clip);
    EXPECT_GT(ratio, 2.4);
    EXPECT_LT(ratio, 3.6);
}

TEST(SpeechSynthesis, ACancelledSynthesisOrATextWithoutSoundGivesNoClip) {
    const SpeechSynthesis cancelled = synthesise_speech(question, [] { return true; });
    EXPECT_FALSE(cancelled.clip);
    EXPECT_EQ(cancelled.problem, "");
    for (const char* silent : {"", "   ", ". , ?"}) {
        const SpeechSynthesis nothing = synthesise_speech(silent);
        EXPECT_FALSE(nothing.clip) << silent;
        EXPECT_EQ(nothing.problem, "") << silent;
    }
}

TEST(SpeechWorker, OnlyTheLatestTextCountsAndEachResultCarriesItsNumber) {
    std::mutex mutex;
    std::condition_variable delivered;
    std::vector<std::pair<std::uint64_t, std::size_t>> results; // number, frames
    SpeechWorker worker([&](std::uint64_t number, SpeechSynthesis synthesis) {
        const std::lock_guard lock(mutex);
        results.emplace_back(number, synthesis.clip ? synthesis.clip->frames() : 0);
        delivered.notify_all();
    });
    const std::uint64_t first = worker.speak("Das ist ein langer erster Satz, der nicht zählt.");
    const std::uint64_t latest = worker.speak(question);
    EXPECT_EQ(worker.current(), latest);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(delivered.wait_for(lock, std::chrono::seconds(10), [&] {
        return !results.empty() && results.back().first == latest;
    }));
    // The first text may have been made before the second came; it is never delivered after.
    EXPECT_LE(results.size(), 2u);
    EXPECT_EQ(results.front().first, results.size() == 2 ? first : latest);
    EXPECT_TRUE(about_as_long(results.back().second, synthesise_speech(question).clip->frames()));
    lock.unlock();
    worker.cancel();
    EXPECT_GT(worker.current(), latest);
}

// The Qt backend with its sound output logged instead of played.
struct QtSpeech : ::testing::Test {
    QtSpeech() { toolkit.open_window("KUBOLUX;,xs=300,ys=200"); }
    // Serves the window's events until the output has had `count` calls, or for 10 s.
    std::vector<SoundLog::Played> played_after_waiting(std::size_t count) {
        for (int k = 0; k < 1000 && log->played_so_far().size() < count; ++k)
            toolkit.wait(0.01);
        return log->played_so_far();
    }
    TempFolder folder;
    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
    QtToolkit toolkit{folder.path(), SoundLog::output_of(log)};
};

TEST_F(QtSpeech, TheLatestTextIsPlayedOnTheSpeechChannelOnceItIsMade) {
    toolkit.speak("Das zählt nicht mehr.");
    toolkit.speak(question);
    const auto played = played_after_waiting(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].channel, 1u);
    ASSERT_TRUE(played[0].clip);
    EXPECT_TRUE(
        about_as_long(played[0].clip->frames(), synthesise_speech(question).clip->frames()));
    // Nothing else follows.
    toolkit.wait(0.2);
    EXPECT_EQ(log->played_so_far().size(), 1u);
}

TEST_F(QtSpeech, AStopOrTheCloseBeforeTheSpeechIsReadyKeepsItSilent) {
    toolkit.speak(question);
    toolkit.stop_speech();
    toolkit.wait(0.3);
    EXPECT_TRUE(log->played_so_far().empty());
    toolkit.speak(question);
    toolkit.window_widget()->close();
    toolkit.speak(question);
    toolkit.wait(0.3);
    EXPECT_TRUE(log->played_so_far().empty());
}

TEST_F(QtSpeech, TheCloseStopsTheSpeechThatPlays) {
    toolkit.speak(question);
    ASSERT_EQ(played_after_waiting(1).size(), 1u);
    toolkit.window_widget()->close();
    const auto played = log->played_once(2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].channel, 1u);
    EXPECT_FALSE(played[1].clip);
}

} // namespace
} // namespace kubolux
