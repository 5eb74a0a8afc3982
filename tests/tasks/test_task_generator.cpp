// The task generator frame: unknown codes, the task as a value, the catalogue's codes and tables,
// and repeatable draws.
#include "tasks/task_generator.h"

#include "game/game_loop.h"
#include "tasks/level_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kubolux {
namespace {

TEST(TaskGenerator, UnknownCodesGiveNoTaskAndMakeNoDraw) {
    for (const int code : {1104, 2308, 0, 3316, -1101, 1001, 13101}) {
        SCOPED_TRACE(code);
        RandomSource random{12345};
        EXPECT_FALSE(generate_task(random, code));
        EXPECT_EQ(random.state, 12345u);
        EXPECT_FALSE(is_known_task_code(code));
    }
}

// A task is made without a screen: its question, answers, board and figure are the value's.
TEST(TaskGenerator, ATaskIsAValueOfItsQuestionAnswersBoardAndFigure) {
    RandomSource random{4711};
    const std::optional<Task> sum = generate_task(random, 2102);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->code, 2102);
    const std::vector<int> shown = printed_numbers(sum->question);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(sum->correct_answer, shown[0] + shown[1]);
    EXPECT_EQ(sum->second_answer, no_second_answer);
    EXPECT_EQ(sum->board_kind, BoardKind::numbers);
    EXPECT_EQ(sum->option_count, 6);
    EXPECT_FALSE(sum->decimals);
    EXPECT_EQ(sum->solution, SolutionLine::integer);
    EXPECT_TRUE(sum->figure.empty());

    // A counting solid: its figure on its backing; a click task: its figure board, no options.
    const std::optional<Task> cuboid = generate_task(random, 11201);
    ASSERT_TRUE(cuboid);
    ASSERT_FALSE(cuboid->figure.empty());
    EXPECT_EQ(cuboid->figure.strokes().front().kind, Stroke::Kind::fill);
    const std::optional<Task> square = generate_task(random, 11101);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->board_kind, BoardKind::plane_figures);
    EXPECT_EQ(square->input, AnswerInput::figure);
    EXPECT_EQ(square->solution, SolutionLine::none);
    EXPECT_EQ(square->options.builder, OptionBuilder::none);

    // The level's font goes with the task; 12316 has three decimals and its own solution line.
    RandomSource again{4711};
    EXPECT_STREQ(generate_task(again, 1101)->font, "Courier New,points=20,bold");
    const std::optional<Task> punch = generate_task(again, 12316);
    ASSERT_TRUE(punch);
    EXPECT_EQ(punch->decimals, 3);
    EXPECT_EQ(punch->answer_mode, AnswerMode::decimal);
    EXPECT_EQ(punch->solution, SolutionLine::decimal_wide);
}

TEST(TaskCatalogue, KnowsExactlyTheVariantsOfLevelsOneToThree) {
    // Variants per level and difficulty; every code from 1000 to 3999 outside them is unknown.
    constexpr int counts[4][4] = {{}, {0, 3, 4, 7}, {0, 3, 4, 7}, {0, 10, 10, 15}};
    int known = 0;
    for (int code = 1000; code < 4000; ++code) {
        // The digits split into level, difficulty and a two-digit variant: 3215 is level 3,
        // difficulty 2, variant 15, which is unknown because that group ends at 10.
        const int level = code / 1000;
        const int difficulty = code / 100 % 10;
        const int variant = code % 100;
        // The difficulty is tested first because it can reach 9, and counts has only four columns;
        // the short circuit keeps the index in range.
        const bool expected = difficulty >= 1 && difficulty <= 3 && variant >= 1 &&
                              variant <= counts[level][difficulty];
        EXPECT_EQ(is_known_task_code(code), expected) << code;
        known += is_known_task_code(code);
    }
    EXPECT_EQ(known, 35 + 14 + 14);
}

