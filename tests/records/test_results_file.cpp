// The results file: what is written reads back, each task whole or not at all, and a file that
// must not be written (held by a second writer, read-only, broken, of another program or from
// a newer KUBOLUX) is refused and left exactly as it was.
#include "records/results_file.h"
#include "test_support.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

namespace kubolux {
namespace {

// Reads the whole file as raw bytes, without SQLite, so that a comparison before and after notices
// any change, even one that SQL would not show. A file that cannot be opened gives an empty
// string.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The counts of answered tasks and the seconds stay at their defaults; the tests raise them before
// each add_task that needs them. The start time is fixed, so that it can be compared word for word
// after reading back.
GameResult game_of(const std::string& name) {
    GameResult game;
    game.started = "2027-01-15T09:00:00+01:00";
    game.name = name;
    game.level = 3;
    game.difficulty = 1;
    game.tasks_set = 12;
    return game;
}

// Everything follows from the number: task 2 has code 3102, the question "Wie viel ist 3 + 2 ?",
// the right answer "5" and 2 seconds. A wrong answer is "99", which differs from the right one for
// the small numbers used here.
TaskResult task_of(int number, TaskOutcome outcome) {
    TaskResult task;
    task.number = number;
    task.code = 3100 + number;
    task.question = "Wie viel ist 3 + " + std::to_string(number) + " ?";
    task.right_answer = std::to_string(3 + number);
    task.given_answer = outcome == TaskOutcome::skipped ? skipped_answer
                        : outcome == TaskOutcome::right ? task.right_answer
                                                        : "99";
    task.outcome = outcome;
    task.seconds = number;
    return task;
}

// A results file with one game of three tasks, closed again.
void write_fixture(const std::filesystem::path& path) {
    // The writer lives as long as this function, so the file is closed on return. An ASSERT that
    // fails here leaves only this helper; the calling test goes on.
    auto opening = ResultsFile::open(path);
    ASSERT_TRUE(opening.file) << opening.refusal;
    GameResult game = game_of("Ida");
    ASSERT_EQ(opening.file->start_game(game), "");
    const TaskOutcome outcomes[] = {TaskOutcome::right, TaskOutcome::wrong, TaskOutcome::skipped};
    for (int k = 0; k < 3; ++k) {
        // A comparison adds 0 or 1. The game is brought up to date before add_task, which takes
        // the new totals along with the task. After the loop there is one right, one wrong and one
        // skipped, and 1 + 2 + 3 = 6 seconds.
        game.right += outcomes[k] == TaskOutcome::right;
        game.wrong += outcomes[k] == TaskOutcome::wrong;
        game.skipped += outcomes[k] == TaskOutcome::skipped;
        game.seconds += k + 1;
        ASSERT_EQ(opening.file->add_task(game, task_of(k + 1, outcomes[k])), "");
    }
}

TEST(ResultsFile, WhatIsWrittenReadsBackTaskByTask) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    write_fixture(path);
    const ResultsReading reading = read_results_file(path);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.games.size(), 1u);
    const RecordedGame& recorded = reading.games[0];
    EXPECT_EQ(recorded.game.started, "2027-01-15T09:00:00+01:00");
    EXPECT_EQ(recorded.game.name, "Ida");
    EXPECT_EQ(recorded.game.level, 3);
    EXPECT_EQ(recorded.game.tasks_set, 12);
    EXPECT_EQ(recorded.game.right, 1);
    EXPECT_EQ(recorded.game.wrong, 1);
    EXPECT_EQ(recorded.game.skipped, 1);
    EXPECT_EQ(recorded.game.seconds, 6);
    // The fixture records no ending, so the game reads back as cut short, as it would for a run
    // that stopped after its third task.
    EXPECT_EQ(recorded.game.ending, GameEnding::cut_short);
    ASSERT_EQ(recorded.tasks.size(), 3u);
    EXPECT_EQ(recorded.tasks[1].code, 3102);
    EXPECT_EQ(recorded.tasks[1].question, "Wie viel ist 3 + 2 ?");
    EXPECT_EQ(recorded.tasks[1].right_answer, "5");
    EXPECT_EQ(recorded.tasks[1].given_answer, "99");
    EXPECT_EQ(recorded.tasks[1].outcome, TaskOutcome::wrong);
    // Spelled out instead of using skipped_answer, so that a change to the word stored in the
    // files shows up here.
    EXPECT_EQ(recorded.tasks[2].given_answer, "übersprungen");
    EXPECT_EQ(recorded.tasks[2].outcome, TaskOutcome::skipped);

