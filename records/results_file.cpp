// The results file in SQLite: its schema, the checks before it is written (the writer's lock is
// the platform's, records/writer_lock.h), the transaction of each task, and the reading for the
// report.
//
// Sections: statements; the schema; before writing; a new file; writing; reading.
#include "records/results_file.h"

#include "records/writer_lock.h"
#include "state/tables.h"
#include "state/task_record.h"
#include "toolkit/files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>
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
    int type(int column) const { return sqlite3_column_type(statement_, column); }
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

// SQLite's reason in German for the errors a teacher may meet, its own text for the rest.
std::string sqlite_reason(sqlite3* database) {
    if (database == nullptr)
        return "kein Speicher";
    switch (sqlite3_errcode(database)) {
    case SQLITE_NOTADB:
        return "sie hat nicht das Format einer Datenbank";
    case SQLITE_CORRUPT:
        return "die Datenbank ist beschädigt";
    case SQLITE_IOERR:
        return "Ein- oder Ausgabefehler";
    case SQLITE_FULL:
        return "kein Speicherplatz mehr auf dem Gerät";
    case SQLITE_CANTOPEN:
        return "sie kann nicht geöffnet werden";
    case SQLITE_PERM:
        return "keine Berechtigung";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "die Datei ist belegt";
    case SQLITE_NOMEM:
        return "nicht genügend Arbeitsspeicher";
    default:
        return sqlite3_errmsg(database);
    }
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

// The words of endings and outcomes in the file; the reader takes no other.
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

// ---- Before writing --------------------------------------------------------------------------

// Why a file in the results file's place cannot be written; "" when it can (or is missing).
std::string refusal_of_what_stands_there(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : quoted(path) + ": " + german_error_reason(errno);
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
        return quoted(path) + " kann nicht angelegt werden (" + german_error_reason(errno) + ")";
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
    if (failure.empty())
        if (const int named = give_new_file_its_name(temporary, path); named != 0 && named != EEXIST)
            failure = german_error_reason(named);
    ::unlink(temporary.c_str());
    ::unlink((temporary + "-journal").c_str());
    if (!failure.empty())
        return quoted(path) + " kann nicht angelegt werden (" + failure + ")";
    flush_folder(folder);
    return "";
}

} // namespace

// ---- Writing ---------------------------------------------------------------------------------

ResultsFile::ResultsFile(std::filesystem::path path, sqlite3* database, int lock_descriptor)
    : path_(std::move(path)), database_(database), lock_descriptor_(lock_descriptor) {}

