// The record of results through whole games on the scripted toolkit: a game gives its rows, a
// close mid-game keeps what was answered, skipped tasks are recorded as skipped, the answers
// read as the board showed them, and a file that cannot be written leaves the game playing.
#include "game/game_loop.h"
#include "game/game_results.h"
#include "game_driver.h"
#include "records/results_file.h"
#include "records/results_log.h"
#include "settings/user_settings_file.h"

#include <gtest/gtest.h>

#include <regex>

namespace kubolux {
namespace {

using namespace kubolux::testing;

struct RecordedGames : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    ScriptedToolkit& toolkit = s.toolkit;
    TempFolder home;

    void SetUp() override {
        toolkit.set_user_folders({home.path() / "config", home.path() / "data"});
    }
    std::filesystem::path results_file() const { return home.path() / "data" / "results.sqlite"; }
    std::vector<RecordedGame> recorded() {
        EXPECT_EQ(wait_until_recorded(program, std::chrono::seconds(10)), 0u);
        const ResultsReading reading = read_results_file(results_file());
        EXPECT_EQ(reading.error, "");
        return reading.games;
    }
};

// Only this variant of the level and difficulty is asked.
void only_variant(Program& program, int level, int difficulty, int variant) {
    for (int k = 1; k <= program.tables.variant_count(level, difficulty); ++k)
        *program.tables.selection_slot(level, difficulty, k) = k == variant ? k : 0;
}

TEST_F(RecordedGames, AWholeGameGivesItsRows) {
    set_up_main_screen(program);
    toolkit.set_combo_text("cbName", "Ida");
    const Answer answers[] = {Answer::right, Answer::wrong, Answer::skip,
                              Answer::right, Answer::right, Answer::right};
    std::vector<std::string> questions;
    script_answers(s, 6, [&](int i) {
        questions.push_back(program.record.question);
        return answers[i - 1];
    });
    start_game(s, 2, 1, 6);

    const std::vector<RecordedGame> games = recorded();
    ASSERT_EQ(games.size(), 1u);
    const GameResult& game = games[0].game;
    EXPECT_TRUE(std::regex_match(game.started,
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << game.started;
    EXPECT_EQ(game.name, "Ida");
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.difficulty, 1);
    EXPECT_EQ(game.tasks_set, 6);
    EXPECT_EQ(game.right, 4);
    EXPECT_EQ(game.wrong, 1);
    EXPECT_EQ(game.skipped, 1);
    EXPECT_EQ(game.grade, "3"); // 4 of 6 right, as the grade area showed it
    EXPECT_EQ(game.ending, GameEnding::finished);

    const std::vector<TaskResult>& tasks = games[0].tasks;
    ASSERT_EQ(tasks.size(), 6u);
    int seconds = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k + 1);
        const TaskResult& task = tasks[static_cast<std::size_t>(k)];
        EXPECT_EQ(task.number, k + 1);
        EXPECT_EQ(task.code / 100, 21);
        EXPECT_FALSE(task.question.empty());
        // The question as the terminal showed it, without its leading blank lines.
        EXPECT_NE(questions[static_cast<std::size_t>(k)].find(task.question), std::string::npos);
        EXPECT_NE(task.question.front(), '\n');
        EXPECT_EQ(task.outcome, answers[k] == Answer::right   ? TaskOutcome::right
                                : answers[k] == Answer::wrong ? TaskOutcome::wrong
                                                              : TaskOutcome::skipped);
        if (answers[k] == Answer::right) {
            EXPECT_EQ(task.given_answer, task.right_answer);
        } else if (answers[k] == Answer::wrong) {
            EXPECT_NE(task.given_answer, task.right_answer);
        } else {
            EXPECT_EQ(task.given_answer, "übersprungen");
        }
        seconds += task.seconds;
    }
    EXPECT_GE(tasks[1].seconds, 2);
    EXPECT_EQ(game.seconds, seconds);

    // The children's results are the user's alone.
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(results_file()).permissions(),
              perms::owner_read | perms::owner_write);
    EXPECT_EQ(std::filesystem::status(results_file().parent_path()).permissions(),
              perms::owner_all);
}

TEST_F(RecordedGames, AWindowClosedMidGameKeepsWhatWasAnswered) {
    set_up_main_screen(program);
    script_answers(s, 3, [](int) { return Answer::right; });
    toolkit.close_window(1);
    start_game(s, 1, 1, 12);
    const std::vector<RecordedGame> games = recorded();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].game.name, "ohne Namen");
    EXPECT_EQ(games[0].tasks.size(), 3u);
    EXPECT_EQ(games[0].game.right, 3);
    EXPECT_EQ(games[0].game.ending, GameEnding::cut_short);
}

TEST_F(RecordedGames, GameOverIsRecordedAsTheEnding) {
    set_up_main_screen(program);
    script_answers(s, 4, [](int) { return Answer::wrong; });
    start_game(s, 1, 1, 4);
    const std::vector<RecordedGame> games = recorded();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].tasks.size(), 2u); // the check before task 3 ends the game
    EXPECT_EQ(games[0].game.ending, GameEnding::game_over);
    EXPECT_EQ(games[0].game.grade, "");
}

