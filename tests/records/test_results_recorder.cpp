// Writing the record of a run: a reader that holds the file for a while only delays the
// tasks, which are kept and written once it lets go; the window never waits for a slow disk,
// and the end of a run waits for the last task a bounded time; a new file is made whole or not
// at all, for its owner alone (in a class folder for the folder's group too).
#include "records/results_file.h"
#include "records/results_recorder.h"
#include "test_support.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kubolux {
namespace {

using namespace std::chrono_literals;

GameResult game_of(const std::string& name) {
    GameResult game;
    game.started = "2027-01-15T09:00:00+01:00";
    game.name = name;
    game.level = 2;
    game.difficulty = 1;
    game.tasks_set = 6;
    return game;
}

TaskResult right_task(int number) {
    TaskResult task;
    task.number = number;
    task.code = 2100 + number;
    task.question = "Wie viel ist 1 + " + std::to_string(number) + " ?";
    task.right_answer = task.given_answer = std::to_string(1 + number);
    task.outcome = TaskOutcome::right;
    return task;
}

// A second program that reads the file in a transaction: a backup, a database browser.
class Reader {
  public:
    explicit Reader(const std::filesystem::path& path) {
        sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(sqlite3_exec(database_, "BEGIN; SELECT count(*) FROM games;", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
    ~Reader() { let_go(); }
    void let_go() {
        if (database_ == nullptr)
            return;
        sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(database_);
        database_ = nullptr;
    }

  private:
    sqlite3* database_ = nullptr;
};

TEST(ResultsRecorder, AReaderThatHoldsTheFileOnlyDelaysTheTasks) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    auto opening = ResultsFile::open(path, ResultsReaders::owner, 50);
    ASSERT_TRUE(opening.file) << opening.refusal;
    ResultsRecorder recorder(std::move(opening.file));
    const auto tried = [&] { return recorder.wait_until_written(10s); };

    GameResult ida = game_of("Ida");
    ASSERT_EQ(recorder.start_game(ida), "");
    ASSERT_EQ(tried(), 0u);
    std::vector<std::string> news;
    {
        const Reader reader(path);
        ida.right = 1;
        news.push_back(recorder.add_task(ida, right_task(1)));
        EXPECT_EQ(tried(), 1u) << "the task that could not be written is kept";
        ida.right = 2;
        news.push_back(recorder.add_task(ida, right_task(2)));
        EXPECT_EQ(tried(), 2u);
        // A game that starts meanwhile keeps its tasks apart from the first one's.
        GameResult ben = game_of("Ben");
        news.push_back(recorder.start_game(ben));
        ben.right = 1;
        news.push_back(recorder.add_task(ben, right_task(1)));
        EXPECT_EQ(tried(), 4u);
    }
    GameResult ben = game_of("Ben");
    ben.right = 2;
    news.push_back(recorder.add_task(ben, right_task(2)));
    EXPECT_EQ(tried(), 0u);
    ben.right = 3;
    news.push_back(recorder.add_task(ben, right_task(3)));
    EXPECT_EQ(tried(), 0u);

    // Said once when it stopped, with why, and once when it works again.
    ASSERT_EQ(news.size(), 6u);
    EXPECT_EQ(news[0], "");
    EXPECT_NE(news[1].find("Die Ergebnisse werden gerade nicht aufgezeichnet: „" + path.string() +
                           "“ kann nicht geschrieben werden (die Datei ist belegt)"),
              std::string::npos)
        << news[1];
    EXPECT_EQ(news[2] + news[3] + news[4], "");
    EXPECT_EQ(news[5], "Die Ergebnisse werden wieder aufgezeichnet.");

    const ResultsReading reading = read_results_file(path);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.games.size(), 2u);
    EXPECT_EQ(reading.games[0].game.name, "Ida");
    EXPECT_EQ(reading.games[0].game.right, 2);
    EXPECT_EQ(reading.games[0].tasks.size(), 2u);
    EXPECT_EQ(reading.games[1].game.name, "Ben");
    EXPECT_EQ(reading.games[1].game.right, 3);
    ASSERT_EQ(reading.games[1].tasks.size(), 3u);
    EXPECT_EQ(reading.games[1].tasks[2].number, 3);
}

// A store whose writes wait until the test opens its gate: a disk whose fsync takes long.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int writes = 0;

