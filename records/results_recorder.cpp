// The recorder: the entries not yet written, the job that writes them, and what the game is
// told of it.
#include "records/results_recorder.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kubolux {

// Shared by the recorder and the jobs on the write thread.
struct ResultsRecorder::State {
    std::mutex mutex;
    std::unique_ptr<ResultsStore> store; // used by the jobs only, one at a time
    std::vector<ResultsEntry> pending;   // in the order the game handed them on
    bool failing = false;                // the last write failed
    bool told_failing = false;           // what the game was told last
    std::string reason;                  // why the last write failed

    // Writes what is pending; on failure it stays pending, before what came meanwhile.
    void write_pending() {
        std::vector<ResultsEntry> entries;
        {
            const std::lock_guard lock(mutex);
            entries.swap(pending);
        }
        if (entries.empty())
            return;
        std::string failure = store->write(entries);
        const std::lock_guard lock(mutex);
        failing = !failure.empty();
        if (!failing)
            return;
        reason = std::move(failure);
        pending.insert(pending.begin(), std::make_move_iterator(entries.begin()),
                       std::make_move_iterator(entries.end()));
    }
};

ResultsRecorder::ResultsRecorder(std::unique_ptr<ResultsStore> store,
                                 std::chrono::milliseconds closing_wait)
    : state_(std::make_shared<State>()) {
    state_->store = std::move(store);
    thread_.set_closing_wait(closing_wait);
}

ResultsRecorder::~ResultsRecorder() = default;

std::string ResultsRecorder::start_game(const GameResult& game) {
    return hand_on({game, std::nullopt});
}

std::string ResultsRecorder::add_task(const GameResult& game, const TaskResult& task) {
    return hand_on({game, task});
}

std::string ResultsRecorder::hand_on(ResultsEntry entry) {
    std::string news;
    {
        const std::lock_guard lock(state_->mutex);
        state_->pending.push_back(std::move(entry));
        if (state_->failing != state_->told_failing) {
            state_->told_failing = state_->failing;
            news = state_->failing ? "Die Ergebnisse werden gerade nicht aufgezeichnet: " +
                                         state_->reason +
                                         "; sie bleiben bis zum nächsten Versuch im Speicher."
                                   : "Die Ergebnisse werden wieder aufgezeichnet.";
        }
    }
    thread_.post([state = state_] { state->write_pending(); });
    return news;
}

std::optional<std::size_t> ResultsRecorder::wait_until_written(std::chrono::milliseconds limit) {
    if (!thread_.wait_until_idle(limit))
        return std::nullopt;
    const std::lock_guard lock(state_->mutex);
    return state_->pending.size();
}

} // namespace kubolux