// A right and a wrong answer on each kind of board: the right one gives the right answer's text,
// the wrong one the text of the box picked, as the child saw them.
TEST_F(RecordedGames, AnswersReadAsEachBoardShowedThem) {
    const struct {
        const char* board;
        int level, difficulty, variant; // variant 0: any
        std::string shown;              // what an answer of the board reads as
        std::string right;              // and the right one
    } cases[] = {
        {"numbers", 2, 1, 0, R"(-?\d+)", R"(-?\d+)"},
        {"decimals", 9, 1, 0, R"(-?\d+(,\d+)?)", R"(-?\d+(,\d+)?)"},
        {"comparison", 8, 1, 5, "<|=|>", "<|=|>"},
        {"operators", 7, 1, 0, R"(\+|-|\*|:)", R"(\+|-|\*|:)"},
        {"two numbers", 7, 2, 0, R"(-?\d+ ; -?\d+)", R"(-?\d+ ; -?\d+)"},
        {"plane figures", 11, 1, 3, "Quadrat|Rechteck|Trapez|Drachen|Raute", "Dreieck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        ScriptedProgram run;
        Program& p = *run.program;
        TempFolder folder;
        run.toolkit.set_user_folders({folder.path() / "config", folder.path() / "data"});
        set_up_main_screen(p);
        if (c.variant != 0)
            only_variant(p, c.level, c.difficulty, c.variant);
        for (const Answer how : {Answer::right, Answer::wrong})
            run.toolkit.act(
                [&p, how](ScriptedToolkit& t) {
                    const TaskRecord& record = p.record;
                    const int i = p.game.task_index;
                    if (is_figure_board(record.board_kind)) {
                        const int right_box = record.correct_answer[static_cast<std::size_t>(i)];
                        const int box = how == Answer::right ? right_box : right_box % 6 + 1;
                        t.click(main_x(figure_box_left(box) + 50), main_y(50));
                    } else if (shows_decimal_board(p)) {
                        t.click(main_x(wide_box_pitch * decimal_box_for(p, i, how) + 75),
                                main_y(25));
                    } else {
                        answer_on_board(t, p, how);
                    }
                },
                2);
        run.toolkit.close_window(1);
        start_game(run, c.level, c.difficulty, 12);
        ASSERT_EQ(wait_until_recorded(p, std::chrono::seconds(10)), 0u);
        const ResultsReading reading = read_results_file(folder.path() / "data/results.sqlite");
        ASSERT_EQ(reading.games.size(), 1u);
        const std::vector<TaskResult>& tasks = reading.games[0].tasks;
        ASSERT_EQ(tasks.size(), 2u);
        const std::regex shown(c.shown);
        EXPECT_EQ(tasks[0].outcome, TaskOutcome::right);
        EXPECT_EQ(tasks[0].given_answer, tasks[0].right_answer);
        EXPECT_TRUE(std::regex_match(tasks[0].right_answer, std::regex(c.right)))
            << tasks[0].right_answer;
        EXPECT_EQ(tasks[1].outcome, TaskOutcome::wrong);
        EXPECT_NE(tasks[1].given_answer, tasks[1].right_answer);
        EXPECT_TRUE(std::regex_match(tasks[1].given_answer, shown)) << tasks[1].given_answer;
    }
}

// A results file that must not be written is named once at start-up; the games are played
// without a record, and the file stays as it was.
TEST_F(RecordedGames, AFileThatCannotBeWrittenLeavesTheGamePlaying) {
    std::filesystem::create_directories(results_file().parent_path());
    std::ofstream(results_file()) << "not a database";
    set_up_main_screen(program);
    script_answers(s, 2, [](int) { return Answer::right; });
    start_game(s, 1, 1, 2);
    EXPECT_EQ(program.game.right_answers, 2);
    const std::string& transcript = toolkit.transcript();
    EXPECT_EQ(count_of(transcript, "Die Ergebnisse werden nicht aufgezeichnet"), 1);
    EXPECT_NE(transcript.find(results_file().string() + "“ ist beschädigt"), std::string::npos);
    std::ifstream file(results_file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "not a database");
}

// In a class folder each machine and user writes a file of its own; a class folder that is not
// there is named, and the games go to the user's own folder.
TEST_F(RecordedGames, AClassFolderGetsAFileOfThisMachineAndUser) {
    const std::filesystem::path class_folder = home.path() / "klasse";
    for (const bool there : {true, false}) {
        SCOPED_TRACE(there);
        if (there)
            std::filesystem::create_directories(class_folder);
        ScriptedProgram run;
        run.toolkit.set_user_folders({home.path() / "config", home.path() / "data"});
        run.program->user.set_value("class_folder",
                                    (there ? class_folder : class_folder / "weg").string());
        // The settings are read at start-up, so they go into the settings file.
        ASSERT_TRUE(save_user_settings(*run.program));
        set_up_main_screen(*run.program);
        script_answers(run, 1, [](int) { return Answer::right; });
        start_game(run, 1, 1, 1);
        EXPECT_EQ(count_of(run.toolkit.transcript(), "Der Klassenordner"), there ? 0 : 1);
    }
    EXPECT_EQ(read_results_file(class_folder / "results-rechner-kind.sqlite").games.size(), 1u);
    EXPECT_EQ(recorded().size(), 1u);
}

// The grade recorded is the text the grade area shows last, at the edges of its bands.
TEST(ShownGrade, IsTheTextDrawnLastWithoutItsBlanks) {
    const struct {
        int task_count;
        double share;
        const char* grade;
    } cases[] = {
        {20, 0.55, ""},  {20, 0.6, "3"}, {20, 0.7, "3 +"},  {20, 0.8, "2"}, {20, 0.9, "2 +"},
        {20, 0.95, "1"}, {20, 1.0, "1"}, {6, 4.0 / 6, "3"}, {5, 1.0, ""}, // no grade in games of up
                                                                          // to five tasks
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown_grade(c.task_count, c.share), c.grade) << c.task_count << " " << c.share;
}

} // namespace
} // namespace kubolux
