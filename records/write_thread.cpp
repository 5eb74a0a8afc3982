// The write thread: a queue of jobs under one lock, and the thread that runs them; or, without
// threads, the jobs run in post().
#include "records/write_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KUBOLUX_WRITE_WITHOUT_THREADS 1
#else
#include <thread>
#endif

namespace kubolux {

// Shared by the object and its thread, which may outlive it.
struct WriteThread::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool busy = false;   // a job runs
    bool ending = false; // the thread ends once the jobs have run

    bool idle() const { return jobs.empty() && !busy; }
};

#ifdef KUBOLUX_WRITE_WITHOUT_THREADS

WriteThread::WriteThread() : queue_(std::make_shared<Queue>()) {}
WriteThread::~WriteThread() = default;
void WriteThread::post(std::function<void()> job) { job(); }
bool WriteThread::wait_until_idle(std::chrono::milliseconds) { return true; }

#else

// The thread holds the queue and ends by itself once it is told to and the jobs have run, so
// it is never joined: an object that goes while a job hangs in a write does not hang with it.
WriteThread::WriteThread() : queue_(std::make_shared<Queue>()) {
    std::thread([queue = queue_] {
        std::unique_lock lock(queue->mutex);
        while (true) {
            queue->changed.wait(lock, [&] { return queue->ending || !queue->jobs.empty(); });
            if (queue->jobs.empty())
                return;
            std::function<void()> job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
            queue->busy = true;
            lock.unlock();
            job();
            // The job's captures go before the idle state is told.
            job = nullptr;
            lock.lock();
            queue->busy = false;
            queue->changed.notify_all();
        }
    }).detach();
}

WriteThread::~WriteThread() {
    wait_until_idle(closing_wait_);
    const std::lock_guard lock(queue_->mutex);
    queue_->ending = true;
    queue_->changed.notify_all();
}

void WriteThread::post(std::function<void()> job) {
    const std::lock_guard lock(queue_->mutex);
    queue_->jobs.push_back(std::move(job));
    queue_->changed.notify_all();
}

bool WriteThread::wait_until_idle(std::chrono::milliseconds limit) {
    std::unique_lock lock(queue_->mutex);
    return queue_->changed.wait_for(lock, limit, [&] { return queue_->idle(); });
}

#endif

} // namespace kubolux
