// The sound thread: an event loop of its own that takes the latest wish of each channel, lets
// speech wait for the feedback sound, and plays through QAudioSink, fed from the clip in memory
// through a reader that fades out what stops before its end.
#include "toolkit/qt_sound.h"

#include "toolkit/toolkit.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

namespace kubolux {

// ---- The fading reader ----------------------------------------------------------------------

FadingClipReader::FadingClipReader(std::shared_ptr<const SoundClip> clip)
    : clip_(std::move(clip)), end_(clip_ ? clip_->frames() : 0) {}

int FadingClipReader::channels() const {
    return clip_ && clip_->channels > 0 ? clip_->channels : 1;
}

std::size_t FadingClipReader::frames_left() const { return end_ - next_; }

double FadingClipReader::gain_at(std::size_t frame) const {
    if (!fade_from_)
        return 1.0;
    const double length = static_cast<double>(end_ - *fade_from_);
    return length <= 0 ? 0.0 : fade_gain_ * static_cast<double>(end_ - frame) / length;
}

std::size_t FadingClipReader::read(std::int16_t* to, std::size_t frames) {
    const std::size_t count = std::min(frames, frames_left());
    const auto width = static_cast<std::size_t>(channels());
    for (std::size_t f = 0; f < count; ++f) {
        const double gain = gain_at(next_ + f);
        for (std::size_t c = 0; c < width; ++c) {
            const std::int16_t sample = clip_->samples[(next_ + f) * width + c];
            to[f * width + c] =
                fade_from_ ? static_cast<std::int16_t>(std::lround(sample * gain)) : sample;
        }
    }
    next_ += count;
    return count;
}

void FadingClipReader::fade_out(std::size_t frames) {
    const std::size_t end = std::min(end_, next_ + frames);
    if (fade_from_ && end >= end_)
        return;
    fade_gain_ = gain_at(next_);
    fade_from_ = next_;
    end_ = end;
}

namespace {

// ---- The audio sink ---------------------------------------------------------------------------

// How much sound the sink holds ahead of what is heard: little, so that a sound begins at once
// and a fade is heard soon.
constexpr int sink_buffer_ms = 100;
// The silence after each clip: the sink stops once it has pulled everything, and this is what
// it still holds then.
constexpr int trailing_silence_ms = 3 * sink_buffer_ms;

// The clip as the sink pulls it, unbuffered, so that a fade is heard as soon as the sink has
// played what it holds already; then silence, so that the clip's end is heard before the sink
// stops.
class ClipStream final : public QIODevice {
  public:
    ClipStream(std::shared_ptr<const SoundClip> clip, std::size_t silence_frames)
        : reader_(std::move(clip)), silence_left_(silence_frames) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    FadingClipReader& reader() { return reader_; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return static_cast<qint64>((reader_.frames_left() + silence_left_) * frame_bytes()) +
               QIODevice::bytesAvailable();
    }

