// Whole games on the scripted toolkit: counting, grading, the end of a game, sounds and rewards.
#include "game/game_loop.h"
#include "game_driver.h"
#include "tasks/task_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// The dark pixels of the grade area: the grade's text.
int grade_ink(const Program& program) {
    const Canvas& grade = program.toolkit.canvas(program.screen.grade_area);
    int ink = 0;
    // The comparison binds before the +=, so a pixel adds 1 or 0. Red plus green tells text from
    // ground: black text gives 0, the yellow ground gives 255 + 255 = 510, and antialiasing aside
    // the limit of 200 lies well between. Blue is left out because yellow has none.
    for (int y = 0; y < grade.height(); ++y)
        for (int x = 0; x < grade.width(); ++x)
            ink += red_of(grade.pixel(x, y)) + green_of(grade.pixel(x, y)) < 200;
    return ink;
}

// The references program and toolkit are bound from s, so s must stay declared before them.
// GoogleTest builds a new fixture for every test, so counters, transcript and sounds do not carry
// over from one test to the next.
struct Game : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    ScriptedToolkit& toolkit = s.toolkit;
    void SetUp() override { set_up_main_screen(program); }

    // The member hides the free function of the same name, so the call needs its namespace;
    // unqualified, it would find this member, which takes no argument, and fail to compile.
    int grade_ink() const { return kubolux::grade_ink(program); }
};

// Task numbers count from 1, as the scripts pass them. A task not in the set is answered right, so
// an empty set gives a perfect game.
Answer wrong_at(int task, std::set<int> wrong) {
    return wrong.count(task) ? Answer::wrong : Answer::right;
}

TEST_F(Game, TooManyWrongAnswersEndTheGameBeforeTheNextTask) {
    script_answers(s, 12, [](int i) { return wrong_at(i, {3, 5, 6, 8, 9, 10}); });
    start_game(s, 2, 1, 12);
    EXPECT_EQ(program.game.wrong_answers, 6);
    EXPECT_EQ(program.game.task_index, 11); // task 11 is not asked
    EXPECT_EQ(count_of(toolkit.transcript(), "LSG ="), 10);
    EXPECT_EQ(count_of(toolkit.transcript(), "SPIEL VORBEI"), 1);
    EXPECT_EQ(count_sounds(toolkit, "sound/OVER/over-"), 1);
    EXPECT_EQ(count_of(toolkit.transcript(), "Lösung war: "), 6);
    EXPECT_TRUE(toolkit.transcript().ends_with("\n\n neu starten? \n  "));
    EXPECT_EQ(count_sounds(toolkit, "GESCHAFFT"), 0);
}

TEST_F(Game, ASingleWrongTaskEndsWithoutGameOverBarsOrGrade) {
    script_answers(s, 1, [](int) { return Answer::wrong; });
    const Canvas& wrong_bar = toolkit.canvas(program.screen.wrong_bar_area);
    const Rgb label_background = wrong_bar.pixel(190, 20);
    start_game(s, 1, 1, 1);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_EQ(count_of(toolkit.transcript(), "SPIEL VORBEI"), 0);
    EXPECT_EQ(wrong_bar.pixel(1, 1), label_background);
    EXPECT_EQ(grade_ink(), 0);
    EXPECT_TRUE(toolkit.transcript().ends_with("\n\n neu starten? \n  "));
    // With the sound on: the start sound and the wrong sound, nothing after the game.
    ASSERT_EQ(toolkit.sounds().size(), 2u);
    EXPECT_NE(toolkit.sounds()[0].path.find("ANFANG"), std::string::npos);
    EXPECT_NE(toolkit.sounds()[1].path.find("WRONG"), std::string::npos);
}

TEST_F(Game, APerfectGameOfTwelveGetsTheBestGradeAndLevelDone) {
    script_answers(s, 12, [](int) { return Answer::right; });
    start_game(s, 3, 1, 12);
    EXPECT_EQ(program.game.right_answers, 12);
    EXPECT_EQ(program.game.task_index, 13);
    EXPECT_GT(grade_ink(), 5);
    EXPECT_EQ(count_of(toolkit.transcript(), "\n\n Note: 1 SUPER! "), 1);
    EXPECT_EQ(count_sounds(toolkit, "sound/GESCHAFFT/geschafft"), 1);
    EXPECT_EQ(count_sounds(toolkit, "sound/CHAMPION/champion-"), 0);
    EXPECT_EQ(count_sounds(toolkit, "sound/RIGHT/right-"), 12);
    // The bars end full: twelve right, none wrong, all tasks done.
    EXPECT_EQ(toolkit.canvas(program.screen.right_bar_area).pixel(195, 12), rgb(100, 255, 100));
    EXPECT_EQ(toolkit.canvas(program.screen.progress_area).pixel(314, 12), rgb(0, 0, 255));
}

