// The game's rules as tables of cases: which games show what, when a game is over, who hears the
// keep-it-up sound, and how a game ends.
#include "state/rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubolux {
namespace {

TEST(Rules, WhatTheStatusPanelShowsFollowsTheGamesLength) {
    struct Case {
        int task_count;
        bool grade;
        bool avatar;
        bool bars;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, false, false, true},
        {5, false, false, true},  {6, true, false, true},   {11, true, false, true},
        {12, true, true, true},   {24, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task_count);
        EXPECT_EQ(shows_running_grade(c.task_count), c.grade);
        EXPECT_EQ(shows_avatar(c.task_count), c.avatar);
        EXPECT_EQ(shows_bars(c.task_count), c.bars);
    }
}

// The check before a task: over at half of the tasks wrong, not one wrong answer earlier.
TEST(Rules, AGameIsOverOnceHalfOfItsTasksAreWrong) {
    struct Case {
        int task_count;
        int wrong_answers;
        bool over;
    };
    const Case cases[] =
        {
            {12, 6, true},   {12, 5, false}, {13, 6, false}, {13, 7, true},
            {3, 1, false},   {3, 2, true},   {1, 0, false},  {1, 1, true},
            {24, 11, false}, {24, 12, true}, {0, 0, true}, // a game without tasks has nothing free
                                                           // of errors
        };
    for (const Case& c : cases)
        EXPECT_EQ(is_game_over(error_free_ratio(c.task_count, c.wrong_answers)), c.over)
            << c.task_count << " tasks, " << c.wrong_answers << " wrong";
}

// Before which tasks a game without a wrong answer hears the keep-it-up sound, by its length.
TEST(Rules, KeepItUpPlaysInTheStretchBeforeTheEndOfGamesOfNineOrMore) {
    struct Case {
        int task_count;
        std::vector<int> tasks;
    };
    const Case cases[] = {
        {1, {}},      {8, {}},        {9, {6}},       {10, {6, 7}},
        {12, {8, 9}}, {19, {15, 16}}, {20, {16, 17}}, {24, {20, 21}},
    };
    for (const Case& c : cases) {
        std::vector<int> heard;
        for (int i = 1; i <= c.task_count; ++i)
            if (plays_keep_it_up(1.0, i, c.task_count))
                heard.push_back(i);
        EXPECT_EQ(heard, c.tasks) << c.task_count << " tasks";
    }
}

// More than nine tenths free of errors: nine tenths itself is not enough.
TEST(Rules, KeepItUpNeedsMoreThanNineTenthsFreeOfErrors) {
    struct Case {
        int task_count;
        int wrong_answers;
        int task_index;
        bool plays;
    };
    const Case cases[] = {
        {20, 1, 16, true}, {20, 2, 16, false}, {12, 1, 8, true},
        {12, 2, 8, false}, {10, 1, 6, false},  {10, 0, 6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plays_keep_it_up(error_free_ratio(c.task_count, c.wrong_answers), c.task_index,
                                   c.task_count),
                  c.plays)
            << c.task_count << " tasks, " << c.wrong_answers << " wrong, task " << c.task_index;
}

TEST(Rules, TheEndOfAGameIsAChampionsGameLevelDoneOrNeither) {
    struct Case {
        const char* name;
        int task_count;
        int right_answers;
        int wrong_answers;
        int task_index; // where the game stopped
        bool champion;
        bool level_done;
    };
    const Case cases[] = {
        {"19 of 19 right", 19, 19, 0, 20, true, false},
        {"24 of 24 right", 24, 24, 0, 25, true, false},
        {"18 of 18 right", 18, 18, 0, 19, false, true},
        {"20 tasks, one wrong", 20, 19, 1, 21, false, false},
        {"20 tasks, one skipped", 20, 19, 0, 21, false, false},
        {"12 tasks, 7 right", 12, 7, 5, 13, false, true},
        {"12 tasks, 6 right", 12, 6, 5, 13, false, false},
        {"12 tasks, game over before task 11", 12, 4, 6, 11, false, false},
        {"1 task right", 1, 1, 0, 2, false, true},
        {"1 task wrong", 1, 0, 1, 2, false, false},
        {"no tasks", 0, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_champions_game(c.task_count, c.right_answers, c.wrong_answers, c.task_index),
                  c.champion);
        EXPECT_EQ(
            is_level_done(share_of_right_answers(c.task_count, c.right_answers), c.task_index),
            c.level_done);
    }
}

// What the record keeps after each task as the game's ending so far.
TEST(Rules, AfterATaskAGameIsFinishedOverOrCutShort) {
    struct Case {
        int task_count;
        int task_index;
        int wrong_answers;
        GameEnding ending;
    };
    const Case cases[] = {
        {12, 12, 0, GameEnding::finished},  {12, 12, 6, GameEnding::finished},
        {12, 10, 6, GameEnding::game_over}, {12, 10, 5, GameEnding::cut_short},
        {1, 1, 1, GameEnding::finished},    {2, 1, 1, GameEnding::game_over},
        {3, 1, 1, GameEnding::cut_short},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ending_after_task(c.task_count, c.task_index, c.wrong_answers), c.ending)
            << c.task_count << " tasks, after task " << c.task_index << ", " << c.wrong_answers
            << " wrong";
}

TEST(Rules, OnlyGamesOfTwentyTasksOrMoreOpenWithTheFanfare) {
    EXPECT_FALSE(opens_with_fanfare(19));
    EXPECT_TRUE(opens_with_fanfare(20));
    EXPECT_TRUE(opens_with_fanfare(24));
}

} // namespace
} // namespace kubolux