  protected:
    qint64 readData(char* data, qint64 most) override {
        std::array<std::int16_t, 2048> chunk{};
        const std::size_t chunk_frames =
            chunk.size() / static_cast<std::size_t>(reader_.channels());
        qint64 done = 0;
        while (done < most) {
            const std::size_t wanted =
                std::min(chunk_frames, static_cast<std::size_t>(most - done) / frame_bytes());
            std::size_t frames = reader_.read(chunk.data(), wanted);
            if (frames == 0) {
                frames = std::min(wanted, silence_left_);
                silence_left_ -= frames;
                std::fill_n(chunk.begin(), frames * static_cast<std::size_t>(reader_.channels()),
                            0);
            }
            if (frames == 0)
                break;
            const std::size_t bytes = frames * frame_bytes();
            std::memcpy(data + done, chunk.data(), bytes);
            done += static_cast<qint64>(bytes);
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::size_t frame_bytes() const {
        return static_cast<std::size_t>(reader_.channels()) * sizeof(std::int16_t);
    }
    FadingClipReader reader_;
    std::size_t silence_left_;
};

// Qt's audio sink: a sink a clip. A clip that stops before its end keeps its sink while it
// fades out; a sink that has played out lets its stream go.
class SinkOutput final : public QtSoundPlayer::Output {
  public:
    ~SinkOutput() override {
        // The sounds fade out before the thread ends, for a little while at most.
        for (std::size_t channel = 0; channel < QtSoundPlayer::channel_count; ++channel)
            let_fade(channel, std::chrono::milliseconds(sound_fade_out_ms));
        QElapsedTimer waited;
        waited.start();
        while (!fading_.empty() && waited.elapsed() < 120)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    void play(std::size_t channel, std::shared_ptr<const SoundClip> clip) override {
        let_fade(channel, std::chrono::milliseconds(sound_fade_out_ms));
        without_device_[channel] = false;
        if (!clip)
            return;
        // Without an audio output the program stays silent.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            without_device_[channel] = true;
            return;
        }
        QAudioFormat format;
        format.setSampleRate(clip->sample_rate);
        format.setChannelCount(clip->channels);
        format.setSampleFormat(QAudioFormat::Int16);
        auto voice = std::make_unique<Voice>();
        voice->id = ++voices_made_;
        voice->stream = std::make_unique<ClipStream>(
            clip, static_cast<std::size_t>(clip->sample_rate) * trailing_silence_ms / 1000);
        voice->sample_rate = clip->sample_rate;
        voice->clip_ms = clip_milliseconds(*clip);
        voice->sink = std::make_unique<QAudioSink>(device, format);
        voice->sink->setBufferSize(format.bytesForDuration(sink_buffer_ms * 1000));
        // From the loop rather than inside the sink's own signal.
        QObject::connect(voice->sink.get(), &QAudioSink::stateChanged, &context_,
                         [this, id = voice->id](QAudio::State state) {
                             if (state != QAudio::IdleState && state != QAudio::StoppedState)
                                 return;
                             QTimer::singleShot(0, &context_, [this, id] { release(id); });
                         });
        voice->sink->start(voice->stream.get());
        voices_[channel] = std::move(voice);
    }

    void fade_out(std::size_t channel, std::chrono::milliseconds fade) override {
        let_fade(channel, fade);
    }

    // The clip's length less what the sink has taken of it, and what the sink holds; without an
    // audio output, nothing to tell.
    std::optional<std::chrono::milliseconds> time_left(std::size_t channel) const override {
        if (without_device_[channel])
            return std::nullopt;
        const std::unique_ptr<Voice>& voice = voices_[channel];
        if (!voice)
            return std::chrono::milliseconds(0);
        const qint64 taken_ms = voice->sink->processedUSecs() / 1000;
        return std::chrono::milliseconds(
            std::max<qint64>(0, voice->clip_ms - taken_ms + sink_buffer_ms));
    }

  private:
    struct Voice {
        std::uint64_t id = 0;
        std::unique_ptr<ClipStream> stream;
        std::unique_ptr<QAudioSink> sink; // goes before the stream it reads
        int sample_rate = 0;
        std::int64_t clip_ms = 0;
        ~Voice() {
            if (!sink)
                return;
            QObject::disconnect(sink.get(), nullptr, nullptr, nullptr);
            sink->stop();
        }
    };

    void let_fade(std::size_t channel, std::chrono::milliseconds fade) {
        std::unique_ptr<Voice>& voice = voices_[channel];
        if (!voice)
            return;
        const auto frames = static_cast<std::size_t>(std::max<std::int64_t>(0, fade.count()) *
                                                     voice->sample_rate / 1000);
        voice->stream->reader().fade_out(frames);
        fading_.push_back(std::move(voice));
    }

    void release(std::uint64_t id) {
        for (std::unique_ptr<Voice>& voice : voices_)
            if (voice && voice->id == id)
                voice.reset();
        std::erase_if(fading_,
                      [id](const std::unique_ptr<Voice>& voice) { return voice->id == id; });
    }

    QObject context_; // on the sound thread, where it was made
    std::array<std::unique_ptr<Voice>, QtSoundPlayer::channel_count> voices_;
    std::vector<std::unique_ptr<Voice>> fading_;
    std::uint64_t voices_made_ = 0;
    std::array<bool, QtSoundPlayer::channel_count> without_device_{};
};

} // namespace

// What the window's thread and the sound thread share. The mutex is never held while either
// waits on something else, so the window's thread never waits for the sound server.
struct QtSoundPlayer::Shared {
    struct Wish {
        std::shared_ptr<const SoundClip> clip;
        std::uint64_t number = 0; // counts the wishes of the channel
    };

