// The task generator frame: unknown codes, the catalogue's codes and repeatable draws.
#include "tasks/task_generator.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// A program at task 3 of a game of 12, with the presets the game loop makes before a task.
struct GeneratorTest : ::testing::Test {
    GeneratorTest() {
        program.settings.task_count = 12;
        program.game.task_index = 3;
        // A marker value, so that a write to this task's answer shows up as a change.
        program.record.correct_answer[3] = 4242;
        program.record.second_answer[3] = no_second_answer;
        program.random.state = 12345;
    }
    // Must stay declared before program: members are initialised in this order, and the reference
    // is taken from the object scripted owns.
    ScriptedProgram scripted;
    Program& program = *scripted.program;
};

TEST_F(GeneratorTest, UnknownCodesPrintNothingDrawNothingAndLeaveTheRecord) {
    // 1104, 2308 and 3316 lie one past the last variant of their group, 1001 has difficulty 0, and
    // -1101 is a known code with its sign turned.
    for (const int code : {1104, 2308, 0, 3316, -1101, 1001}) {
        SCOPED_TRACE(code);
        generate_task(program, code);
        EXPECT_EQ(scripted.toolkit.transcript("term"), "");
        EXPECT_EQ(program.record.correct_answer[3], 4242);
        EXPECT_EQ(program.record.second_answer[3], no_second_answer);
        EXPECT_EQ(program.random.state, 12345u);
        EXPECT_FALSE(is_known_task_code(code));
    }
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
    // Only neighbours are compared, so equal codes have to stand next to each other, as they do in
    // a sorted list.
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "a code twice";
    for (const int code : codes) {
        const int level = code / 1000;
        const int difficulty = code / 100 % 10;
        // Has to stop the test on failure, because level and difficulty index the count table
        // below.
        ASSERT_TRUE(level >= 1 && level <= level_count && difficulty >= 1 &&
                    difficulty <= difficulty_count)
            << code;
        EXPECT_GE(code % 100, 1) << code;
        EXPECT_LE(code % 100, default_variant_counts[level][difficulty]) << code;
    }
}

TEST(TaskCatalogue, SameStateAndCallsGiveTheSameTasks) {
    // Builds a new program on every call, so two runs share nothing but the state passed in.
    const auto run = [](std::uint32_t state) {
        ScriptedProgram scripted;
        Program& program = *scripted.program;
        program.settings.task_count = 4;
        program.random.state = state;
        std::string questions;
        for (int task = 1; task <= 4; ++task) {
            program.game.task_index = task;
            // Alternates two variants, 3315 on odd tasks and 2102 on even ones, so the draws of
            // one kind of task feed into the next.
            generate_task(program, task % 2 == 0 ? 2102 : 3315);
            questions += std::to_string(program.record.correct_answer[task]) + ";";
        }
        return questions + scripted.toolkit.transcript("term");
    };
    EXPECT_EQ(run(777), run(777));
    // Guards the check above, which a generator that ignored its state would also pass.
    EXPECT_NE(run(777), run(778));
}

TEST(TaskCatalogue, ATaskIndexOutsideTheRecordWritesNothing) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    program.game.task_index = max_tasks + 5;
    generate_task(program, 2102);
    // The question is still printed for an index past the end; only the answer is dropped.
    EXPECT_NE(scripted.toolkit.transcript("term"), "");
    program.game.task_index = -2;
    generate_task(program, 2102);
    // A new record starts with zeros, so any other value would be an answer written to a wrong
    // slot.
    for (const int answer : program.record.correct_answer)
        EXPECT_EQ(answer, 0);
}

} // namespace
} // namespace kubolux