    // A second run adds its games to the same file.
    {
        auto opening = ResultsFile::open(path);
        ASSERT_TRUE(opening.file) << opening.refusal;
        EXPECT_EQ(opening.file->start_game(game_of("Ben")), "");
    }
    // The fixture's game and Ben's make two; a game that has no tasks yet counts as well.
    EXPECT_EQ(read_results_file(path).games.size(), 2u);
}

// A write that cannot be made (here: a full disk) leaves the file as it was before the task.
TEST(ResultsFile, ATaskThatCannotBeWrittenLeavesTheTasksBefore) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    auto opening = ResultsFile::open(path);
    ASSERT_TRUE(opening.file);
    GameResult game = game_of("Ida");
    ASSERT_EQ(opening.file->start_game(game), "");
    ASSERT_EQ(opening.file->add_task(game, task_of(1, TaskOutcome::right)), "");
    std::string failure;
    {
        // The limit is the file's present size, so what is already there fits but the file cannot
        // grow. It ends with this block, before the file is closed and read again.
        const testing::FileSizeLimit full_disk(std::filesystem::file_size(path));
        TaskResult long_task = task_of(2, TaskOutcome::wrong);
        // Long enough that it cannot fit into the free space of the pages the small file already
        // has; the write has to make the file grow.
        long_task.question = std::string(200000, 'x');
        failure = opening.file->add_task(game, long_task);
    }
    EXPECT_NE(failure.find("kann nicht geschrieben werden"), std::string::npos) << failure;
    opening.file.reset();
    const ResultsReading reading = read_results_file(path);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.games.size(), 1u);
    EXPECT_EQ(reading.games[0].tasks.size(), 1u);
}

// A task goes in with its game's counts or not at all: where the game's row cannot be updated
// (here a trigger of another program refuses it), the task's row is not kept either.
TEST(ResultsFile, ATaskWhoseGameCannotBeUpdatedLeavesNoTaskRow) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    auto opening = ResultsFile::open(path);
    ASSERT_TRUE(opening.file) << opening.refusal;
    GameResult game = game_of("Ida");
    ASSERT_EQ(opening.file->start_game(game), "");
    // The trigger is added through a plain SQLite connection while the results file is open: what
    // keeps a second ResultsFile out does not stop another SQLite program between two writes.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In SQLite, ABORT undoes only the statement that failed and leaves the transaction open. A
    // task row inserted earlier in that transaction would remain unless add_task rolls the whole
    // of it back.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON games "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    // Raised only in memory. The file has to keep the 0 from start_game, which is checked after
    // reading back.
    game.right = 1;
    EXPECT_NE(opening.file->add_task(game, task_of(1, TaskOutcome::right)), "");
    opening.file.reset();
    const ResultsReading reading = read_results_file(path);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.games.size(), 1u);
    EXPECT_EQ(reading.games[0].game.right, 0);
    EXPECT_TRUE(reading.games[0].tasks.empty());
}

