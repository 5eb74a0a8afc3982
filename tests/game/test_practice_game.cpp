// The practice game's side of the record: the times of the record, one child's answers, and the
// line at the end of a practice game.
#include "game/practice_game.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

TEST(PracticeGame, ReadsTheTimesTheRecordWrites) {
    const struct {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"1970-01-01T00:00:00+00:00", 0},
        {"2027-01-15T09:20:00+01:00", 1800001200},
        {"2027-01-15T08:20:00+00:00", 1800001200},
        {"2027-01-15T03:20:00-05:00", 1800001200},
        {"2028-02-29T12:00:00+00:00", 1835438400},
        {"2027-01-15 09:20:00+01:00", std::nullopt},
        {"2027-13-15T09:20:00+01:00", std::nullopt},
        {"2027-01-15T09:20:00", std::nullopt},
        {"2027-01-15T09:2x:00+01:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seconds_of_iso_time(c.text), c.seconds) << c.text;
}

// Only the child's games; each answer at its game's start plus the seconds of the tasks up to
// it; skipped tasks and games without a readable start left out.
TEST(PracticeGame, TakesOneChildsAnswersAtTheTimeTheyEnded) {
    const auto task = [](int code, TaskOutcome outcome, int seconds) {
        TaskResult result;
        result.code = code;
        result.outcome = outcome;
        result.seconds = seconds;
        return result;
    };
    std::vector<RecordedGame> games(3);
    games[0].game.name = "Mia";
    games[0].game.started = "2027-01-15T09:20:00+01:00";
    games[0].tasks = {task(3101, TaskOutcome::right, 10), task(3102, TaskOutcome::skipped, 5),
                      task(3103, TaskOutcome::wrong, 7)};
    games[1].game.name = "Mia ";
    games[1].game.started = "2027-01-15T09:20:00+01:00";
    games[1].tasks = {task(3104, TaskOutcome::wrong, 1)};
    games[2].game.name = "Mia";
    games[2].game.started = "gestern";
    games[2].tasks = {task(3105, TaskOutcome::wrong, 1)};
    const std::vector<PracticeAnswer> answers = answers_of_child(games, "Mia");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].code, 3101);
    EXPECT_EQ(answers[0].at_seconds, 1800001210);
    EXPECT_TRUE(answers[0].right);
    EXPECT_EQ(answers[1].code, 3103);
    EXPECT_EQ(answers[1].at_seconds, 1800001222);
    EXPECT_FALSE(answers[1].right);
}

// The variants that were hard and came again, and how many of them are right at their last
// answer in this game; a hard variant that did not come is not counted.
TEST(PracticeGame, TheEndSaysHowTheHardTasksCameBack) {
    const struct {
        std::vector<int> hard;
        std::vector<PlayedTask> played;
        const char* shown;
        const char* spoken;
    } cases[] = {
        {{}, {{3101, true}},
         "Diesmal kam keine Aufgabe wieder, die dir schwerfiel.",
         "Diesmal kam keine Aufgabe wieder, die dir schwerfiel."},
        {{3102}, {{3101, true}},
         "Diesmal kam keine Aufgabe wieder, die dir schwerfiel.",
         "Diesmal kam keine Aufgabe wieder, die dir schwerfiel."},
        {{3102}, {{3102, false}, {3101, true}, {3102, true}},
         "1 Aufgabe, die dir schwerfiel, kam wieder – sie ist jetzt richtig!",
         "Eine Aufgabe, die dir schwerfiel, kam wieder. Sie ist jetzt richtig!"},
        {{3102}, {{3102, true}, {3101, true}, {3102, false}},
         "1 Aufgabe, die dir schwerfiel, kam wieder – übe sie weiter!",
         "Eine Aufgabe, die dir schwerfiel, kam wieder. Übe sie weiter!"},
        {{3102, 3103, 3104, 3109}, {{3102, true}, {3103, false}, {3104, true}},
         "3 Aufgaben, die dir schwerfielen, kamen wieder – 2 davon hast du jetzt richtig!",
         "Drei Aufgaben, die dir schwerfielen, kamen wieder. Zwei davon hast du jetzt richtig!"},
        {{3102, 3103}, {{3102, true}, {3103, false}},
         "2 Aufgaben, die dir schwerfielen, kamen wieder – 1 davon hast du jetzt richtig!",
         "Zwei Aufgaben, die dir schwerfielen, kamen wieder. Eine davon hast du jetzt richtig!"},
        {{3102, 3103}, {{3102, true}, {3103, true}},
         "2 Aufgaben, die dir schwerfielen, kamen wieder – alle hast du jetzt richtig!",
         "Zwei Aufgaben, die dir schwerfielen, kamen wieder. Alle hast du jetzt richtig!"},
        {{3102, 3103}, {{3102, false}, {3103, false}},
         "2 Aufgaben, die dir schwerfielen, kamen wieder – übe sie weiter!",
         "Zwei Aufgaben, die dir schwerfielen, kamen wieder. Übe sie weiter!"},
    };
    for (const auto& c : cases) {
        PracticeGame game;
        game.were_hard = c.hard;
        for (const PlayedTask& task : c.played)
            game.codes.push_back(task.code);
        const PracticeEnd end = practice_end(game, c.played);
        EXPECT_EQ(end.shown, c.shown);
        EXPECT_EQ(end.spoken, c.spoken);
    }
}

// What was answered wrong before now is hard, each variant once; an answer in the future is not.
TEST(PracticeGame, TheHardVariantsAreThoseAnsweredWrongBefore) {
    const std::vector<PracticeAnswer> answers = {
        {3102, 100, false}, {3102, 200, false}, {3103, 100, true}, {3104, 5000, false}};
    const std::vector<int> enabled = {3102, 3103, 3104};
    RandomSource random;
    const PracticeGame game = plan_practice_game(answers, enabled, 30, 1000, random);
    EXPECT_EQ(game.codes.size(), 30u);
    for (const int code : game.codes)
        EXPECT_NE(std::find(enabled.begin(), enabled.end(), code), enabled.end()) << code;
    EXPECT_EQ(game.were_hard, std::vector<int>{3102});
}

} // namespace
} // namespace kubolux
