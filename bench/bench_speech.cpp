// Benchmark of reading aloud: from a board's appearance to the first sample of its question at
// the audio output, for the longest question of each level, on the Qt backend's path (the text,
// espeak-ng on the worker thread, the hop to the window's thread, the sound thread).
#include "game/spoken_text.h"
#include "tasks/task_generator.h"
#include "toolkit/qt_sound.h"
#include "toolkit/speech_synthesis.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kubolux {
namespace {

struct Question {
    std::string text;
    BoardKind board_kind = BoardKind::numbers;
    AnswerMode answer_mode = AnswerMode::one_number;
    std::size_t spoken_length = 0; // bytes of the spoken text
};

// The question of the level that is read longest, over every variant and a few seeds.
Question longest_question(int level) {
    Question longest;
    for (const int code : known_task_codes()) {
        if (decode_task_code(code).level != level)
            continue;
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            RandomSource random{seed};
            const std::optional<Task> task = generate_task(random, code);
            const std::string spoken = spoken_question(*task);
            if (spoken.size() > longest.spoken_length)
                longest = {task->question, task->board_kind, task->answer_mode, spoken.size()};
        }
    }
    return longest;
}

// The audio output: notes when a clip reaches the speech channel.
struct Arrival {
    std::mutex mutex;
    std::condition_variable signal;
    std::shared_ptr<const SoundClip> clip;

    class Output final : public QtSoundPlayer::Output {
      public:
        explicit Output(Arrival& arrival) : arrival_(arrival) {}
        void play(std::size_t channel, std::shared_ptr<const SoundClip> clip) override {
            if (channel != 1 || !clip)
                return;
            const std::lock_guard lock(arrival_.mutex);
            arrival_.clip = std::move(clip);
            arrival_.signal.notify_all();
        }

      private:
        Arrival& arrival_;
    };
};

// Measured with the voice loaded, as the game keeps it once it has read its first question.
void speech_latency(benchmark::State& state) {
    if (!synthesise_speech("eins").clip) {
        state.SkipWithError("espeak-ng has no German voice here");
        return;
    }
    const Question question = longest_question(static_cast<int>(state.range(0)));
    Arrival arrival;
    QtSoundPlayer player([&arrival] { return std::make_unique<Arrival::Output>(arrival); });
    // The window's thread is this one: the clip comes to it, and it hands the clip on.
    QObject receiver;
    bool handed_on = false;
    SpeechWorker worker([&](std::uint64_t, SpeechSynthesis synthesis) {
        auto clip = std::make_shared<const SoundClip>(std::move(synthesis.clip).value());
        QMetaObject::invokeMethod(
            &receiver,
            [&, clip] {
                player.play(1, clip);
                handed_on = true;
            },
            Qt::QueuedConnection);
    });
    double seconds = 0;
    for (auto _ : state) {
        {
            const std::lock_guard lock(arrival.mutex);
            arrival.clip.reset();
        }
        handed_on = false;
        const auto start = std::chrono::steady_clock::now();
        // The board is shown: the game reads its question.
        worker.speak(spoken_question(question.text, question.board_kind, question.answer_mode));
        while (!handed_on)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::unique_lock lock(arrival.mutex);
        arrival.signal.wait(lock, [&] { return arrival.clip != nullptr; });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        seconds = static_cast<double>(arrival.clip->frames()) / arrival.clip->sample_rate;
        lock.unlock();
        player.play(1, nullptr);
    }
    state.counters["speech_s"] = seconds;
    state.SetLabel(std::to_string(question.spoken_length) + " bytes of text");
}
BENCHMARK(speech_latency)
    ->ArgName("level")
    ->DenseRange(1, 12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kubolux
