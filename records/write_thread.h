// The thread the record of results is written on: jobs run one after another, away from the
// window's thread, so that a slow disk never stops the window. Built without threads (a browser
// build without them) each job runs at once, in post().
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kubolux {

class WriteThread {
  public:
    WriteThread();
    // Waits for the jobs posted so far at most for the wait given to finish() (none without a
    // call), then lets the thread go: a job that still runs ends with the process.
    ~WriteThread();
    WriteThread(const WriteThread&) = delete;
    WriteThread& operator=(const WriteThread&) = delete;

    // Runs the job after the jobs posted before it. A job must own what it uses (it may outlive
    // this object, see above).
    void post(std::function<void()> job);
    // Waits until every job posted so far has run, at most `limit`; whether they have.
    bool wait_until_idle(std::chrono::milliseconds limit);
    // How long the destructor waits for the jobs.
    void set_closing_wait(std::chrono::milliseconds limit) { closing_wait_ = limit; }

  private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
    std::chrono::milliseconds closing_wait_{0};
};

} // namespace kubolux
