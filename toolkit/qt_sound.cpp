// The sound thread: an event loop of its own that takes the latest wish of each channel and
// plays it through QAudioSink, fed from the clip in memory.
#include "toolkit/qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QEventLoop>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

namespace kubolux {

namespace {

// Qt's audio sink: a sink a channel, reading the clip's samples where they lie.
class SinkOutput final : public QtSoundPlayer::Output {
  public:
    void play(std::size_t channel, std::shared_ptr<const SoundClip> clip) override {
        Voice& voice = voices_[channel];
        voice.stop();
        if (!clip)
            return;
        // Without an audio output the program stays silent.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        QAudioFormat format;
        format.setSampleRate(clip->sample_rate);
        format.setChannelCount(clip->channels);
        format.setSampleFormat(QAudioFormat::Int16);
        voice.bytes = QByteArray::fromRawData(
            reinterpret_cast<const char*>(clip->samples.data()),
            static_cast<qsizetype>(clip->samples.size() * sizeof(std::int16_t)));
        voice.clip = std::move(clip);
        voice.buffer = std::make_unique<QBuffer>(&voice.bytes);
        voice.buffer->open(QIODevice::ReadOnly);
        voice.sink = std::make_unique<QAudioSink>(device, format);
        QAudioSink* const sink = voice.sink.get();
        // A sound that has played out lets its stream go, from the loop rather than inside
        // the sink's own signal.
        QObject::connect(sink, &QAudioSink::stateChanged, &context_,
                         [this, channel, sink](QAudio::State state) {
                             if (state != QAudio::IdleState)
                                 return;
                             QTimer::singleShot(0, &context_, [this, channel, sink] {
                                 if (voices_[channel].sink.get() == sink)
                                     voices_[channel].stop();
                             });
                         });
        sink->start(voice.buffer.get());
    }

  private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        QByteArray bytes; // the clip's samples, not copied
        std::unique_ptr<QBuffer> buffer;
        std::unique_ptr<QAudioSink> sink;

        void stop() {
            if (sink)
                sink->stop();
            sink.reset();
            buffer.reset();
            bytes.clear();
            clip.reset();
        }
    };

    QObject context_; // on the sound thread, where it was made
    std::array<Voice, QtSoundPlayer::channel_count> voices_;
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
        // Takes the wishes one at a time, each the latest of its channel when it is taken:
        // a call that the sound server held makes the others wait, not go stale.
        const auto serve = [&] {
            while (true) {
                std::size_t channel = 0;
                std::shared_ptr<const SoundClip> clip;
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
                    served[channel] = shared->wishes[channel].number;
                    clip = shared->wishes[channel].clip;
                }
                output->play(channel, std::move(clip));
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
    wish.clip = std::move(clip);
    ++wish.number;
    shared_->wake();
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
