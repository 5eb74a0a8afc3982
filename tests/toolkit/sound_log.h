// A stand-in for the audio sink behind the Qt backend's sound thread: it logs what reaches it and
// when, and it can be stalled, as a sound server that stops answering holds every call into it.
#pragma once

#include "toolkit/qt_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace kubolux::testing {

class SoundLog {
  public:
    struct Played {
        std::size_t channel = 0;
        std::shared_ptr<const SoundClip> clip; // empty: the channel was stopped
        bool fade = false;                     // the channel was faded out, over fade
        std::chrono::milliseconds fade_length{0};
        std::chrono::steady_clock::time_point at;
    };

    // The output the sound thread makes; the log lives as long as the longest of them.
    static QtSoundPlayer::OutputMaker output_of(const std::shared_ptr<SoundLog>& log) {
        return [log] { return std::make_unique<Output>(log); };
    }

    void stall(bool stalled) {
        const std::lock_guard lock(mutex_);
        stalled_ = stalled;
        changed_.notify_all();
    }
    // What reached the output once `count` calls have, or after 10 s (a failure).
    std::vector<Played> played_once(std::size_t count) {
        std::unique_lock lock(mutex_);
        EXPECT_TRUE(changed_.wait_for(lock, std::chrono::seconds(10),
                                      [&] { return played_.size() >= count; }))
            << played_.size() << " of " << count << " calls";
        return played_;
    }
    // What reached the output so far, at once.
    std::vector<Played> played_so_far() {
        const std::lock_guard lock(mutex_);
        return played_;
    }
    // Whether the sound thread has let its output go, waiting up to 10 s for it.
    bool output_gone() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return outputs_ == 0; });
    }

  private:
    class Output final : public QtSoundPlayer::Output {
      public:
        explicit Output(std::shared_ptr<SoundLog> log) : log_(std::move(log)) {
            const std::lock_guard lock(log_->mutex_);
            ++log_->outputs_;
        }
        ~Output() override {
            const std::lock_guard lock(log_->mutex_);
            --log_->outputs_;
            log_->changed_.notify_all();
        }
        void play(std::size_t channel, std::shared_ptr<const SoundClip> clip) override {
            std::unique_lock lock(log_->mutex_);
            log_->changed_.wait(lock, [&] { return !log_->stalled_; });
            log_->played_.push_back(
                {channel, std::move(clip), false, {}, std::chrono::steady_clock::now()});
            log_->changed_.notify_all();
        }
        void fade_out(std::size_t channel, std::chrono::milliseconds fade) override {
            std::unique_lock lock(log_->mutex_);
            log_->changed_.wait(lock, [&] { return !log_->stalled_; });
            log_->played_.push_back(
                {channel, nullptr, true, fade, std::chrono::steady_clock::now()});
            log_->changed_.notify_all();
        }

      private:
        std::shared_ptr<SoundLog> log_;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Played> played_;
    bool stalled_ = false;
    int outputs_ = 0;
};

} // namespace kubolux::testing
