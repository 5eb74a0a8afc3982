// Level 10 in the game: its boards of whole numbers, the digit options of the place question,
// and whole games answered on the decimal board.
#include "game/game_loop.h"
#include "game_driver.h"
#include "state/program.h"
#include "tasks/task_generator.h"
#include "toolkit/text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace kubolux {
namespace {

using namespace kubolux::testing;

constexpr int level = 10;
constexpr int variants_by_difficulty[] = {8, 11, 11};

// Clicks, for each of count tasks, the decimal box that holds the task's decimal answer.
void script_right_decimal_answers(ScriptedProgram& s, int count) {
    Program& program = *s.program;
    for (int k = 0; k < count; ++k) {
        s.toolkit.act(
            [&program](ScriptedToolkit& toolkit) {
                const int i = program.game.task_index;
                int box = 0;
                for (int j = 0; j < program.record.option_count; ++j)
                    if (program.options.decimals[i][j + 1] == program.record.decimal_answer[i])
                        box = j;
                toolkit.click(main_x(wide_box_pitch * box + 65), main_y(25));
            },
            2);
    }
}

struct LevelTenGame : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    ScriptedToolkit& toolkit = s.toolkit;
    void SetUp() override { set_up_main_screen(program); }

    // Task 1 of a game of the difficulty, prepared up to the drawn board from a random state.
    void prepare(int difficulty, int variant, std::uint32_t state) {
        program.settings.level = level;
        program.settings.difficulty = difficulty;
        program.settings.task_count = 12;
        program.game.task_index = 1;
        preset_task_record(program);
        program.random.state = state;
        prepare_task(program, variant);
    }
    std::vector<double> options() const {
        const auto& slots = program.options.decimals[1];
        return {slots.begin() + 1, slots.begin() + 1 + program.record.option_count};
    }
};

// The written differences of 10208 and 10209 may go below zero: then every box is negative, so
// that the answer does not stand out as the one box with a minus; otherwise none is.
TEST_F(LevelTenGame, EveryBoxHasTheSignOfTheAnswer) {
    std::mt19937 states(10208);
    for (const int variant : {8, 9}) {
        SCOPED_TRACE(variant);
        int negative = 0;
        for (int round = 0; round < 3000; ++round) {
            prepare(2, variant, states());
            const bool below_zero = program.record.decimal_answer[1] < 0;
            negative += below_zero;
            for (const double option : options())
                ASSERT_EQ(option < 0, below_zero) << ::testing::PrintToString(options());
        }
        EXPECT_GT(negative, 0);
    }
}

TEST_F(LevelTenGame, NoTwoBoxesOfATaskPrintAlike) {
    std::mt19937 states(1010);
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (int variant = 1; variant <= variants_by_difficulty[difficulty - 1]; ++variant) {
            SCOPED_TRACE(task_code(level, difficulty, variant));
            for (int round = 0; round < 500; ++round) {
                prepare(difficulty, variant, states());
                ASSERT_EQ(program.record.answer_mode, AnswerMode::level_ten_decimal);
                ASSERT_EQ(program.record.decimals, 0);
                const std::vector<double> boxes = options();
                std::set<std::string> shown;
                for (const double option : boxes)
                    shown.insert(format_text("%.0f", option));
                EXPECT_EQ(shown.size(), boxes.size()) << ::testing::PrintToString(boxes);
                EXPECT_EQ(std::count(boxes.begin(), boxes.end(), program.record.decimal_answer[1]),
                          1);
            }
        }
    }
}

// The place question draws its option offset as every row with options does, but its digit
// options do not use it: single digits on alternating sides of the answer.
TEST_F(LevelTenGame, TheDigitAtAPlaceHasDigitOptionsAfterOneOffsetDraw) {
    // Place E, five digits of any value, then the answer 4; then the offset -6.
    constexpr int any = -1;
    constexpr int wanted[][2] = {{6, 5},    {10, any}, {10, any}, {10, any},
                                 {10, any}, {10, any}, {10, 4},   {12, 0}};
    const std::uint32_t state = [&] {
        for (std::uint32_t candidate = 0;; ++candidate) {
            RandomSource source{candidate};
            bool fits = true;
            for (const auto& draw : wanted) {
                const int value = source.r(draw[0]);
                fits = fits && (draw[1] == any || value == draw[1]);
            }
            if (fits)
                return candidate;
        }
    }();
    prepare(1, 4, state);
    const std::string question = toolkit.transcript("term");
    EXPECT_TRUE(question.starts_with("\n\n\n  Welche Ziffer hat die E-Stelle: ")) << question;
    EXPECT_TRUE(question.ends_with("4 ??")) << question;
    EXPECT_EQ(program.record.decimal_answer[1], 4);
    EXPECT_EQ(program.game.option_offset, -6);
    std::vector<double> shown = options();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<double>{0, 2, 4, 5, 7, 9}));
    // Seven draws of the question, one offset, no raise (all distinct), twelve of the shuffle.
    RandomSource after{state};
    for (int draw = 0; draw < 7 + 1 + 12; ++draw)
        after.draw();
    EXPECT_EQ(program.random.state, after.state);
}

TEST_F(LevelTenGame, AWholeGameOfEachDifficultyAnsweredRight) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        ScriptedProgram game;
        set_up_main_screen(*game.program);
        script_right_decimal_answers(game, 12);
        start_game(game, level, difficulty, 12);
        const std::string transcript = game.toolkit.transcript();
        EXPECT_EQ(game.program->game.right_answers, 12);
        EXPECT_EQ(game.program->game.wrong_answers, 0);
        EXPECT_EQ(count_of(transcript, "Lösung war"), 0);
        EXPECT_EQ(count_of(transcript, " \n LSG = "), 12);
        // The solution line of the last task, with the task's own decimals.
        testing::expect_last_solution_with_decimals(
            transcript, game.program->record.decimal_answer[12], game.program->record.decimals);
        EXPECT_TRUE(transcript.ends_with("\n\n neu starten? \n  "));
    }
}

} // namespace
} // namespace kubolux