ResultsFile::~ResultsFile() {
    // The database first: closing the lock's descriptor would also end SQLite's own locks of
    // this process on the file.
    sqlite3_close(database_);
    release_writer_lock(lock_descriptor_);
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
        release_writer_lock(lock_descriptor);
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

namespace {

// What a value of the file may be; a value beyond it makes the file one that is not read, for
// a number cut to fit would be a number made up.
struct Range {
    std::int64_t lowest;
    std::int64_t highest;
};
constexpr std::int64_t int_maximum = std::numeric_limits<int>::max();
constexpr Range level_range{1, level_count};
constexpr Range difficulty_range{1, difficulty_count};
constexpr Range tasks_set_range{1, max_tasks};
constexpr Range count_range{0, max_tasks};
constexpr Range seconds_range{0, int_maximum};
constexpr Range code_range{0, int_maximum};

// The columns of one row, each checked as it is taken; the first that fails is the reason.
class CheckedRow {
  public:
    CheckedRow(const Statement& statement, std::string row)
        : statement_(statement), row_(std::move(row)) {}

    int integer(int column, const char* name, Range range) {
        const std::int64_t value = statement_.integer(column);
        if (statement_.type(column) != SQLITE_INTEGER)
            fail(std::string(name) + " ist keine ganze Zahl");
        else if (value < range.lowest || value > range.highest)
            fail(std::string(name) + " " + std::to_string(value) + " liegt nicht zwischen " +
                 std::to_string(range.lowest) + " und " + std::to_string(range.highest));
        else
            return static_cast<int>(value);
        return 0;
    }
    std::string text(int column, const char* name) {
        if (statement_.type(column) != SQLITE_TEXT)
            fail(std::string(name) + " ist kein Text");
        return statement_.text(column);
    }
    template <typename Value, std::size_t count>
    Value word(int column, const char* name, const std::pair<Value, const char*> (&words)[count]) {
        const std::string word = text(column, name);
        for (const auto& [value, known] : words)
            if (word == known)
                return value;
        fail(std::string(name) + " „" + word + "“ ist keines der Wörter dieses Programms");
        return words[0].first;
    }
    void check(bool holds, const std::string& why) {
        if (!holds)
            fail(why);
    }
    const std::string& failure() const { return failure_; }

  private:
    void fail(const std::string& why) {
        if (failure_.empty())
            failure_ = row_ + ": " + why;
    }
    const Statement& statement_;
    std::string row_;
    std::string failure_;
};

std::string broken(sqlite3* database) {
    return "Sie ist beschädigt (" + sqlite_reason(database) + ")";
}

// Why an open database is no results file that this KUBOLUX reads, checked as the writer checks
// it before it writes; "" when it is one. A database that holds nothing yet (a first start
// that could not write) is marked empty.
std::string reason_not_read(sqlite3* database, ResultsReading& reading) {
    const auto tables = single_integer(database, "SELECT count(*) FROM sqlite_schema");
    if (!tables)
        return sqlite3_errcode(database) == SQLITE_NOTADB
                   ? "Sie ist keine SQLite-Datenbank"
                   : "Sie ist keine SQLite-Datenbank (" + sqlite_reason(database) + ")";
    const auto id = single_integer(database, "PRAGMA application_id");
    const auto format = single_integer(database, "PRAGMA user_version");
    if (!id || !format)
        return broken(database);
    if (*tables == 0 && *id == 0 && *format == 0) {
        reading.empty = true;
        return "";
    }
    if (*id != application_id)
        return "Sie ist keine Ergebnisdatei von KUBOLUX";
    if (*format > results_format)
        return "Sie hat ein neueres Format (" + std::to_string(*format) +
               ") als dieses KUBOLUX (" + std::to_string(results_format) + ")";
    if (*format != results_format)
        return "Sie ist beschädigt (ihr Format ist " + std::to_string(*format) + ")";
    Statement check(database, "PRAGMA quick_check(1)");
    if (check.step() != SQLITE_ROW)
        return broken(database);
    if (check.text(0) != "ok")
        return "Sie ist beschädigt (" + check.text(0) + ")";
    return "";
}

// Reads the games and tasks of an open database into `reading`; "" when all were read, else
// why not.
std::string read_database(sqlite3* database, ResultsReading& reading) {
    if (std::string reason = reason_not_read(database, reading); !reason.empty() || reading.empty)
        return reason;
    std::map<std::int64_t, std::size_t> index_of_game;
    Statement games(
        database, "SELECT id, started, name, level, difficulty, tasks_set, right_answers, "
                  "wrong_answers, skipped, grade, seconds, ending FROM games ORDER BY started, id");
    if (!games.prepared())
        return broken(database);
    int step = SQLITE_ERROR;
    while ((step = games.step()) == SQLITE_ROW) {
        CheckedRow row(games, "Spiel " + std::to_string(games.integer(0)));
        GameResult game;
        game.started = row.text(1, "started");
        game.name = row.text(2, "name");
        game.level = row.integer(3, "level", level_range);
        game.difficulty = row.integer(4, "difficulty", difficulty_range);
        game.tasks_set = row.integer(5, "tasks_set", tasks_set_range);
        game.right = row.integer(6, "right_answers", count_range);
        game.wrong = row.integer(7, "wrong_answers", count_range);
        game.skipped = row.integer(8, "skipped", count_range);
        game.grade = row.text(9, "grade");
        game.seconds = row.integer(10, "seconds", seconds_range);
        game.ending = row.word(11, "ending", ending_words);
        row.check(game.right + game.wrong + game.skipped <= game.tasks_set,
                  "mehr Aufgaben beantwortet als gestellt");
        if (!row.failure().empty())
            return row.failure();
        index_of_game[games.integer(0)] = reading.games.size();
        reading.games.push_back({std::move(game), {}});
    }
    if (step != SQLITE_DONE)
        return broken(database);
    Statement tasks(database, "SELECT game, number, code, question, right_answer, given_answer, "
                              "outcome, seconds FROM tasks ORDER BY game, number");
    if (!tasks.prepared())
        return broken(database);
    while ((step = tasks.step()) == SQLITE_ROW) {
        // A task of no game (the file's links are not enforced) belongs to nothing shown.
        const auto game = index_of_game.find(tasks.integer(0));
        if (game == index_of_game.end())
            continue;
        RecordedGame& recorded = reading.games[game->second];
        CheckedRow row(tasks, "Aufgabe " + std::to_string(tasks.integer(1)) + " von Spiel " +
                                  std::to_string(tasks.integer(0)));
        TaskResult task;
        task.number = row.integer(1, "number", {1, recorded.game.tasks_set});
        task.code = row.integer(2, "code", code_range);
        task.question = row.text(3, "question");
        task.right_answer = row.text(4, "right_answer");
        task.given_answer = row.text(5, "given_answer");
        task.outcome = row.word(6, "outcome", outcome_words);
        task.seconds = row.integer(7, "seconds", seconds_range);
        if (!row.failure().empty())
            return row.failure();
        recorded.tasks.push_back(std::move(task));
    }
    return step == SQLITE_DONE ? "" : broken(database);
}

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Database open_database(const std::filesystem::path& path, int flags) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    if (opened != nullptr)
        sqlite3_busy_timeout(opened, busy_wait_ms);
    return {opened, sqlite3_close};
}

// The files beside a results file that hold a write in progress.
constexpr const char* journal_suffixes[] = {"-journal", "-wal"};

// A copy of a results file and of what a write that was cut off left beside it, in a folder of
// its own, where SQLite may roll that write back without touching the file itself; the folder
// goes with the object.
class CopyAside {
  public:
    // Gives the copy's path, or "" and why not.
    std::filesystem::path make(const std::filesystem::path& path, std::string& error) {
        std::string pattern =
            (std::filesystem::temp_directory_path(code_) / "kubolux-XXXXXX").string();
        if (code_ || ::mkdtemp(pattern.data()) == nullptr) {
            error = "Kein Ordner für eine Kopie (" +
                    german_error_reason(code_ ? code_.value() : errno) + ")";
            return {};
        }
        folder_ = pattern;
        const std::filesystem::path copy = folder_ / "results.sqlite";
        std::filesystem::copy_file(path, copy, code_);
        for (const char* suffix : journal_suffixes) {
            const std::filesystem::path beside = path.string() + suffix;
            if (!code_ && std::filesystem::exists(beside, code_))
                std::filesystem::copy_file(beside, copy.string() + suffix, code_);
        }
        // The copies must be writable for the rollback, whatever the originals were.
        for (const auto& entry : std::filesystem::directory_iterator(folder_, code_))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write,
                                         code_);
        if (code_) {
            error = "Sie kann nicht kopiert werden, um zu lesen, was ein abgebrochenes "
                    "Schreiben hinterlassen hat (" +
                    german_error_reason(code_.value()) + ")";
            return {};
        }
        return copy;
    }
    ~CopyAside() {
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, code_);
    }

  private:
    std::filesystem::path folder_;
    std::error_code code_;
};

} // namespace

