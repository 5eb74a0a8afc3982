// The switch ÜBEN on the scripted toolkit: kept for the user, no game without a name, a practice
// game that brings back what the child got wrong, and a broken record that stops no game.
#include "app/child_name.h"
#include "app/main_screen.h"
#include "game/game_driver.h"
#include "records/results_file.h"
#include "records/results_log.h"
#include "test_support.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

bool shows_on(const Canvas& area) {
    int green = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            green += area.pixel(x, y) == sound_on_colour;
    return green > 500;
}

UserFolders folders_in(const testing::TempFolder& home) {
    return {home.path() / "config/kubolux", home.path() / "data/kubolux"};
}

// Starts a game of level 3, difficulty 1 with `tasks` tasks under the name (none for "").
void start_game(ScriptedProgram& s, const std::string& name, int tasks) {
    s.toolkit.type_into(name_field, name);
    s.toolkit.act([=](ScriptedToolkit& t) {
        t.set_updown_value("udStufe", 3);
        t.set_updown_value("udSchwierigkeit", 1);
        t.set_updown_value("udAnzahlAufgaben", tasks);
        t.press("btStart");
    });
}

// ÜBEN is off for a new user, switches on and off, and is kept in kubolux.conf from one run to
// the next.
TEST(PracticeSwitch, IsKeptForTheUser) {
    testing::TempFolder home;
    const auto run = [&](std::vector<const char*> buttons) {
        ScriptedProgram s;
        s.toolkit.set_user_folders(folders_in(home));
        for (const char* button : buttons)
            s.toolkit.press(button);
        run_main_screen(*s.program);
        EXPECT_EQ(shows_on(s.toolkit.canvas(s.program->screen.practice_switch_area)),
                  s.program->settings.practice);
        return s.program->settings.practice;
    };
    EXPECT_FALSE(run({}));
    EXPECT_TRUE(run({"btueben"}));
    EXPECT_TRUE(run({"btton"}));
    const auto file = Files(folders_in(home).settings).read_lines("kubolux.conf", 20, 200);
    ASSERT_TRUE(file);
    EXPECT_NE(std::find(file->begin(), file->end(), "practice=1"), file->end());
    EXPECT_FALSE(run({"btueben", "btueben", "btueben"}));
    EXPECT_FALSE(run({}));
}

// Without a name START with ÜBEN on plays no game and records none; the terminal says what is
// missing (and, with VORLESEN, the voice), and the START ends as every game does.
TEST(PracticeSwitch, WithoutANameStartsNoGameAndSaysSo) {
    testing::TempFolder home;
    ScriptedProgram s;
    s.toolkit.set_user_folders(folders_in(home));
    s.program->settings.read_aloud = true;
    s.toolkit.press("btueben");
    s.toolkit.act([](ScriptedToolkit& t) { t.clear_transcript(); });
    start_game(s, "", 3);
    run_main_screen(*s.program);
    EXPECT_EQ(s.toolkit.transcript(), "\n\n Zum Üben brauche ich deinen Namen:\n bitte oben bei "
                                      "„Name:“ eintragen.\n\n neu starten? \n  ");
    const auto& spoken = s.toolkit.spoken();
    EXPECT_TRUE(std::any_of(spoken.begin(), spoken.end(), [](const auto& said) {
        return said.text == "Zum Üben brauche ich deinen Namen. Bitte trag ihn oben ein.";
    }));
    EXPECT_EQ(s.program->game_result.started, "");
    EXPECT_EQ(wait_until_recorded(*s.program, std::chrono::seconds(10)), 0u);
    EXPECT_TRUE(read_results_file(folders_in(home).data / "results.sqlite").games.empty());
}

// One recorded game: its name, start (seconds of the scripted clock) and tasks (code, right).
struct FixtureGame {
    const char* name;
    std::int64_t started;
    std::vector<std::pair<int, bool>> tasks;
};

