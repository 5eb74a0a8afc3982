// Reading a results file for the report: each value checked, never cut to fit; a file that is
// broken, of another program or of another format refused with its name and why; an empty file
// read as one holding nothing yet; a file that a cut-off write left with its journal read as it
// was before that write, and left as it is.
#include "records/results_file.h"
#include "records/sqlite_by_hand.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kubolux {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A results file of `games` games of Ida, each of two tasks (one right, one wrong).
void write_games(const std::filesystem::path& path, int games) {
    auto opening = ResultsFile::open(path);
    ASSERT_TRUE(opening.file) << opening.refusal;
    for (int k = 0; k < games; ++k) {
        GameResult game;
        game.started = "2027-01-15T09:00:00+01:00";
        game.name = "Ida";
        game.level = 3;
        game.difficulty = 1;
        game.tasks_set = 12;
        ASSERT_EQ(opening.file->start_game(game), "");
        for (int number = 1; number <= 2; ++number) {
            TaskResult task;
            task.number = number;
            task.code = 3100 + number;
            task.question = "Wie viel ist 3 + 2 ?";
            task.right_answer = "5";
            task.outcome = number == 1 ? TaskOutcome::right : TaskOutcome::wrong;
            task.given_answer = number == 1 ? "5" : "6";
            game.right += number == 1;
            game.wrong += number == 2;
            ASSERT_EQ(opening.file->add_task(game, task), "");
        }
    }
}

// Each file that holds something no game writes is refused as a whole, with the file's name and
// what is wrong, and none of its games is made up.
TEST(ResultsReader, AValueNoGameWritesRefusesTheFileWithItsReason) {
    const struct {
        const char* name;
        const char* sql; // on a file of one game
        const char* reason;
    } cases[] = {
        {"a count beyond an int", "UPDATE games SET right_answers = 9223372036854775807",
         "Spiel 1: right_answers 9223372036854775807 liegt nicht zwischen 0 und 24"},
        {"a negative count", "UPDATE games SET wrong_answers = -1",
         "Spiel 1: wrong_answers -1 liegt nicht zwischen 0 und 24"},
        {"a level beyond the game's", "UPDATE games SET level = 13",
         "Spiel 1: level 13 liegt nicht zwischen 1 und 12"},
        {"a difficulty of none", "UPDATE games SET difficulty = 0",
         "Spiel 1: difficulty 0 liegt nicht zwischen 1 und 3"},
        {"a fraction", "UPDATE games SET seconds = 2.5", "Spiel 1: seconds ist keine ganze Zahl"},
        {"a text for a number", "UPDATE games SET tasks_set = 'zwölf'",
         "Spiel 1: tasks_set ist keine ganze Zahl"},
        {"more answered than set", "UPDATE games SET tasks_set = 1",
         "Spiel 1: mehr Aufgaben beantwortet als gestellt"},
        {"an ending of no game", "UPDATE games SET ending = 'gewonnen'",
         "Spiel 1: ending „gewonnen“ ist keines der Wörter dieses Programms"},
        {"a number for a name", "UPDATE games SET name = x'00'", "Spiel 1: name ist kein Text"},
        {"a task beyond those set", "UPDATE tasks SET number = 13 WHERE number = 2",
         "Aufgabe 13 von Spiel 1: number 13 liegt nicht zwischen 1 und 12"},
        {"a code beyond an int", "UPDATE tasks SET code = 4294967296",
         "code 4294967296 liegt nicht zwischen 0 und 2147483647"},
        {"an outcome of no task", "UPDATE tasks SET outcome = 'halb'",
         "outcome „halb“ ist keines der Wörter dieses Programms"},
        {"another format", "PRAGMA user_version = 0", "Sie ist beschädigt (ihr Format ist 0)"},
        {"another program's", "PRAGMA application_id = 7", "Sie ist keine Ergebnisdatei von KUBOLUX"},
        {"a newer format", "PRAGMA user_version = 2",
         "Sie hat ein neueres Format (2) als dieses KUBOLUX (1)"},
        {"tables of another shape", "ALTER TABLE games DROP COLUMN grade", "Sie ist beschädigt ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const auto path = folder.path() / "results.sqlite";
        write_games(path, 1);
        testing::run_sql(path, c.sql);
        const ResultsReading reading = read_results_file(path);
        EXPECT_TRUE(reading.games.empty());
        EXPECT_EQ(reading.error.rfind("Die Datei „" + path.string() + "“ konnte nicht gelesen werden: ",
                                      0),
                  0u)
            << reading.error;
        EXPECT_NE(reading.error.find(c.reason), std::string::npos) << reading.error;
    }
}

// A page of garbage in the middle of the file (a bad sector, a copy cut short and mended by
// hand) is found by SQLite's own check before any game is read.
TEST(ResultsReader, ABrokenPageRefusesTheFile) {
    testing::TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    write_games(path, 60);
    std::string bytes = read_bytes(path);
    ASSERT_GE(bytes.size(), 4u * 4096);
    for (std::size_t k = 2 * 4096 + 8; k < 3 * 4096; ++k)
        bytes[k] = static_cast<char>(k * 7);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const ResultsReading reading = read_results_file(path);
    EXPECT_TRUE(reading.games.empty());
    EXPECT_NE(reading.error.find("Sie ist beschädigt"), std::string::npos) << reading.error;
    EXPECT_NE(reading.error.find(path.string()), std::string::npos) << reading.error;
}

// What a full disk at the first start leaves: a file of no bytes, or a database without tables.
TEST(ResultsReader, AnEmptyFileIsReadAsHoldingNothingYet) {
    testing::TempFolder folder;
    folder.write("leer.sqlite", "");
    testing::run_sql(folder.path() / "ohne-tabellen.sqlite", "PRAGMA page_size = 4096; VACUUM");
    for (const char* name : {"leer.sqlite", "ohne-tabellen.sqlite"}) {
        SCOPED_TRACE(name);
        const ResultsReading reading = read_results_file(folder.path() / name);
        EXPECT_EQ(reading.error, "");
        EXPECT_TRUE(reading.empty);
        EXPECT_TRUE(reading.games.empty());
    }
}

// A game killed in the middle of writing a task leaves a hot journal: the file holds pages of
// the write that was cut off, the journal what they were before. The reader may not roll it
// back in place; it reads the file as it was before that write and leaves file and journal
// exactly as they are, for the game to roll back.
TEST(ResultsReader, AFileWithAHotJournalReadsAsBeforeTheWriteThatWasCutOff) {
    testing::TempFolder folder;
    const auto written = folder.path() / "geschrieben.sqlite";
    write_games(written, 40);
    const auto path = folder.path() / "results.sqlite";
    testing::copy_with_hot_journal(written, path);
    const std::string file_before = read_bytes(path);
    const std::string journal_before = read_bytes(path.string() + "-journal");
    ASSERT_NE(file_before, read_bytes(written)) << "the write reached the file";
    ::chmod(path.c_str(), 0444);

    const ResultsReading reading = read_results_file(path);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.games.size(), 40u);
    for (const RecordedGame& game : reading.games) {
        EXPECT_EQ(game.game.name, "Ida");
        ASSERT_EQ(game.tasks.size(), 2u);
        EXPECT_EQ(game.tasks[1].given_answer, "6");
    }
    EXPECT_EQ(read_bytes(path), file_before);
    EXPECT_EQ(read_bytes(path.string() + "-journal"), journal_before);
    EXPECT_EQ(testing::file_names(folder.path()),
              (std::set<std::string>{"geschrieben.sqlite", "results.sqlite",
                                     "results.sqlite-journal"}));
}

} // namespace
} // namespace kubolux