    void let_through() {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    int written() {
        const std::lock_guard lock(mutex);
        return writes;
    }
};

class SlowStore final : public ResultsStore {
  public:
    explicit SlowStore(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    std::string write(std::span<const ResultsEntry>) override {
        std::unique_lock lock(gate_->mutex);
        // Bounded, so that a recorder that waited for it fails instead of hanging.
        gate_->changed.wait_for(lock, 10s, [&] { return gate_->open; });
        ++gate_->writes;
        return "";
    }

  private:
    std::shared_ptr<Gate> gate_;
};

TEST(ResultsRecorder, TheGameNeverWaitsForASlowDisk) {
    const auto gate = std::make_shared<Gate>();
    {
        ResultsRecorder recorder(std::make_unique<SlowStore>(gate), 50ms);
        EXPECT_EQ(recorder.start_game(game_of("Ida")), "");
        EXPECT_EQ(recorder.add_task(game_of("Ida"), right_task(1)), "");
        EXPECT_EQ(gate->written(), 0) << "the game waited for the write";
        EXPECT_EQ(recorder.wait_until_written(10ms), std::nullopt);
        // The end of the run waits for the write a bounded time, then lets it go on.
    }
    EXPECT_EQ(gate->written(), 0);
    gate->let_through();
}

TEST(ResultsRecorder, TheEndOfARunWaitsForTheLastTask) {
    const auto gate = std::make_shared<Gate>();
    std::thread opener;
    {
        ResultsRecorder recorder(std::make_unique<SlowStore>(gate), 10s);
        recorder.start_game(game_of("Ida"));
        opener = std::thread([gate] {
            std::this_thread::sleep_for(50ms);
            gate->let_through();
        });
    }
    EXPECT_EQ(gate->written(), 1);
    opener.join();
}

mode_t permissions_of(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(ResultsFile, ANewFileIsItsOwnersAloneOrInAClassFolderAlsoTheFolderGroups) {
    testing::TempFolder folder;
    const auto own = folder.path() / "results.sqlite";
    ASSERT_TRUE(ResultsFile::open(own).file);
    EXPECT_EQ(permissions_of(own), 0600u);

    // A class folder whose group its new files take (setgid), and one whose group they do not
    // take: there the file stays its owner's.
    const std::filesystem::path class_folders[] = {folder.path() / "setgid",
                                                   folder.path() / "other_group"};
    for (const auto& class_folder : class_folders)
        std::filesystem::create_directory(class_folder);
    const gid_t group = ::getegid() + 1;
    if (::chown(class_folders[0].c_str(), static_cast<uid_t>(-1), group) != 0 ||
        ::chown(class_folders[1].c_str(), static_cast<uid_t>(-1), group) != 0)
        GTEST_SKIP() << "a folder of another group needs root";
    ::chmod(class_folders[0].c_str(), 02770);
    ::chmod(class_folders[1].c_str(), 0770);
    const mode_t expected[] = {0640, 0600};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(class_folders[k]);
        const auto path = class_folders[k] / "results-rechner-kind.sqlite";
        auto opening = ResultsFile::open(path, ResultsReaders::folder_group);
        ASSERT_TRUE(opening.file) << opening.refusal;
        EXPECT_EQ(permissions_of(path), expected[k]);
        // The journal of a write takes the file's mode and group.
        EXPECT_EQ(opening.file->start_game(game_of("Ida")), "");
    }
}

// A full disk at the first start, or a kill while the first page is written, leaves no file
// that the report would stumble over: the file is there whole or not at all.
TEST(ResultsFile, ANewFileThatCannotBeWrittenWholeIsNotLeftBehind) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    for (const rlim_t room : {rlim_t{0}, rlim_t{4096}, rlim_t{9000}}) {
        SCOPED_TRACE(room);
        ResultsFile::Opening opening;
        {
            const testing::FileSizeLimit full_disk(room);
            opening = ResultsFile::open(path);
        }
        EXPECT_FALSE(opening.file);
        EXPECT_NE(opening.refusal.find("„" + path.string() + "“ kann nicht angelegt werden"),
                  std::string::npos)
            << opening.refusal;
        EXPECT_EQ(testing::file_names(folder.path()), std::set<std::string>{});
    }
    ASSERT_TRUE(ResultsFile::open(path).file);
    EXPECT_EQ(testing::file_names(folder.path()), std::set<std::string>{"results.sqlite"});
    EXPECT_EQ(read_results_file(path).error, "");
}

} // namespace
} // namespace kubolux
