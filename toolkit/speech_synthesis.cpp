// espeak-ng behind one lock, in its synchronous mode with a callback that collects the samples,
// and the worker thread in front of it.
#include "toolkit/speech_synthesis.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kubolux {

namespace {

// What the lock guards: espeak-ng itself, whether its voice was loaded, and the samples of the
// synthesis that runs now.
struct Espeak {
    std::mutex mutex;
    bool tried = false;
    int sample_rate = 0;
    std::string problem; // why there is no voice, once tried

    std::vector<std::int16_t>* samples = nullptr;
    const std::function<bool()>* cancelled = nullptr;
    bool stopped = false;
};

Espeak& espeak() {
    static Espeak instance;
    return instance;
}

// Called by espeak-ng on the synthesising thread, with the lock held by that thread; a sound of
// null ends the synthesis. Returning 1 stops it.
int collect_samples(short* sound, int count, espeak_EVENT* events) {
    (void)events;
    Espeak& engine = espeak();
    if (sound != nullptr && count > 0 && engine.samples != nullptr) {
        if (engine.samples->size() + static_cast<std::size_t>(count) > largest_clip_samples) {
            engine.stopped = true;
            return 1;
        }
        engine.samples->insert(engine.samples->end(), sound, sound + count);
    }
    if (engine.cancelled != nullptr && *engine.cancelled && (*engine.cancelled)()) {
        engine.stopped = true;
        return 1;
    }
    return 0;
}

// With the lock held: loads the German voice on the first call.
void load_voice(Espeak& engine) {
    if (engine.tried)
        return;
    engine.tried = true;
    // Without its data espeak-ng would end the process; it is told not to.
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        engine.problem = "espeak-ng does not start (is espeak-ng-data installed?)";
        return;
    }
    espeak_SetSynthCallback(collect_samples);
    if (espeak_SetVoiceByName("de") != EE_OK) {
        engine.problem = "espeak-ng has no German voice (is espeak-ng-data installed?)";
        return;
    }
    espeak_SetParameter(espeakRATE, speech_words_per_minute, 0);
    espeak_SetParameter(espeakPITCH, speech_pitch, 0);
    engine.sample_rate = rate;
}

} // namespace

SpeechSynthesis synthesise_speech(std::string_view text, const std::function<bool()>& cancelled) {
    Espeak& engine = espeak();
    const std::lock_guard lock(engine.mutex);
    load_voice(engine);
    if (engine.sample_rate == 0)
        return {std::nullopt, engine.problem};
    std::vector<std::int16_t> samples;
    engine.samples = &samples;
    engine.cancelled = &cancelled;
    engine.stopped = false;
    const std::string terminated(text);
    const espeak_ERROR error = espeak_Synth(terminated.c_str(), terminated.size() + 1, 0,
                                            POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    engine.samples = nullptr;
    engine.cancelled = nullptr;
    if (engine.stopped && cancelled && cancelled())
        return {};
    if (error != EE_OK)
        return {std::nullopt, "espeak-ng could not speak the text"};
    // Text without words gives espeak-ng's few samples of silence.
    constexpr int audible = 328; // 1 % of full scale
    if (std::none_of(samples.begin(), samples.end(),
                     [](std::int16_t sample) { return std::abs(sample) >= audible; }))
        return {};
    return {SoundClip{engine.sample_rate, 1, std::move(samples)}, ""};
}

SpeechWorker::SpeechWorker(Deliver deliver)
    : deliver_(std::move(deliver)), thread_(&SpeechWorker::run, this) {}

SpeechWorker::~SpeechWorker() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t SpeechWorker::speak(std::string text) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        text_ = std::move(text);
        has_text_ = true;
        number = ++wanted_;
    }
    wake_.notify_all();
    return number;
}

void SpeechWorker::cancel() {
    const std::lock_guard lock(mutex_);
    has_text_ = false;
    ++wanted_;
}

std::uint64_t SpeechWorker::current() const {
    const std::lock_guard lock(mutex_);
    return wanted_;
}

void SpeechWorker::run() {
    while (true) {
        std::string text;
        std::uint64_t number = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || has_text_; });
            if (ending_)
                return;
            text = std::move(text_);
            has_text_ = false;
            number = wanted_;
        }
        const auto outdated = [this, number] {
            const std::lock_guard lock(mutex_);
            return ending_ || wanted_ != number;
        };
        SpeechSynthesis synthesis = synthesise_speech(text, outdated);
        if (!outdated())
            deliver_(number, std::move(synthesis));
    }
}

} // namespace kubolux
