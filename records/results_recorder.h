// The record of a run as the game hands it on: each game and task is kept in memory and written
// on the write thread, so the window never waits for the disk. A write that fails (the file is
// locked by a reader for longer than the store waits, the disk is full) keeps what it held and
// is tried again with the next task; the game is told once when the recording stopped and once
// when it works again.
#pragma once

#include "records/write_thread.h"
#include "state/results.h"

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kubolux {

// One call of the game: a game that starts (no task), or a task with the game's totals after
// it.
struct ResultsEntry {
    GameResult game;
    std::optional<TaskResult> task;
};

// Where the entries are written, on the write thread.
class ResultsStore {
  public:
    virtual ~ResultsStore() = default;
    // Writes the entries, in their order, all or none; "" when they are written, else why not,
    // in German.
    virtual std::string write(std::span<const ResultsEntry> entries) = 0;
};

// How long the end of a run waits for the last task to be written.
inline constexpr std::chrono::milliseconds results_closing_wait{3000};

class ResultsRecorder final : public ResultsLog {
  public:
    explicit ResultsRecorder(std::unique_ptr<ResultsStore> store,
                             std::chrono::milliseconds closing_wait = results_closing_wait);
    // Waits for the writes under way at most the closing wait.
    ~ResultsRecorder() override;
    ResultsRecorder(const ResultsRecorder&) = delete;
    ResultsRecorder& operator=(const ResultsRecorder&) = delete;

    // Both keep the entry and hand it to the write thread at once. They return "" or the news of
    // the writes since the call before: the line that says that the recording stopped (with
    // why), or that it works again.
    std::string start_game(const GameResult& game) override;
    std::string add_task(const GameResult& game, const TaskResult& task) override;

    // Waits until what was handed on has been tried, at most `limit`; then the entries that are
    // not written yet (0 when all are), or nullopt when a write still runs.
    std::optional<std::size_t> wait_until_written(std::chrono::milliseconds limit);

  private:
    struct State;
    std::string hand_on(ResultsEntry entry);

    std::shared_ptr<State> state_;
    WriteThread thread_;
};

} // namespace kubolux