TEST_F(Game, APerfectGameOfNineteenIsAChampionsGame) {
    script_answers(s, 19, [](int) { return Answer::right; });
    start_game(s, 1, 2, 19);
    EXPECT_EQ(count_of(toolkit.transcript(), "DU BIST DER CHAMPION!"), 1);
    EXPECT_EQ(program.feedback.video_number, -1);
    EXPECT_EQ(count_sounds(toolkit, "GESCHAFFT"), 0);
}

// The grade box shows this game's grade only: empty from START until the game has one.
TEST_F(Game, TheGradeBoxIsEmptyUntilThisGameHasAGrade) {
    script_answers(s, 6, [](int) { return Answer::right; });
    start_game(s, 1, 1, 6);
    ASSERT_GT(grade_ink(), 0);
    int ink_at_the_first_task = -1;
    toolkit.act([&](ScriptedToolkit&) { ink_at_the_first_task = grade_ink(); });
    script_answers(s, 6, [](int) { return Answer::right; });
    start_game(s, 1, 1, 6);
    EXPECT_EQ(ink_at_the_first_task, 0);
    EXPECT_GT(grade_ink(), 0);
}

// A full bar keeps its label whole: every pixel of the label drawn on the empty bar is still
// told apart from the bar's colour, and no other pixel is, white over the dark bars and black
// over the light ones.
TEST_F(Game, TheBarsKeepTheirLabelsWholeOverThem) {
    struct Bar {
        const char* name;
        int area;
        int width;
        Rgb colour;
        Rgb label;
    };
    const ScreenAreas& screen = program.screen;
    const Bar bars[] = {
        {"progress", screen.progress_area, 315, rgb(0, 0, 255), rgb(255, 255, 255)},
        {"right", screen.right_bar_area, 196, rgb(100, 255, 100), rgb(0, 0, 0)},
    };
    std::vector<Canvas> empty;
    for (const Bar& bar : bars)
        empty.push_back(toolkit.canvas(bar.area));
    script_answers(s, 4, [](int) { return Answer::right; });
    start_game(s, 1, 1, 4);
    for (std::size_t k = 0; k < std::size(bars); ++k) {
        SCOPED_TRACE(bars[k].name);
        const Canvas& full = toolkit.canvas(bars[k].area);
        const Rgb background = empty[k].pixel(bars[k].width - 1, 1);
        int label_pixels = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < bars[k].width; ++x) {
                const bool label = empty[k].pixel(x, y) != background;
                label_pixels += label;
                EXPECT_EQ(full.pixel(x, y) != bars[k].colour, label) << x << "," << y;
                if (empty[k].pixel(x, y) == rgb(0, 0, 0)) {
                    EXPECT_EQ(full.pixel(x, y), bars[k].label) << x << "," << y;
                }
            }
        EXPECT_GT(label_pixels, 50);
    }
}

// Nineteen of twenty right is far above the half that brings level done in a game of twelve, yet a
// game of this length gets no such sound, and the one wrong answer costs it the champion's ending.
TEST_F(Game, TwentyTasksWithOneWrongGetNeitherChampionNorLevelDone) {
    script_answers(s, 20, [](int i) { return wrong_at(i, {4}); });
    start_game(s, 2, 2, 20);
    EXPECT_EQ(program.game.wrong_answers, 1);
    EXPECT_EQ(count_of(toolkit.transcript(), "CHAMPION"), 0);
    EXPECT_EQ(count_sounds(toolkit, "GESCHAFFT"), 0);
    EXPECT_EQ(count_sounds(toolkit, "champion-a1"), 1); // the big game's opening fanfare
}

