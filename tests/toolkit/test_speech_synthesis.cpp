// Speech from espeak-ng (its German voice, espeak-ng-data, must be installed): a spoken question
// is sound as long as its words, the latest text wins, a helper that crashes on broken data or
// is killed costs one text, and the Qt backend plays what it made on the speech channel unless a
// newer text, a stop or the close came first.
#include "toolkit/speech_synthesis.h"

#include "test_support.h"
#include "toolkit/qt_toolkit.h"
#include "toolkit/sound_log.h"

#include <QWidget>

#include <fstream>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>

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

// A copy of espeak-ng's data (its German voice) for ESPEAK_DATA_PATH, with one file broken.
void copy_voice_data(const std::filesystem::path& data) {
    const std::filesystem::path installed = KUBOLUX_ESPEAK_DATA_DIR;
    std::filesystem::create_directories(data);
    for (const char* name : {"phontab", "phonindex", "phondata", "phondata-manifest", "intonations",
                             "de_dict", "lang", "voices"})
        std::filesystem::copy(installed / name, data / name,
                              std::filesystem::copy_options::recursive);
}

// ESPEAK_DATA_PATH for the helpers started while it lives.
class DataPathForHelpers {
  public:
    explicit DataPathForHelpers(const std::filesystem::path& path) {
        ::setenv("ESPEAK_DATA_PATH", path.c_str(), 1);
    }
    ~DataPathForHelpers() { ::unsetenv("ESPEAK_DATA_PATH"); }
    DataPathForHelpers(const DataPathForHelpers&) = delete;
    DataPathForHelpers& operator=(const DataPathForHelpers&) = delete;
};

TEST(SpeechProcess, BrokenVoiceDataCostsTheTextAndTheGameSpeaksOnceItIsMended) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> harm;
    } cases[] = {
        {"a cut phondata",
         [](const auto& data) { std::filesystem::resize_file(data / "phondata", 10000); }},
        {"a phontab of garbage",
         [](const auto& data) {
             std::mt19937 random(29);
             std::string garbage(20000, '\0');
             for (char& byte : garbage)
                 byte = static_cast<char>(random());
             std::ofstream(data / "phontab", std::ios::binary | std::ios::trunc) << garbage;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        copy_voice_data(folder.path() / "espeak-ng-data");
        c.harm(folder.path() / "espeak-ng-data");
        SpeechProcess process(speech_helper_path());
        {
            const DataPathForHelpers broken(folder.path());
            for (int text = 0; text < 2; ++text) {
                const SpeechSynthesis crashed = process.synthesise(question, {});
                EXPECT_FALSE(crashed.clip);
                EXPECT_NE(crashed.problem.find("the voice ended with "), std::string::npos)
                    << crashed.problem;
                EXPECT_EQ(process.process_id(), 0);
            }
        }
        const SpeechSynthesis spoken = process.synthesise(question, {});
        ASSERT_TRUE(spoken.clip) << spoken.problem;
        EXPECT_TRUE(about_as_long(spoken.clip->frames(), synthesise_speech(question).clip->frames()));
    }
}

// Waits until the process has ended, leaving it to its parent to collect.
void wait_for_the_end_of(int process) {
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOWAIT);
}

TEST(SpeechProcess, AKilledHelperCostsAtMostTheTextItSpoke) {
    SpeechProcess process(speech_helper_path());
    ASSERT_TRUE(process.synthesise(question, {}).clip);
    const int first = process.process_id();
    ASSERT_NE(first, 0);
    std::string long_text;
    for (int k = 0; k < 10; ++k)
        long_text += std::string(question) + " ";
    const SpeechSynthesis killed = process.synthesise(long_text, [&] {
        ::kill(first, SIGKILL);
        return false;
    });
    EXPECT_FALSE(killed.clip);
    EXPECT_NE(killed.problem.find("the voice ended with signal 9"), std::string::npos)
        << killed.problem;

    // One that dies between two texts is started again for the next text, which it speaks.
    ASSERT_TRUE(process.synthesise(question, {}).clip);
    const int second = process.process_id();
    EXPECT_NE(second, first);
    ::kill(second, SIGKILL);
    wait_for_the_end_of(second);
    const SpeechSynthesis spoken = process.synthesise(question, {});
    EXPECT_TRUE(spoken.clip) << spoken.problem;
    EXPECT_NE(process.process_id(), second);

    SpeechProcess missing(std::filesystem::path(KUBOLUX_ESPEAK_DATA_DIR) / "kubolux-speech");
    const SpeechSynthesis none = missing.synthesise(question, {});
    EXPECT_FALSE(none.clip);
    EXPECT_NE(none.problem.find("kubolux-speech\" does not start: No such file or directory"),
              std::string::npos)
        << none.problem;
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
