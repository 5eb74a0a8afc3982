// The results file in SQLite: its schema, the checks before it is written, the writer's lock,
// the transaction of each task, and the reading for the report.
//
// Sections: statements; the schema; the writer's lock; a new file; writing; reading.
#include "records/results_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>

namespace kubolux {

namespace {

// "KBLX": marks a SQLite file as a KUBOLUX results file.
constexpr int application_id = 0x4B424C58;
// A reader or another writer that holds the file for a moment is waited for this long.
constexpr int busy_wait_ms = 1000;

std::string quoted(const std::filesystem::path& path) { return "„" + path.string() + "“"; }

// ---- Statements ------------------------------------------------------------------------------

// One prepared statement, finalized with the object.
class Statement {
  public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // The next row: SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return statement_ == nullptr ? SQLITE_ERROR : sqlite3_step(statement_); }
    // Runs a statement that gives no rows.
    bool run() { return step() == SQLITE_DONE; }

    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        const auto* bytes = sqlite3_column_text(statement_, column);
        return bytes == nullptr ? ""
                                : std::string(reinterpret_cast<const char*>(bytes),
                                              static_cast<std::size_t>(
                                                  sqlite3_column_bytes(statement_, column)));
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// The one value of a statement's first row; nullopt when it gives none or fails.
std::optional<std::int64_t> single_integer(sqlite3* database, const char* sql) {
    Statement statement(database, sql);
    if (statement.step() != SQLITE_ROW)
        return std::nullopt;
    return statement.integer(0);
}

bool execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string sqlite_reason(sqlite3* database) {
    return database == nullptr ? "kein Speicher" : sqlite3_errmsg(database);
}

// ---- The schema ------------------------------------------------------------------------------

// Dates are ISO 8601 text; endings and outcomes are the words below.
std::string schema() {
    return R"(
CREATE TABLE games (
    id INTEGER PRIMARY KEY,
    started TEXT NOT NULL,
    name TEXT NOT NULL,
    level INTEGER NOT NULL,
    difficulty INTEGER NOT NULL,
    tasks_set INTEGER NOT NULL,
    right_answers INTEGER NOT NULL,
    wrong_answers INTEGER NOT NULL,
    skipped INTEGER NOT NULL,
    grade TEXT NOT NULL,
    seconds INTEGER NOT NULL,
    ending TEXT NOT NULL
);
CREATE TABLE tasks (
    game INTEGER NOT NULL REFERENCES games (id),
    number INTEGER NOT NULL,
    code INTEGER NOT NULL,
    question TEXT NOT NULL,
    right_answer TEXT NOT NULL,
    given_answer TEXT NOT NULL,
    outcome TEXT NOT NULL,
    seconds INTEGER NOT NULL,
    PRIMARY KEY (game, number)
);
PRAGMA application_id = )" +
           std::to_string(application_id) +
           ";\nPRAGMA user_version = " + std::to_string(results_format) + ";\n";
}

// The first word of each list is what an unknown word reads as.
constexpr std::pair<GameEnding, const char*> ending_words[] = {
    {GameEnding::cut_short, "cut_short"},
    {GameEnding::finished, "finished"},
    {GameEnding::game_over, "game_over"},
};
constexpr std::pair<TaskOutcome, const char*> outcome_words[] = {
    {TaskOutcome::skipped, "skipped"},
    {TaskOutcome::right, "right"},
    {TaskOutcome::wrong, "wrong"},
};

template <typename Value, std::size_t count>
std::string word_of(const std::pair<Value, const char*> (&words)[count], Value value) {
    for (const auto& [known, word] : words)
        if (known == value)
            return word;
    return words[0].second;
}

template <typename Value, std::size_t count>
Value value_of(const std::pair<Value, const char*> (&words)[count], const std::string& word) {
    for (const auto& [value, known] : words)
        if (word == known)
            return value;
    return words[0].first;
}

// ---- The writer's lock -----------------------------------------------------------------------

// One byte far above the file's contents and above the bytes SQLite locks itself (512 from
// 1 GiB on), so that the lock never meets SQLite's own.
constexpr off_t writer_lock_byte = (off_t{1} << 30) + 4096;

// Locks the writer's byte of the file for writing and returns the descriptor that holds the
// lock, or -1. It is a lock of the open file description: a second writer is refused in this
// process as well as in any other, and it goes when the descriptor is closed or the process
// ends, however it ends.
int take_writer_lock(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = writer_lock_byte;
    lock.l_len = 1;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Why a file in the results file's place cannot be written; "" when it can (or is missing).
std::string refusal_of_what_stands_there(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : quoted(path) + ": " + std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return quoted(path) + " ist keine gewöhnliche Datei";
    // A file marked read-only is left alone, by an administrator too.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return quoted(path) + " ist schreibgeschützt";
    // Each write needs a journal beside the file.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) != 0)
        return quoted(path) + " liegt in einem schreibgeschützten Ordner";
    return "";
}

bool make_schema(sqlite3* database) {
    if (execute(database, "BEGIN IMMEDIATE") && execute(database, schema().c_str()) &&
        execute(database, "COMMIT"))
        return true;
    execute(database, "ROLLBACK");
    return false;
}

// Why an open database cannot be written as a results file; "" when it can, after an empty
// file has got its schema.
std::string check_or_make_schema(sqlite3* database, const std::filesystem::path& path) {
    const auto tables = single_integer(database, "SELECT count(*) FROM sqlite_schema");
    if (!tables)
        return quoted(path) + " ist beschädigt (" + sqlite_reason(database) + ")";
    const auto id = single_integer(database, "PRAGMA application_id");
    const auto format = single_integer(database, "PRAGMA user_version");
    if (*tables == 0 && id == 0 && format == 0) {
        if (make_schema(database))
            return "";
        return quoted(path) + " kann nicht angelegt werden (" + sqlite_reason(database) + ")";
    }
    if (id != application_id)
        return quoted(path) + " ist keine Ergebnisdatei von KUBOLUX";
    if (format > results_format)
        return quoted(path) + " hat ein neueres Format (" + std::to_string(*format) +
               ") als dieses KUBOLUX (" + std::to_string(results_format) + ")";
    Statement check(database, "PRAGMA quick_check(1)");
    if (check.step() != SQLITE_ROW || check.text(0) != "ok" || format != results_format)
        return quoted(path) + " ist beschädigt";
    // Tables of another shape fail here.
    for (const char* sql :
         {"SELECT id, started, name, level, difficulty, tasks_set, right_answers, wrong_answers, "
          "skipped, grade, seconds, ending FROM games LIMIT 0",
          "SELECT game, number, code, question, right_answer, given_answer, outcome, seconds "
          "FROM tasks LIMIT 0"})
        if (!Statement(database, sql).prepared())
            return quoted(path) + " ist beschädigt (" + sqlite_reason(database) + ")";
    return "";
}

// ---- A new file ------------------------------------------------------------------------------

// In a class folder a new file is readable by the group that the folder gives its new files:
// where the file got the folder's group (a setgid folder, or the user's own group), so that
// SQLite's journal beside it, which takes the file's mode, gets that group too. Else, and never
// for others, it stays its owner's.
void share_with_folder_group(int descriptor, const std::filesystem::path& folder) {
    struct stat file {};
    struct stat place {};
    if (::fstat(descriptor, &file) == 0 && ::stat(folder.c_str(), &place) == 0 &&
        file.st_gid == place.st_gid)
        ::fchmod(descriptor, S_IRUSR | S_IWUSR | S_IRGRP);
}

void flush_folder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Makes a new results file whole, so that a full disk or a kill never leaves an empty one: the
// schema goes into a hidden temporary of the same folder (for the owner alone from its
// creation), which then takes the file's name unless another KUBOLUX made the file meanwhile.
// "" when a file stands there now, else why not.
std::string make_new_file(const std::filesystem::path& path, ResultsReaders readers) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temporary = (folder / ("." + path.filename().string() + ".new-XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return quoted(path) + " kann nicht angelegt werden (" + std::strerror(errno) + ")";
    if (readers == ResultsReaders::folder_group)
        share_with_folder_group(descriptor, folder);
    ::close(descriptor);

    sqlite3* database = nullptr;
    std::string failure;
    if (sqlite3_open_v2(temporary.c_str(), &database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK ||
        !make_schema(database))
        failure = sqlite_reason(database);
    sqlite3_close(database);
    if (failure.empty() && ::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)
        failure = std::strerror(errno);
    ::unlink(temporary.c_str());
    ::unlink((temporary + "-journal").c_str());
    if (!failure.empty())
        return quoted(path) + " kann nicht angelegt werden (" + failure + ")";
    flush_folder(folder);
    return "";
}

} // namespace

std::string iso_local_time(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr)
        return "";
    const long offset_minutes = local.tm_gmtoff / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset_minutes < 0 ? '-' : '+',
                  std::labs(offset_minutes) / 60, std::labs(offset_minutes) % 60);
    return text;
}

// ---- Writing ---------------------------------------------------------------------------------

ResultsFile::ResultsFile(std::filesystem::path path, sqlite3* database, int lock_descriptor)
    : path_(std::move(path)), database_(database), lock_descriptor_(lock_descriptor) {}

ResultsFile::~ResultsFile() {
    // The database first: closing the lock's descriptor would also end SQLite's own locks of
    // this process on the file.
    sqlite3_close(database_);
    if (lock_descriptor_ >= 0)
        ::close(lock_descriptor_);
}

ResultsFile::Opening ResultsFile::open(const std::filesystem::path& path, ResultsReaders readers,
                                       int lock_wait_ms) {
    if (std::string refusal = refusal_of_what_stands_there(path); !refusal.empty())
        return {nullptr, refusal};
    if (std::error_code error; !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        if (std::string failure = make_new_file(path, readers); !failure.empty())
            return {nullptr, failure};
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    const auto refuse = [&](std::string refusal, int lock_descriptor = -1) {
        sqlite3_close(database);
        if (lock_descriptor >= 0)
            ::close(lock_descriptor);
        return Opening{nullptr, std::move(refusal)};
    };
    if (opened != SQLITE_OK)
        return refuse(quoted(path) + " kann nicht geöffnet werden (" + sqlite_reason(database) +
                      ")");
    if (sqlite3_db_readonly(database, "main") == 1)
        return refuse(quoted(path) + " ist schreibgeschützt");
    sqlite3_busy_timeout(database, lock_wait_ms);
    const int lock_descriptor = take_writer_lock(path);
    if (lock_descriptor < 0)
        return refuse(quoted(path) + " wird schon von einem anderen KUBOLUX beschrieben");
    if (std::string refusal = check_or_make_schema(database, path); !refusal.empty())
        return refuse(refusal, lock_descriptor);
    return {std::unique_ptr<ResultsFile>(new ResultsFile(path, database, lock_descriptor)), ""};
}

std::string ResultsFile::write(std::span<const ResultsEntry> entries) {
    bool started = game_id_ != 0;
    for (const ResultsEntry& entry : entries) {
        if (entry.task && !started)
            return quoted(path_) + ": kein Spiel begonnen";
        started = started || !entry.task;
    }
    const std::int64_t game_before = game_id_;
    if (execute(database_, "BEGIN IMMEDIATE") &&
        std::all_of(entries.begin(), entries.end(),
                    [this](const ResultsEntry& entry) { return write_entry(entry); }) &&
        execute(database_, "COMMIT"))
        return "";
    const std::string reason = sqlite_reason(database_);
    execute(database_, "ROLLBACK");
    game_id_ = game_before;
    return quoted(path_) + " kann nicht geschrieben werden (" + reason + ")";
}

std::string ResultsFile::start_game(const GameResult& game) {
    const ResultsEntry entry{game, std::nullopt};
    return write({&entry, 1});
}

std::string ResultsFile::add_task(const GameResult& game, const TaskResult& task) {
    const ResultsEntry entry{game, task};
    return write({&entry, 1});
}

bool ResultsFile::write_entry(const ResultsEntry& entry) {
    const GameResult& game = entry.game;
    if (!entry.task) {
        Statement insert(database_,
                         "INSERT INTO games (started, name, level, difficulty, tasks_set, "
                         "right_answers, wrong_answers, skipped, grade, seconds, ending) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        insert.bind(1, game.started)
            .bind(2, game.name)
            .bind(3, game.level)
            .bind(4, game.difficulty)
            .bind(5, game.tasks_set)
            .bind(6, game.right)
            .bind(7, game.wrong)
            .bind(8, game.skipped)
            .bind(9, game.grade)
            .bind(10, game.seconds)
            .bind(11, word_of(ending_words, game.ending));
        if (!insert.run())
            return false;
        game_id_ = sqlite3_last_insert_rowid(database_);
        return true;
    }
    const TaskResult& task = *entry.task;
    Statement insert(database_,
                     "INSERT INTO tasks (game, number, code, question, right_answer, "
                     "given_answer, outcome, seconds) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, game_id_)
        .bind(2, task.number)
        .bind(3, task.code)
        .bind(4, task.question)
        .bind(5, task.right_answer)
        .bind(6, task.given_answer)
        .bind(7, word_of(outcome_words, task.outcome))
        .bind(8, task.seconds);
    Statement update(database_,
                     "UPDATE games SET right_answers = ?1, wrong_answers = ?2, skipped = ?3, "
                     "grade = ?4, seconds = ?5, ending = ?6 WHERE id = ?7");
    update.bind(1, game.right)
        .bind(2, game.wrong)
        .bind(3, game.skipped)
        .bind(4, game.grade)
        .bind(5, game.seconds)
        .bind(6, word_of(ending_words, game.ending))
        .bind(7, game_id_);
    return insert.run() && update.run();
}

// ---- Reading ---------------------------------------------------------------------------------

ResultsReading read_results_file(const std::filesystem::path& path) {
    const auto failed = [&](const std::string& reason) {
        return ResultsReading{{}, "cannot read \"" + path.string() + "\": " + reason};
    };
    // Only a regular file is opened: opening a FIFO would wait for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return failed(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return failed("it is not a regular file");

    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(opened, sqlite3_close);
    if (result != SQLITE_OK)
        return failed(opened == nullptr ? "out of memory" : sqlite3_errmsg(opened));
    sqlite3_busy_timeout(opened, busy_wait_ms);
    const auto id = single_integer(opened, "PRAGMA application_id");
    if (!id)
        return failed(std::string("it is no SQLite database (") + sqlite3_errmsg(opened) + ")");
    const auto format = single_integer(opened, "PRAGMA user_version");
    if (*id != application_id)
        return failed("it is no KUBOLUX results file");
    if (format > results_format)
        return failed("it is of a newer format (" + std::to_string(*format) +
                      ") than this program reads (" + std::to_string(results_format) + ")");

    ResultsReading reading;
    std::map<std::int64_t, std::size_t> index_of_game;
    Statement games(
        opened, "SELECT id, started, name, level, difficulty, tasks_set, right_answers, "
                "wrong_answers, skipped, grade, seconds, ending FROM games ORDER BY started, id");
    int step = SQLITE_ERROR;
    while ((step = games.step()) == SQLITE_ROW) {
        GameResult game;
        game.started = games.text(1);
        game.name = games.text(2);
        game.level = static_cast<int>(games.integer(3));
        game.difficulty = static_cast<int>(games.integer(4));
        game.tasks_set = static_cast<int>(games.integer(5));
        game.right = static_cast<int>(games.integer(6));
        game.wrong = static_cast<int>(games.integer(7));
        game.skipped = static_cast<int>(games.integer(8));
        game.grade = games.text(9);
        game.seconds = static_cast<int>(games.integer(10));
        game.ending = value_of(ending_words, games.text(11));
        index_of_game[games.integer(0)] = reading.games.size();
        reading.games.push_back({std::move(game), {}});
    }
    if (step != SQLITE_DONE)
        return failed(std::string("it is broken (") + sqlite3_errmsg(opened) + ")");
    Statement tasks(opened, "SELECT game, number, code, question, right_answer, given_answer, "
                            "outcome, seconds FROM tasks ORDER BY game, number");
    while ((step = tasks.step()) == SQLITE_ROW) {
        const auto game = index_of_game.find(tasks.integer(0));
        if (game == index_of_game.end())
            continue;
        TaskResult task;
        task.number = static_cast<int>(tasks.integer(1));
        task.code = static_cast<int>(tasks.integer(2));
        task.question = tasks.text(3);
        task.right_answer = tasks.text(4);
        task.given_answer = tasks.text(5);
        task.outcome = value_of(outcome_words, tasks.text(6));
        task.seconds = static_cast<int>(tasks.integer(7));
        reading.games[game->second].tasks.push_back(std::move(task));
    }
    if (step != SQLITE_DONE)
        return failed(std::string("it is broken (") + sqlite3_errmsg(opened) + ")");
    return reading;
}

} // namespace kubolux
