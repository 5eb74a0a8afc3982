// The results file: a SQLite database of the games that one user played on one machine, and of
// their tasks. One game writes it at a time, each task in a transaction of its own; the report
// reads it. Its format has a number (PRAGMA user_version), and its application id marks it as
// KUBOLUX's; a file of a newer format or of another program is never written.
#pragma once

#include "records/results_recorder.h"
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

// How long a write waits for a reader (a backup, a database browser) that holds the file.
inline constexpr int results_lock_wait_ms = 2000;

// Who may read a new results file besides its owner: nobody, or in a class folder the group
// that the folder gives its new files (a setgid folder, or one of the user's own group), never
// everyone.
enum class ResultsReaders { owner, folder_group };

// A results file open for writing. While it is open it is held for this writer alone: a second
// writer, in this process or another one, is refused; readers may still read it.
class ResultsFile final : public ResultsStore {
  public:
    struct Opening {
        std::unique_ptr<ResultsFile> file; // empty when the file is not written
        std::string refusal;               // then why not, in German, naming the file
    };
    // Opens the file, or makes a new one where none is: whole, with its schema, or not at all
    // (never an empty file). A file that is no regular file, is read-only, is held by another
    // writer, is broken, belongs to another program or is of a newer format is refused and left
    // exactly as it is. A write waits `lock_wait_ms` for a reader that holds the file.
    static Opening open(const std::filesystem::path& path,
                        ResultsReaders readers = ResultsReaders::owner,
                        int lock_wait_ms = results_lock_wait_ms);
    ~ResultsFile() override;
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;

    // All give "" when the entries are in the file, else why not, in German; a failed call
    // leaves the file as it was before it.
    std::string write(std::span<const ResultsEntry> entries) override;
    std::string start_game(const GameResult& game);
    std::string add_task(const GameResult& game, const TaskResult& task);

  private:
    ResultsFile(std::filesystem::path path, sqlite3* database, int lock_descriptor);
    bool write_entry(const ResultsEntry& entry);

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