TEST(TaskCatalogue, HoldsEveryVariantTheGameCanChooseAndNoOther) {
    // Every level and difficulty knows exactly the variants the variant count table lets a game
    // choose: 353 codes in all.
    const std::vector<int> codes = known_task_codes();
    EXPECT_EQ(codes.size(), 353u);
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "a code twice";
    for (const int code : codes) {
        const int level = code / 1000;
        const int difficulty = code / 100 % 10;
        ASSERT_TRUE(level >= 1 && level <= level_count && difficulty >= 1 &&
                    difficulty <= difficulty_count)
            << code;
        EXPECT_GE(code % 100, 1) << code;
        EXPECT_LE(code % 100, default_variant_counts()[level][difficulty]) << code;
    }
}

// What the tables start with, per level and difficulty, as the catalogue names it.
TEST(TaskCatalogue, GivesTheVariantCountsTimeLimitsAndSchoolGradesOfEachLevel) {
    // clang-format off
    constexpr int counts[13][3] = {
        {},         {3, 4, 7},  {3, 4, 7},   {10, 10, 15}, {9, 6, 13}, {14, 14, 14}, {11, 8, 11},
        {8, 6, 18}, {5, 8, 6},  {12, 6, 7},  {8, 11, 11},  {12, 27, 6}, {4, 14, 21},
    };
    constexpr int start_limits[13][3] = {
        {},           {10, 10, 10}, {15, 10, 15}, {15, 15, 25}, {10, 10, 15}, {10, 15, 15},
        {10, 10, 15}, {10, 25, 30}, {10, 15, 10}, {10, 10, 10}, {10, 10, 10}, {3, 10, 20},
        {20, 40, 60},
    };
    constexpr int grades[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    // clang-format on
    const LevelDifficultyTable variant_counts = default_variant_counts();
    Tables tables;
    reset_variant_tables(tables);
    reset_time_limits(tables);
    for (int level = 1; level <= level_count; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(school_grade_of_level(level), grades[level]);
        for (int difficulty = 1; difficulty <= difficulty_count; ++difficulty) {
            SCOPED_TRACE(difficulty);
            EXPECT_EQ(variant_counts[level][difficulty], counts[level][difficulty - 1]);
            EXPECT_EQ(tables.variant_count(level, difficulty), counts[level][difficulty - 1]);
            EXPECT_EQ(tables.time_limit(level, difficulty), start_limits[level][difficulty - 1]);
            // Before each task the game stores the start limit, 10 seconds at levels 11 and 12.
            EXPECT_EQ(stored_time_limit(level, difficulty),
                      level >= 11 ? 10 : start_limits[level][difficulty - 1]);
            // Every counted variant is on, no slot beyond.
            for (int k = 1; k <= selection_slots; ++k)
                EXPECT_EQ(*tables.selection_slot(level, difficulty, k),
                          k <= counts[level][difficulty - 1] ? k : 0);
        }
    }
    for (const int outside : {0, 13, -1})
        EXPECT_EQ(school_grade_of_level(outside), 0) << outside;
    EXPECT_EQ(stored_time_limit(3, 0), 0);
    EXPECT_EQ(stored_time_limit(13, 1), 0);
}

TEST(TaskCatalogue, SameStateAndCallsGiveTheSameTasks) {
    const auto run = [](std::uint32_t state) {
        RandomSource random{state};
        std::string questions;
        for (int task = 1; task <= 4; ++task) {
            const std::optional<Task> made = generate_task(random, task % 2 == 0 ? 2102 : 3315);
            questions += std::to_string(made->correct_answer) + ";" + made->question;
        }
        return questions;
    };
    EXPECT_EQ(run(777), run(777));
    EXPECT_NE(run(777), run(778));
}

TEST(TaskCatalogue, ATaskIndexOutsideTheRecordTakesNoAnswer) {
    RandomSource random{5};
    const std::optional<Task> task = generate_task(random, 2102);
    ASSERT_TRUE(task);
    TaskRecord record;
    for (const int index : {max_tasks + 5, 0, -2})
        take_task(record, index, *task);
    for (const int answer : record.correct_answer)
        EXPECT_EQ(answer, 0);
    EXPECT_EQ(record.question, task->question);
}

} // namespace
} // namespace kubolux