ResultsReading read_results_file(const std::filesystem::path& path) {
    const auto failed = [&](const std::string& reason) {
        return ResultsReading{{}, "Die Datei " + quoted(path) +
                                      " konnte nicht gelesen werden: " + reason};
    };
    // Only a regular file is opened: opening a FIFO would wait for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return failed(german_error_reason(errno));
    if (!S_ISREG(status.st_mode))
        return failed("Das ist keine gewöhnliche Datei");
    if (status.st_size == 0) {
        ResultsReading nothing_yet;
        nothing_yet.empty = true;
        return nothing_yet;
    }

    ResultsReading reading;
    Database database = open_database(path, SQLITE_OPEN_READONLY);
    if (database == nullptr)
        return failed("Nicht genügend Arbeitsspeicher");
    std::string reason = read_database(database.get(), reading);
    // A write that was cut off (a crash, a power cut) left its journal beside the file. Only a
    // writer may roll it back, so a copy is read, rolled back to the last task written whole;
    // the file itself stays for the game, which rolls it back when it next writes.
    if (sqlite3_extended_errcode(database.get()) == SQLITE_READONLY_ROLLBACK) {
        CopyAside copy;
        const std::filesystem::path copied = copy.make(path, reason);
        if (copied.empty())
            return failed(reason);
        reading = {};
        database = open_database(copied, SQLITE_OPEN_READWRITE);
        reason = database == nullptr ? "Nicht genügend Arbeitsspeicher"
                                     : read_database(database.get(), reading);
    }
    if (!reason.empty())
        return failed(reason);
    return reading;
}

} // namespace kubolux
