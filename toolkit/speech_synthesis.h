// German speech from espeak-ng, made in memory: one synthesis of a text into a clip, and a
// worker thread that makes the latest text it is given while the program goes on.
#pragma once

#include "toolkit/wav_file.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace kubolux {

// The voice: espeak-ng's German, a little slower and higher than its default, as the praise
// sounds of the game speak.
inline constexpr int speech_words_per_minute = 140;
inline constexpr int speech_pitch = 60;

struct SpeechSynthesis {
    std::optional<SoundClip> clip; // 16-bit mono at espeak-ng's rate (22050 Hz)
    std::string problem;           // what keeps espeak-ng from speaking; empty when nothing does
};

// Speaks UTF-8 text with the German voice, on the calling thread. espeak-ng keeps one state for
// the whole process and is not thread-safe, so every synthesis of the process holds one lock;
// the voice is loaded by the first. `cancelled` is asked after every piece of sound: when it
// answers yes the synthesis ends at once, without a clip. Text that makes no sound gives no clip
// either; nor does a voice that cannot be loaded (espeak-ng-data missing), which is tried once
// a process and is the problem named.
SpeechSynthesis synthesise_speech(std::string_view text,
                                  const std::function<bool()>& cancelled = {});

// A thread of its own that synthesises the latest text it was given and hands the result to
// `deliver`, on that thread, with the number speak() returned for the text. A newer text or a
// cancel() ends the synthesis of the text before, which is then not delivered; the receiver
// compares the number with current() for what comes while its own thread was busy.
class SpeechWorker {
  public:
    using Deliver = std::function<void(std::uint64_t number, SpeechSynthesis synthesis)>;

    explicit SpeechWorker(Deliver deliver);
    // Ends a synthesis under way and waits for the thread, which that lets go at once.
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    std::uint64_t speak(std::string text);
    void cancel();
    // The number of what counts now: the last speak(), or a cancel() after it.
    std::uint64_t current() const;

  private:
    void run();

    Deliver deliver_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string text_;
    bool has_text_ = false; // a text waits to be taken
    std::uint64_t wanted_ = 0;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace kubolux
