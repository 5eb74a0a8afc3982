// German speech from espeak-ng, made in memory by the speech helper, a process of its own (so
// that espeak-ng crashing on broken data costs one text, never the game): one synthesis of a
// text into a clip, and a worker thread that makes the latest text it is given while the
// program goes on.
#pragma once

#include "toolkit/wav_file.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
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

// The speech helper's name; it is installed beside the program.
inline constexpr const char* speech_helper_name = "kubolux-speech";
// The helper beside this program's executable.
std::filesystem::path speech_helper_path();

// The voice in the helper process: started for the first text, and again for the text after it
// ended. One text at a time, from one thread at a time.
class SpeechProcess {
  public:
    explicit SpeechProcess(std::filesystem::path helper);
    // Ends the helper.
    ~SpeechProcess();
    SpeechProcess(const SpeechProcess&) = delete;
    SpeechProcess& operator=(const SpeechProcess&) = delete;

    // As synthesise_speech below. A helper that cannot be started, or ends (crashes, is killed)
    // before it answers, gives no clip and says so as the problem; a helper that does not answer
    // a cancel within a moment is ended.
    SpeechSynthesis synthesise(std::string_view text, const std::function<bool()>& cancelled);
    // The helper that runs now; 0 for none.
    int process_id() const { return process_; }

  private:
    std::string start();
    std::string end(bool kill);
    SpeechSynthesis take_answer(const std::function<bool()>& cancelled);

    std::filesystem::path helper_;
    int process_ = 0;
    int socket_ = -1;
};

// Speaks UTF-8 text with the German voice, in the speech helper of the process (one for the
// whole process; every synthesis holds one lock), waiting on the calling thread; the voice is
// loaded by the first. `cancelled` is asked while the helper speaks: when it answers yes the
// synthesis ends at once, without a clip. Text that makes no sound gives no clip either; nor
// does a voice that cannot be loaded (espeak-ng-data missing), which is the problem named, nor a
// helper that crashed on the text.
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