    std::mutex mutex;
    std::condition_variable ended_signal;
    std::array<Wish, channel_count> wishes;
    // When the speech of the latest wish will have played out.
    std::chrono::steady_clock::time_point speech_ends;
    bool ending = false;
    bool ended = false;
    // The sound thread's object that posted calls reach, while its loop runs.
    QObject* receiver = nullptr;
    std::function<void()> serve; // runs on the sound thread
    bool wake_posted = false;    // a call to serve is on its way

    // With the mutex held: gets the sound thread to look at the wishes, once however many
    // wishes come meanwhile.
    void wake() {
        if (receiver == nullptr || wake_posted)
            return;
        wake_posted = true;
        QMetaObject::invokeMethod(receiver, serve, Qt::QueuedConnection);
    }
};

QtSoundPlayer::QtSoundPlayer(OutputMaker make_output)
    : shared_(std::make_shared<Shared>()),
      thread_(&QtSoundPlayer::run_sound_thread, shared_, std::move(make_output)) {}

void QtSoundPlayer::run_sound_thread(std::shared_ptr<Shared> shared, OutputMaker make_output) {
    std::unique_ptr<Output> output = make_output ? make_output() : std::make_unique<SinkOutput>();
    {
        QEventLoop loop;
        QObject receiver;
        std::array<std::uint64_t, channel_count> served{};
        using std::chrono::milliseconds;
        using Clock = std::chrono::steady_clock;
        // The feedback sound's end as its length makes it, and the speech planned, counted: a
        // plan that a newer one replaced before its time came does nothing.
        Clock::time_point feedback_ends;
        std::uint64_t speech_plan = 0;
        bool speech_sounds = false; // the output was given speech to play last
        const auto set_speech_ends = [&](std::uint64_t wish, Clock::time_point ends) {
            const std::lock_guard lock(shared->mutex);
            if (shared->wishes[speech_channel].number == wish)
                shared->speech_ends = ends;
        };
        const auto start_speech = [&](std::shared_ptr<const SoundClip> clip, std::uint64_t wish) {
            set_speech_ends(wish, Clock::now() + milliseconds(clip_milliseconds(*clip)));
            speech_sounds = true;
            output->play(speech_channel, std::move(clip));
        };
        // Speech waits for the feedback sound, or fades it out first (toolkit.h). How long the
        // sound still plays is the output's word where it has one: a sound server may begin a
        // sound late. Looked at again every few milliseconds until the speech may begin.
        std::function<void(std::uint64_t, Clock::time_point, std::shared_ptr<const SoundClip>,
                           std::uint64_t)>
            try_speech;
        try_speech = [&](std::uint64_t plan, Clock::time_point ready,
                         std::shared_ptr<const SoundClip> clip, std::uint64_t wish) {
            if (plan != speech_plan)
                return;
            const auto now = Clock::now();
            const std::int64_t left =
                output->time_left(feedback_channel)
                    .value_or(std::chrono::duration_cast<milliseconds>(feedback_ends - now))
                    .count();
            const std::int64_t waited =
                std::chrono::duration_cast<milliseconds>(now - ready).count();
            if (left <= 0) {
                start_speech(std::move(clip), wish);
                return;
            }
            if (waited >= speech_waits_for_feedback_ms) {
                output->fade_out(feedback_channel, milliseconds(fade_under_speech_ms));
                feedback_ends = std::min(feedback_ends, now + milliseconds(fade_under_speech_ms));
                QTimer::singleShot(milliseconds(fade_under_speech_ms), &receiver,
                                   [&, plan, clip, wish] {
                                       if (plan == speech_plan)
                                           start_speech(clip, wish);
                                   });
                return;
            }
            constexpr std::int64_t look_again_ms = 50;
            const std::int64_t next =
                std::min({left, speech_waits_for_feedback_ms - waited, look_again_ms});
            QTimer::singleShot(milliseconds(next), &receiver, [&, plan, ready, clip, wish] {
                try_speech(plan, ready, clip, wish);
            });
        };
        const auto plan_speech = [&](std::shared_ptr<const SoundClip> clip, std::uint64_t wish) {
            const std::uint64_t plan = ++speech_plan;
            // What was spoken before stops at once.
            if (speech_sounds || !clip)
                output->play(speech_channel, nullptr);
            speech_sounds = false;
            if (clip)
                try_speech(plan, Clock::now(), std::move(clip), wish);
        };
        const auto play_wish = [&](std::size_t channel, std::shared_ptr<const SoundClip> clip,
                                   std::uint64_t wish) {
            if (channel == speech_channel) {
                plan_speech(std::move(clip), wish);
                return;
            }
            feedback_ends = Clock::now() + milliseconds(clip ? clip_milliseconds(*clip) : 0);
            output->play(channel, std::move(clip));
        };
        // Takes the wishes one at a time, each the latest of its channel when it is taken:
        // a call that the sound server held makes the others wait, not go stale.
        const auto serve = [&] {
            while (true) {
                std::size_t channel = 0;
                std::shared_ptr<const SoundClip> clip;
                std::uint64_t wish = 0;
                {
                    const std::lock_guard lock(shared->mutex);
                    while (channel < channel_count &&
                           shared->wishes[channel].number == served[channel])
                        ++channel;
                    if (channel == channel_count) {
                        shared->wake_posted = false;
                        if (shared->ending)
                            loop.quit();
                        return;
                    }
                    wish = served[channel] = shared->wishes[channel].number;
                    clip = shared->wishes[channel].clip;
                }
                play_wish(channel, std::move(clip), wish);
            }
        };
        {
            const std::lock_guard lock(shared->mutex);
            shared->receiver = &receiver;
            shared->serve = serve;
            shared->wake(); // for the wishes that came before the loop ran
        }
        loop.exec();
        const std::lock_guard lock(shared->mutex);
        shared->receiver = nullptr;
        shared->serve = nullptr;
    }
    // Stopping the sinks may wait for the sound server too.
    output.reset();
    {
        const std::lock_guard lock(shared->mutex);
        shared->ended = true;
    }
    shared->ended_signal.notify_all();
}

QtSoundPlayer::~QtSoundPlayer() {
    if (!finished_)
        finish(std::chrono::milliseconds(250));
}

void QtSoundPlayer::play(std::size_t channel, std::shared_ptr<const SoundClip> clip) {
    if (channel >= channel_count)
        return;
    const std::lock_guard lock(shared_->mutex);
    Shared::Wish& wish = shared_->wishes[channel];
    if (!clip && !wish.clip)
        return; // stopped already
    if (channel == speech_channel) {
        // Until the sound thread has planned it: as late as it may begin, and played out.
        const auto latest = std::chrono::milliseconds(
            clip ? speech_waits_for_feedback_ms + fade_under_speech_ms + clip_milliseconds(*clip)
                 : 0);
        shared_->speech_ends = std::chrono::steady_clock::now() + latest;
    }
    wish.clip = std::move(clip);
    ++wish.number;
    shared_->wake();
}

bool QtSoundPlayer::speech_playing() const {
    const std::lock_guard lock(shared_->mutex);
    return std::chrono::steady_clock::now() < shared_->speech_ends;
}

void QtSoundPlayer::stop_all() {
    for (std::size_t channel = 0; channel < channel_count; ++channel)
        play(channel, nullptr);
}

bool QtSoundPlayer::finish(std::chrono::milliseconds patience) {
    if (finished_)
        return *finished_;
    stop_all();
    std::unique_lock lock(shared_->mutex);
    shared_->ending = true;
    shared_->wake();
    finished_ = shared_->ended_signal.wait_for(lock, patience, [this] { return shared_->ended; });
    lock.unlock();
    if (*finished_)
        thread_.join();
    else
        thread_.detach();
    return *finished_;
}

} // namespace kubolux