TEST_F(Game, ASkippedTaskIsNeitherRightNorWrong) {
    // The callback stores the counter as it stands before the current answer is graded. It holds
    // this vector by reference, so the vector has to outlive start_game.
    std::vector<int> right_before;
    script_answers(s, 6, [&](int i) {
        right_before.push_back(program.game.right_answers);
        return i == 2 ? Answer::skip : Answer::right;
    });
    start_game(s, 1, 1, 6);
    EXPECT_EQ(program.game.wrong_answers, 0);
    EXPECT_EQ(program.game.right_answers, 5);
    // The 1 appears twice because the skip of task 2 leaves the counter alone: tasks 2 and 3 both
    // begin with one right answer.
    EXPECT_EQ(right_before, (std::vector<int>{0, 1, 1, 2, 3, 4}));
    EXPECT_EQ(count_of(toolkit.transcript(), "LSG ="), 6);
    EXPECT_EQ(count_sounds(toolkit, "RIGHT"), 5);
    EXPECT_EQ(count_of(toolkit.transcript(), "SUPER"), 0);
    // The right bar stops at five sixths.
    const Canvas& right_bar = toolkit.canvas(program.screen.right_bar_area);
    // 5 * 196 / 6 is 163 in integer arithmetic, so column 162 is the last coloured one and column
    // 163 the first without the colour.
    EXPECT_EQ(right_bar.pixel(5 * 196 / 6 - 1, 12), rgb(100, 255, 100));
    EXPECT_NE(right_bar.pixel(5 * 196 / 6, 12), rgb(100, 255, 100));
}

// No answer is wrong here, so a test for zero wrong answers alone would take this for a perfect
// game. The ending has to look at the right answers.
TEST_F(Game, SkippingEveryTaskIsNoChampionsGame) {
    script_answers(s, 20, [](int) { return Answer::skip; });
    start_game(s, 1, 1, 20);
    EXPECT_EQ(program.game.right_answers, 0);
    EXPECT_EQ(program.game.wrong_answers, 0);
    EXPECT_EQ(program.game.task_index, 21);
    EXPECT_EQ(count_of(toolkit.transcript(), "CHAMPION"), 0);
    EXPECT_EQ(count_of(toolkit.transcript(), "SUPER"), 0);
    EXPECT_EQ(grade_ink(), 0);
    EXPECT_NE(program.feedback.video_number, -1);
}

