// The results file: a SQLite database of the games that one user played on one machine, and of
// their tasks. One game writes it at a time, each task in a transaction of its own; the report
// reads it. Its format has a number (PRAGMA user_version), and its application id marks it as
// KUBOLUX's; a file of a newer format or of another program is never written.
#pragma once

#include "state/results.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace kubolux {

// The format this KUBOLUX writes, and the newest it reads.
inline constexpr int results_format = 1;

// The clock's seconds as local time in ISO 8601, with the offset from UTC:
// "2027-01-15T09:20:00+01:00".
std::string iso_local_time(std::int64_t seconds);

// A results file open for writing. While it is open it is held for this writer alone: a second
// writer, in this process or another one, is refused; readers may still read it.
class ResultsFile final : public ResultsLog {
  public:
    struct Opening {
        std::unique_ptr<ResultsFile> file; // empty when the file is not written
        std::string refusal;               // then why not, in German, naming the file
    };
    // Opens the file, or makes a new one where none is. A file that is no regular file, is
    // read-only, is held by another writer, is broken, belongs to another program or is of a
    // newer format is refused and left exactly as it is.
    static Opening open(const std::filesystem::path& path);
    ~ResultsFile() override;
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;

    // Both give "" when the game or the task is in the file, else why not, in German; a failed
    // call leaves the file as it was before it.
    std::string start_game(const GameResult& game) override;
    std::string add_task(const GameResult& game, const TaskResult& task) override;

  private:
    ResultsFile(std::filesystem::path path, sqlite3* database, int lock_descriptor);
    std::string in_transaction(const std::function<bool()>& writes);

    std::filesystem::path path_;
    sqlite3* database_ = nullptr;
    int lock_descriptor_ = -1; // holds the writer's lock
    std::int64_t game_id_ = 0; // the game started last; 0 before the first
};

// One game as a results file holds it, with its tasks in order.
struct RecordedGame {
    GameResult game;
    std::vector<TaskResult> tasks;
};

struct ResultsReading {
    std::vector<RecordedGame> games; // in the order they were started
    std::string error;               // "" when the file was read, else why not, naming it
    bool empty = false; // read, and holds nothing yet (a first start that could not write)
};

// Reads a results file without changing it, each value checked: a file that is broken, of
// another program or of a newer format, or that holds a value no game writes, is not read. A
// file that a write cut off left with its journal is read as it was before that write.
ResultsReading read_results_file(const std::filesystem::path& path);

} // namespace kubolux