// Sets the four bytes of the database header at `offset` (big-endian): the format at 60, the
// application id at 68.
void patch_header(const std::filesystem::path& path, std::size_t offset, std::uint32_t value) {
    // Works on the bytes directly, so no writer may have the file open, and the file must reach at
    // least four bytes past the offset. Callers patch a fixture that is already closed.
    std::string bytes = read_bytes(path);
    // The highest byte goes first: k = 0 shifts by 24, k = 3 by 0. The value 2 at offset 60
    // becomes 00 00 00 02.
    for (int k = 0; k < 4; ++k)
        bytes[offset + k] = static_cast<char>(value >> (24 - 8 * k));
    write_bytes(path, bytes);
}

TEST(ResultsFile, AFileThatMustNotBeWrittenIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        // Puts the case's file, folder, FIFO or link at the path, in a fresh folder where nothing
        // has that name yet.
        std::function<void(const std::filesystem::path&)> make;
        // Only a part of the message; that the message also names the path is checked separately
        // for every case.
        const char* refusal;
    };
    const Case cases[] = {
        {"broken", [](const auto& path) { write_bytes(path, std::string(4096, 'K')); },
         "ist beschädigt"},
        {"a page cut off",
         [](const auto& path) {
             // The first half keeps the header, so the file still begins like a database, but
             // pages that it counts on are gone.
             write_fixture(path);
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         },
         "ist beschädigt"},
        {"from a newer KUBOLUX",
         [](const auto& path) {
             write_fixture(path);
             patch_header(path, 60, results_format + 1);
         },
         "hat ein neueres Format (2) als dieses KUBOLUX (1)"},
        {"of another program",
         [](const auto& path) {
             // The format number stays valid, so the application id alone has to cause the
             // refusal.
             write_fixture(path);
             patch_header(path, 68, 0x12345678);
         },
         "ist keine Ergebnisdatei von KUBOLUX"},
        {"read-only",
         [](const auto& path) {
             // Unlike the test of the folder below, this case is not skipped for root, so the
             // refusal has to hold even for a user whom the file's mode would not stop.
             write_fixture(path);
             ::chmod(path.c_str(), 0444);
         },
         "ist schreibgeschützt"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         "ist keine gewöhnliche Datei"},
        {"a FIFO", [](const auto& path) { ::mkfifo(path.c_str(), 0644); },
         "ist keine gewöhnliche Datei"},
        {"a link to a file",
         [](const auto& path) {
             // The link leads to a sound results file, so it is the link itself that is refused
             // and not what it points to.
             write_fixture(path.string() + ".real");
             std::filesystem::create_symlink(path.string() + ".real", path);
         },
         "ist keine gewöhnliche Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const auto path = folder.path() / "results.sqlite";
        c.make(path);
        // Compared again after the attempt, so that a journal or a temporary file left behind
        // fails the case too.
        const auto names_before = testing::file_names(folder.path());
        // Only regular files are read: opening a FIFO for reading would block until someone writes
        // to it, and a folder has no bytes. The check follows links, so for the link the bytes of
        // its target are compared.
        const std::string bytes_before =
            std::filesystem::is_regular_file(path) ? read_bytes(path) : "";
        const auto opening = ResultsFile::open(path);
        EXPECT_FALSE(opening.file);
        EXPECT_NE(opening.refusal.find(c.refusal), std::string::npos) << opening.refusal;
        EXPECT_NE(opening.refusal.find(path.string()), std::string::npos) << opening.refusal;
        EXPECT_EQ(testing::file_names(folder.path()), names_before);
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(read_bytes(path), bytes_before);
        }
    }
}

// Writing needs a journal beside the file. Root writes into any folder, so this runs only for
// another user (by hand: the test binary under setpriv, as TRYING.md shows).
TEST(ResultsFile, AFileInAFolderThatCannotBeWrittenIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    write_fixture(path);
    ::chmod(folder.path().c_str(), 0555);
    // Opened between the two changes of mode. The folder gets its write permission back before
    // anything is checked, as its files could not be removed without it.
    const auto opening = ResultsFile::open(path);
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_FALSE(opening.file);
    EXPECT_NE(opening.refusal.find("liegt in einem schreibgeschützten Ordner"), std::string::npos)
        << opening.refusal;
}