// The level-done picture and sound follow the right answers: more than half of the tasks right,
// as an error-free share above one half was for a game without skips. A game mostly skipped
// ends quietly.
TEST(LevelDone, FollowsTheRightAnswersNotTheTasksWithoutAWrongOne) {
    struct Case {
        const char* name;
        int tasks;
        std::function<Answer(int)> answer;
        bool level_done;
    };
    const auto first_right = [](int right, Answer rest) {
        return [right, rest](int i) { return i <= right ? Answer::right : rest; };
    };
    const Case cases[] = {
        {"every task skipped", 12, [](int) { return Answer::skip; }, false},
        {"seven right, five skipped", 12, first_right(7, Answer::skip), true},
        {"six right, six skipped", 12, first_right(6, Answer::skip), false},
        {"seven right, five wrong", 12, first_right(7, Answer::wrong), true},
        {"one task, skipped", 1, [](int) { return Answer::skip; }, false},
        {"one task, right", 1, [](int) { return Answer::right; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        script_answers(s, c.tasks, c.answer);
        start_game(s, 2, 1, c.tasks);
        EXPECT_EQ(s.program->game.task_index, c.tasks + 1);
        EXPECT_EQ(count_sounds(s.toolkit, "sound/GESCHAFFT/geschafft"), c.level_done ? 1 : 0);
        EXPECT_TRUE(s.toolkit.transcript().ends_with("\n\n neu starten? \n  "));
    }
}

// Twenty tasks, the first `right` of them answered right and the rest skipped, leave the share
// right / 20 in the grade area: every edge of the grade table and the shares between them. The
// grade is the one recorded; the area shows the same picture for the same grade, another for
// another, and nothing below the lowest band.
TEST(GradeBands, EveryRowOfTheGradeTableAtItsEdges) {
    struct Case {
        const char* name;
        int right;
        const char* grade;
        bool super;
    };
    const Case cases[] = {
        {"below 0.6", 11, "", false}, {"0.6", 12, "3", false},   {"0.65", 13, "3", false},
        {"0.7", 14, "3 +", false},    {"0.75", 15, "3 +", false}, {"0.8", 16, "2", false},
        {"0.85", 17, "2", false},     {"0.9", 18, "2 +", false},  {"0.95", 19, "1", false},
        {"1", 20, "1", true},
    };
    std::map<std::string, std::vector<Rgb>> area_of_grade;
    for (const Case& band : cases) {
        SCOPED_TRACE(band.name);
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        script_answers(s, 20,
                       [&](int i) { return i <= band.right ? Answer::right : Answer::skip; });
        start_game(s, 2, 1, 20);
        EXPECT_EQ(program.game.right_answers, band.right);
        EXPECT_EQ(program.game_result.grade, band.grade);

        const Canvas& area = s.toolkit.canvas(program.screen.grade_area);
        std::vector<Rgb> pixels;
        bool ink = false;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) {
                pixels.push_back(area.pixel(x, y));
                ink = ink || area.pixel(x, y) != area.pixel(0, 0);
            }
        EXPECT_EQ(ink, *band.grade != '\0');
        for (const auto& [grade, seen] : area_of_grade)
            EXPECT_EQ(seen == pixels, grade == band.grade) << "beside the area of " << grade;
        area_of_grade.emplace(band.grade, pixels);
        EXPECT_EQ(count_of(s.toolkit.transcript(), "\n\n Note: 1 SUPER! "), band.super ? 1 : 0);
    }
}

TEST(RunningGrade, TheShareIsRightAnswersOverTheTaskCountAndZeroWithoutTasks) {
    struct Case {
        int task_count;
        int right_answers;
        double share;
    };
    // A task count of zero or below gives 0 whatever the right answers are, so nothing is divided
    // by it. The case 1 of 3 would come out as 0 if the division were done in integers.
    for (const Case& c :
         {Case{0, 5, 0.0}, Case{-3, 2, 0.0}, Case{12, 9, 0.75}, Case{3, 1, 1.0 / 3.0}}) {
        ScriptedProgram s;
        s.program->settings.task_count = c.task_count;
        s.program->game.right_answers = c.right_answers;
        EXPECT_DOUBLE_EQ(share_of_right_answers(*s.program), c.share) << c.task_count;
    }
}

TEST(RunningGrade, ShowsFromSixTasksOn) {
    for (const int tasks : {5, 6}) {
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        script_answers(s, tasks, [](int) { return Answer::right; });
        // With all answers right the share is 1 at the end of both games, so missing ink at five
        // tasks comes from the task count and not from a low share.
        start_game(s, 2, 1, tasks);
        EXPECT_EQ(grade_ink(*s.program) > 0, tasks == 6) << tasks << " tasks";
    }
}

TEST(Avatar, ShowsAfterEveryTaskFromTwelveTasksOn) {
    for (const int tasks : {11, 12}) {
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        const int avatar_area = s.program->screen.avatar_area;
        // The count is taken after the screen is set up, so that showings from the set-up do not
        // enter the difference.
        const int shown_before = s.toolkit.show_count(avatar_area);
        script_answers(s, tasks, [](int) { return Answer::right; });
        start_game(s, 2, 1, tasks);
        EXPECT_EQ(s.toolkit.show_count(avatar_area) - shown_before, tasks == 12 ? 12 : 0)
            << tasks << " tasks";
    }
}

TEST_F(Game, TheThreeBarsShowTheirShareOfTheTasks) {
    // Three right, six wrong: GAME OVER before task 10, the bars as task 9 left them.
    script_answers(s, 9, [](int i) { return i <= 3 ? Answer::right : Answer::wrong; });
    // The wrong answers to tasks 4 to 9 make six, half of the twelve, which stops the game before
    // task 10.
    start_game(s, 2, 1, 12);
    ASSERT_EQ(program.game.task_index, 10);
    struct Bar {
        const char* name;
        int area;
        int width;
        Rgb colour;
    };
    // The widths are whole pixels, rounded down: 3 * 196 / 12 = 49, 6 * 196 / 12 = 98 and 9 * 315
    // / 12 = 236. Progress counts the nine tasks done, not the index, which is already 10.
    const Bar bars[] = {
        {"right", program.screen.right_bar_area, 3 * 196 / 12, rgb(100, 255, 100)},
        {"wrong", program.screen.wrong_bar_area, 6 * 196 / 12, rgb(255, 100, 0)},
        {"progress", program.screen.progress_area, 9 * 315 / 12, rgb(0, 0, 255)},
    };
    for (const Bar& bar : bars) {
        const Canvas& canvas = toolkit.canvas(bar.area);
        // Rows 0 and 23 check that the colour fills the bar from top to bottom. Columns width - 1
        // and width pin its right edge to the pixel.
        for (const int y : {0, 23}) {
            EXPECT_EQ(canvas.pixel(0, y), bar.colour) << bar.name;
            EXPECT_EQ(canvas.pixel(bar.width - 1, y), bar.colour) << bar.name;
            EXPECT_NE(canvas.pixel(bar.width, y), bar.colour) << bar.name;
        }
    }
}

TEST_F(Game, ClosingTheWindowEndsTheGameAtOnce) {
    for (int k = 2; k <= 10; ++k)
        *program.tables.selection_slot(3, 1, k) = 0; // every task asks "a  +  ?  = c"
    // Closing the window is the one scripted action, so it arrives while task 1 waits for its
    // answer. The question is therefore printed once, no solution follows, and the index stays at
    // 1.
    toolkit.act([](ScriptedToolkit& t) { t.close_window(); }, 2);
    start_game(s, 3, 1, 24);
    EXPECT_EQ(count_of(toolkit.transcript("term"), "  +  ?  = "), 1);
    EXPECT_EQ(count_of(toolkit.transcript("term"), "LSG ="), 0);
    EXPECT_EQ(count_of(toolkit.transcript("term"), "neu starten"), 0);
    EXPECT_EQ(program.game.task_index, 1);
}

TEST_F(Game, KeepItUpPlaysInTheStretchBeforeTheEndOfAGoodGame) {
    // A game of twelve hears it before tasks 8 and 9 while more than nine tenths of it is free
    // of errors: one wrong answer among the first seven keeps 11/12, two make it 10/12.
    struct Case {
        int task_count;
        std::set<int> wrong;
        int sounds;
    };
    const Case cases[] = {
        {8, {}, 0},   {9, {}, 1},      {10, {}, 2},  {10, {1}, 0},
        {12, {2}, 2}, {12, {2, 5}, 0}, {20, {3}, 2},
    };
    for (const Case& c : cases) {
        ScriptedProgram fresh;
        set_up_main_screen(*fresh.program);
        script_answers(fresh, c.task_count,
                       [wrong = c.wrong](int i) { return wrong_at(i, wrong); });
        start_game(fresh, 2, 1, c.task_count);
        EXPECT_EQ(count_sounds(fresh.toolkit, "WEIERSO/weiterso-"), c.sounds)
            << c.task_count << " tasks, " << c.wrong.size() << " wrong";
    }
}

TEST_F(Game, WaitRemindersComeAfterAHundredSecondsAndThenAHundredAndTenLater) {
    program.sound.soundwait = 1; // wait series 0: reminders 1, 2, 3
    script_answers(
        s, 1, [](int) { return Answer::right; }, 250);
    // The answer is held back for 250 seconds. Reminders at about 100 and 210 seconds fit into
    // that time; a third, 110 seconds later at 320, does not.
    start_game(s, 1, 1, 1);
    std::vector<std::uint64_t> times;
    std::vector<std::string> paths;
    for (const auto& sound : toolkit.sounds())
        if (sound.path.find("warten") != std::string::npos) {
            times.push_back(sound.at_ms);
            paths.push_back(sound.path);
        }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(paths[0], "sound/warten-1.wav");
    EXPECT_EQ(paths[1], "sound/warten-2.wav");
    // The gap is compared and not the moments themselves, which also include the time the game
    // needs before its first question.
    EXPECT_EQ(times[1] - times[0], 110000u);
}

// With TON off a game makes no sound at all: not on the number boards, not for the pairs of the
// two-number boards, not at GAME OVER, not to keep it up.
TEST(SoundOff, SilencesEverySoundOfTheGame) {
    struct Case {
        const char* name;
        int level;
        int difficulty;
        std::set<int> wrong;
    };
    const Case cases[] = {
        {"numbers, kept up", 2, 1, {1}},
        {"pairs, one wrong", 7, 2, {3}},
        {"too many wrong", 2, 1, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        toggle_sound_switch(program);
        script_board_answers(
            s, 12, [&](int i) { return wrong_at(i, c.wrong); }, 200);
        start_game(s, c.level, c.difficulty, 12);
        EXPECT_GE(program.game.right_answers + program.game.wrong_answers, 6);
        for (const auto& sound : s.toolkit.sounds())
            ADD_FAILURE() << sound.path;
        EXPECT_EQ(count_of(s.toolkit.transcript(), "Lösung war: "),
                  static_cast<int>(c.wrong.size()));
    }
}

// START with every variant of the level and difficulty switched off says so and what to do,
// and after the message's pause ends as every game does: no sound, no picture, no game in the
// record. A game run anyway ends at its first task with the same message.
TEST_F(Game, EveryVariantSwitchedOffStartsNoGame) {
    const std::string message = "\n \n Fehler Auswahl!\n Es wurden keine Aufgaben im Bereich bis 7 "
                                "ausgewählt.\n Bitte in der Aufgabenauswahl mindestens eine "
                                "Aufgabe einschalten.";
    for (int k = 1; k <= 7; ++k)
        *program.tables.selection_slot(1, 3, k) = 0;
    toolkit.clear_transcript();
    const std::size_t sounds_before = toolkit.sounds().size();
    const std::uint64_t before = toolkit.now_ms();
    const int shows_before = toolkit.show_count(program.screen.main_area);
    start_game(s, 1, 3, 20);
    EXPECT_EQ(toolkit.transcript(), message + "\n\n neu starten? \n  ");
    EXPECT_EQ(toolkit.now_ms() - before, 3500u);
    EXPECT_EQ(toolkit.sounds().size(), sounds_before);
    EXPECT_EQ(toolkit.show_count(program.screen.main_area), shows_before); // no picture
    EXPECT_TRUE(program.game_result.started.empty());

    toolkit.clear_transcript();
    const std::uint64_t game_start = toolkit.now_ms();
    run_game(program);
    EXPECT_TRUE(toolkit.transcript().starts_with("\n\n\n\n \n \n  " + message));
    EXPECT_GE(toolkit.now_ms() - game_start, 3500u);
    EXPECT_EQ(count_of(toolkit.transcript(), "LSG"), 0);
}

TEST_F(Game, OnlyTheEnabledVariantIsAsked) {
    for (int k = 1; k <= 10; ++k)
        if (k != 2)
            *program.tables.selection_slot(3, 1, k) = 0;
    script_answers(s, 8, [](int) { return Answer::right; });
    start_game(s, 3, 1, 8);
    // Variant 2 puts the unknown first, unlike variant 1 with its "a  +  ?  = c". Eight matches
    // for eight tasks show that no other variant was drawn.
    EXPECT_EQ(count_of(toolkit.transcript(), "\n\n\n ?  +  "), 8);
    EXPECT_EQ(program.game.right_answers, 8);
}

TEST_F(Game, TheTimeBudgetOfLevelTwelveShrinksAfterItsFirstGame) {
    script_answers(s, 4, [](int) { return Answer::skip; });
    start_game(s, 12, 3, 4);
    EXPECT_EQ(program.settings.time_budget, 240);
    // No second game is played: the start sequence alone lowers the budget, which still stood at
    // 240 after the first game had ended.
    run_start_sequence(program);
    EXPECT_EQ(program.settings.time_budget, 40);
}

// The loop shows the task the generator made: its question in the terminal, its figure in the
// main area, its answers and board in the record, its options around its answer; a code no level
// source knows shows nothing.
TEST_F(Game, ATaskIsShownAsItsValueSays) {
    program.settings.level = 12;
    program.settings.difficulty = 1;
    program.game.task_index = 4;
    RandomSource copy{2024};
    const std::optional<Task> expected = generate_task(copy, 12101);
    ASSERT_TRUE(expected);
    program.random.state = 2024;
    Canvas& area = toolkit.canvas(program.screen.main_area);
    area.clear(rgb(0, 0, 0));
    toolkit.clear_transcript(terminal);
    const std::optional<Task> task = set_up_task(program, 1);
    ASSERT_TRUE(task);
    EXPECT_EQ(toolkit.transcript(terminal), expected->question);
    EXPECT_EQ(program.record.question, expected->question);
    EXPECT_EQ(program.record.correct_answer[4], expected->correct_answer);
    const auto& options = program.options.numbers[4];
    EXPECT_NE(std::find(options.begin() + 1, options.begin() + 7, expected->correct_answer),
              options.begin() + 7);
    // The grid on its white backing, painted over what the area showed.
    const std::optional<PixelBounds> bounds = expected->figure.bounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(area.pixel(bounds->left, bounds->top), rgb(255, 255, 255));
    EXPECT_EQ(area.pixel(250, 150), rgb(0, 0, 0)) << "the grid's corner";
    EXPECT_EQ(area.pixel(bounds->right + 5, bounds->top), rgb(0, 0, 0)) << "beyond the backing";

    toolkit.clear_transcript(terminal);
    const std::uint32_t before = program.random.state;
    EXPECT_FALSE(set_up_task(program, 9));
    EXPECT_EQ(toolkit.transcript(terminal), "");
    EXPECT_EQ(program.random.state, before);
}

} // namespace
} // namespace kubolux