void write_fixture(const std::filesystem::path& file, const std::vector<FixtureGame>& games) {
    std::filesystem::create_directories(file.parent_path());
    auto opening = ResultsFile::open(file);
    ASSERT_TRUE(opening.file) << opening.refusal;
    for (const FixtureGame& fixture : games) {
        GameResult game;
        game.started = iso_local_time(fixture.started);
        game.name = fixture.name;
        game.level = 3;
        game.difficulty = 1;
        game.tasks_set = static_cast<int>(fixture.tasks.size());
        ASSERT_EQ(opening.file->start_game(game), "");
        for (std::size_t k = 0; k < fixture.tasks.size(); ++k) {
            TaskResult task;
            task.number = static_cast<int>(k + 1);
            task.code = fixture.tasks[k].first;
            task.question = "Wie viel ist 3 + 2 ?";
            task.right_answer = "5";
            task.outcome = fixture.tasks[k].second ? TaskOutcome::right : TaskOutcome::wrong;
            task.given_answer = fixture.tasks[k].second ? "5" : "6";
            task.seconds = 10;
            game.right += fixture.tasks[k].second;
            game.wrong += !fixture.tasks[k].second;
            ASSERT_EQ(opening.file->add_task(game, task), "");
        }
    }
}

// The codes of the tasks of the games in the file of `tasks_set` tasks.
std::vector<int> codes_played(const std::filesystem::path& file, int tasks_set) {
    std::vector<int> codes;
    for (const RecordedGame& recorded : read_results_file(file).games)
        if (recorded.game.tasks_set == tasks_set)
            for (const TaskResult& task : recorded.tasks)
                codes.push_back(task.code);
    return codes;
}

// Mia got 3104 wrong yesterday: her practice game brings it back, and as she now answers it right
// the end says so. Ben's wrong 3105, a code of no variant and a game dated tomorrow are passed
// over.
TEST(PracticeSwitch, AVariantWrongYesterdayComesBack) {
    testing::TempFolder home;
    const std::filesystem::path file = folders_in(home).data / "results.sqlite";
    const std::int64_t now = ScriptedToolkit::clock_epoch_seconds;
    write_fixture(file, {{"Mia", now - 86400,
                          {{3101, true}, {3102, true}, {3104, false}, {3103, true}, {3199, false}}},
                         {"Ben", now - 3600, {{3105, false}}},
                         {"Mia", now + 86400, {{3106, false}}}});
    ScriptedProgram s;
    s.toolkit.set_user_folders(folders_in(home));
    s.program->settings.read_aloud = true;
    s.toolkit.press("btueben");
    start_game(s, "Mia", 4);
    script_answers(s, 4, [](int) { return testing::Answer::right; });
    run_main_screen(*s.program);

    ASSERT_EQ(wait_until_recorded(*s.program, std::chrono::seconds(10)), 0u);
    const std::vector<int> codes = codes_played(file, 4);
    EXPECT_EQ(codes.size(), 4u) << s.toolkit.transcript();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 3104), codes.end());
    const std::string& transcript = s.toolkit.transcript();
    EXPECT_NE(transcript.find("\n\n 1 Aufgabe, die dir schwerfiel, kam wieder – sie ist jetzt "
                              "richtig!\n\n neu starten? \n  "),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("nicht lesbar"), std::string::npos);
    const auto& spoken = s.toolkit.spoken();
    EXPECT_TRUE(std::any_of(spoken.begin(), spoken.end(), [](const auto& said) {
        return said.text.ends_with(
            " Eine Aufgabe, die dir schwerfiel, kam wieder. Sie ist jetzt richtig!");
    }));
}

// A results file that is no results file stops no practice game: it is played from no record,
// with a line saying so.
TEST(PracticeSwitch, ABrokenRecordStopsNoGame) {
    testing::TempFolder home;
    const std::filesystem::path file = folders_in(home).data / "results.sqlite";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "kein Ergebnis, nur Text";
    ScriptedProgram s;
    s.toolkit.set_user_folders(folders_in(home));
    s.toolkit.press("btueben");
    start_game(s, "Mia", 2);
    script_answers(s, 2, [](int) { return testing::Answer::right; });
    run_main_screen(*s.program);
    const std::string& transcript = s.toolkit.transcript();
    EXPECT_NE(transcript.find("\n Eine Ergebnisdatei ist nicht lesbar; geübt wird ohne sie."),
              std::string::npos)
        << transcript;
    EXPECT_EQ(testing::count_of(transcript, "LSG"), 2);
    EXPECT_NE(transcript.find("\n\n Diesmal kam keine Aufgabe wieder, die dir schwerfiel.\n\n neu "
                              "starten? \n  "),
              std::string::npos);
}

} // namespace
} // namespace kubolux