// Two games that write into one file would mix their games: the second writer is refused, in
// this process as in another, while the report may still read the file.
TEST(ResultsFile, ASecondWriterIsRefusedWhileReadersMayRead) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    write_fixture(path);
    auto first = ResultsFile::open(path);
    ASSERT_TRUE(first.file);
    ASSERT_EQ(first.file->start_game(game_of("Ida")), "");

    const auto second = ResultsFile::open(path);
    EXPECT_FALSE(second.file);
    EXPECT_NE(second.refusal.find("wird schon von einem anderen KUBOLUX beschrieben"),
              std::string::npos)
        << second.refusal;
    // The child tries to open the file by itself and reports through its exit status: 0 for
    // refused, 1 for opened. _Exit runs no destructors, so the child neither removes the shared
    // folder nor goes on with the tests.
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(ResultsFile::open(path).file ? 1 : 0);
    // The value -1 does not count as a normal exit, so a fork or wait that fails also fails the
    // check below.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process could write";

    // The fixture's game and the one just started, read while the first writer is still open.
    EXPECT_EQ(read_results_file(path).games.size(), 2u);
    // The refused attempts and the read must not have cost the first writer its hold on the file.
    // The game passed is a new object, not the one given to start_game.
    EXPECT_EQ(first.file->add_task(game_of("Ida"), task_of(1, TaskOutcome::right)), "");
    // Once the first writer is gone, the file can be written again.
    first.file.reset();
    EXPECT_TRUE(ResultsFile::open(path).file);
}

TEST(ResultsFile, ReadingGivesItsReasonForWhatIsNoResultsFile) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    // Here the messages are compared whole, not by a fragment, so the wording and the quotation
    // marks count.
    const std::string cannot_read = "Die Datei „" + path.string() + "“ konnte nicht gelesen werden: ";
    EXPECT_EQ(read_results_file(path).error,
              cannot_read + "Die Datei oder der Ordner existiert nicht");
    write_bytes(path, "KUBOLUX");
    EXPECT_EQ(read_results_file(path).error, cannot_read + "Sie ist keine SQLite-Datenbank");
    // The seven bytes have to go first: opening for writing refuses a broken file and does not
    // replace it, so the fixture could not be made over it.
    std::filesystem::remove(path);
    write_fixture(path);
    patch_header(path, 60, results_format + 1);
    EXPECT_EQ(read_results_file(path).error,
              cannot_read + "Sie hat ein neueres Format (2) als dieses KUBOLUX (1)");
}

TEST(ResultsFile, DatesAreLocalTimeInIso8601WithTheOffset) {
    const char* before = std::getenv("TZ");
    // Copied at once, since the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string kept = before != nullptr ? before : "";
    const struct {
        const char* zone;
        // Seconds since 1970 in UTC. 1'800'000'000 is 08:00 UTC on 15 January 2027: 09:00 in
        // Berlin and, three and a half hours behind UTC, 04:30 in St. John's. 180 days later
        // summer time makes the same hour 10:00 in Berlin.
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {"Europe/Berlin", 1'800'000'000, "2027-01-15T09:00:00+01:00"},
        {"Europe/Berlin", 1'800'000'000 + 180 * 86400, "2027-07-14T10:00:00+02:00"},
        {"America/St_Johns", 1'800'000'000, "2027-01-15T04:30:00-03:30"},
        {"UTC", 0, "1970-01-01T00:00:00+00:00"},
    };
    for (const auto& c : cases) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        // EXPECT and not ASSERT: a failure must not leave the test before the time zone is put
        // back for the tests that follow.
        EXPECT_EQ(iso_local_time(c.seconds), c.text) << c.zone;
    }
    // A TZ that was not set is removed again, not set to an empty text, because the C library
    // treats the two differently.
    if (before != nullptr)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace kubolux
