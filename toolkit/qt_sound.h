// The Qt backend's sound player: clips play through Qt's audio sink on a thread of their own,
// so that the window's thread never waits for the sound server, however slow or stalled it is.
#pragma once

#include "toolkit/wav_file.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace kubolux {

// A clip's samples as they are fed to the audio output, which fades them out on request: from
// the loudness they have then in a straight line down to silence, where the clip ends.
class FadingClipReader {
  public:
    explicit FadingClipReader(std::shared_ptr<const SoundClip> clip);
    // Copies up to `frames` frames (interleaved samples) to `to`; the number copied, 0 at the end.
    std::size_t read(std::int16_t* to, std::size_t frames);
    // Fades out over the next `frames` frames (0: ends at once); a fade under way only ever
    // shortens.
    void fade_out(std::size_t frames);
    std::size_t frames_left() const;
    bool at_end() const { return frames_left() == 0; }
    int channels() const;

  private:
    double gain_at(std::size_t frame) const;

    std::shared_ptr<const SoundClip> clip_;
    std::size_t next_ = 0; // the next frame to read
    std::size_t end_ = 0;  // the frame where it ends: the clip's last, or the fade's
    // The fade: from fade_from (with the gain fade_gain) down to end_.
    std::optional<std::size_t> fade_from_;
    double fade_gain_ = 1.0;
};

class QtSoundPlayer {
  public:
    static constexpr std::size_t channel_count = 2;
    static constexpr std::size_t feedback_channel = 0;
    static constexpr std::size_t speech_channel = 1;

    // What the sound thread plays through, one voice a channel; made, used and destroyed on
    // that thread only, where each call may take as long as the sound server makes it.
    class Output {
      public:
        virtual ~Output() = default;
        // Starts the clip on the channel, while what played there fades out over
        // sound_fade_out_ms (without a clip, it only fades out).
        virtual void play(std::size_t channel, std::shared_ptr<const SoundClip> clip) = 0;
        // Fades out what plays on the channel over `fade`; an output that cannot lets it play.
        virtual void fade_out(std::size_t channel, std::chrono::milliseconds fade) {
            (void)channel, (void)fade;
        }
        // How long what plays on the channel is still heard; nullopt where the output cannot
        // tell, and the player reckons from the clip's length.
        virtual std::optional<std::chrono::milliseconds> time_left(std::size_t channel) const {
            (void)channel;
            return std::nullopt;
        }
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
    // Whether speech still waits for the feedback sound or plays, as far as the sound thread has
    // planned it; while a wish waits for the thread, until it could have played out at the
    // latest.
    bool speech_playing() const;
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
