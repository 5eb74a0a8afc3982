// The Qt backend's sound player: clips play through Qt's audio sink on a thread of their own,
// so that the window's thread never waits for the sound server, however slow or stalled it is.
#pragma once

#include "toolkit/wav_file.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace kubolux {

class QtSoundPlayer {
  public:
    static constexpr std::size_t channel_count = 2;

    // What the sound thread plays through, one voice a channel; made, used and destroyed on
    // that thread only, where each call may take as long as the sound server makes it.
    class Output {
      public:
        virtual ~Output() = default;
        // Stops what plays on the channel, then starts the clip there (without a clip, only
        // stops).
        virtual void play(std::size_t channel, std::shared_ptr<const SoundClip> clip) = 0;
    };
    using OutputMaker = std::function<std::unique_ptr<Output>()>;

    // Qt's audio sink on the default audio output, unless `make_output` makes another.
    explicit QtSoundPlayer(OutputMaker make_output = {});
    // finish() with a short patience, unless it ran already.
    ~QtSoundPlayer();
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    // Hands the clip to the sound thread for the channel (without a clip: stops the channel,
    // unless it was stopped already) and returns at once. When the thread is busy, only the
    // latest wish of a channel counts.
    void play(std::size_t channel, std::shared_ptr<const SoundClip> clip);
    void stop_all();
    // Stops every sound and ends the thread, waiting for it at most `patience`. False when the
    // sound server holds the thread still: it is left to end by itself whenever the server
    // lets it, and the process had best end without the clean-up that runs at its exit.
    bool finish(std::chrono::milliseconds patience);

  private:
    struct Shared;
    static void run_sound_thread(std::shared_ptr<Shared> shared, OutputMaker make_output);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::optional<bool> finished_; // the result of finish(), once it ran
};

} // namespace kubolux
