// Reading aloud in whole games on the scripted toolkit: each new board read with VORLESEN on and
// nothing with it off, F1 and the terminal repeating the question, the framed box read, and the
// reading stopped when a task ends or the window closes.
#include "game/game_loop.h"
#include "game/number_words.h"
#include "game/spoken_text.h"
#include "game_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// A point of the terminal, in window coordinates.
constexpr int terminal_x = 300;
constexpr int terminal_y = 120;

struct ReadAloud : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    ScriptedToolkit& toolkit = s.toolkit;
    void SetUp() override {
        set_up_main_screen(program);
        program.settings.read_aloud = true;
    }

    std::vector<std::string> spoken_texts() const {
        std::vector<std::string> texts;
        for (const ScriptedToolkit::Spoken& spoken : toolkit.spoken())
            texts.push_back(spoken.text);
        return texts;
    }
    // Answers the task on its board `after` seconds on, noting what its question reads and
    // when the answer came.
    void answer_later(Answer how, std::vector<std::string>& asked,
                      std::vector<std::uint64_t>& answered_at, double after = 2) {
        toolkit.act(
            [&, how](ScriptedToolkit& t) {
                asked.push_back(spoken_task(program));
                answered_at.push_back(t.now_ms());
                answer_on_board(t, program, how);
            },
            after);
    }
};

TEST_F(ReadAloud, EachNewBoardIsReadAndTheReadingStopsWhenItsTaskIsAnswered) {
    std::vector<std::string> asked;
    std::vector<std::uint64_t> answered_at;
    answer_later(Answer::right, asked, answered_at);
    answer_later(Answer::wrong, asked, answered_at);
    answer_later(Answer::right, asked, answered_at);
    std::set<std::uint64_t> board_shown_at;
    toolkit.watch_shows([&](int area) {
        if (area == program.screen.main_area)
            board_shown_at.insert(toolkit.now_ms());
    });
    // TON switches the sounds only: the reading goes on without them.
    toggle_sound_switch(program);
    start_game(s, 2, 1, 3);

    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(spoken_texts(), (std::vector<std::string>{asked[0], "", asked[1], "", asked[2], ""}));
    const auto& spoken = toolkit.spoken();
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Read as its board is shown, stopped at its answer (for the wrong one before the pause
        // with the solution).
        EXPECT_TRUE(board_shown_at.count(spoken[2 * k].at_ms));
        EXPECT_LE(spoken[2 * k].at_ms, answered_at[k]);
        EXPECT_EQ(spoken[2 * k + 1].at_ms, answered_at[k]);
    }
}

TEST_F(ReadAloud, ATwoNumberTaskIsReadOnceForItsTwoPicks) {
    std::vector<std::string> asked;
    std::vector<std::uint64_t> answered_at;
    answer_later(Answer::right, asked, answered_at);
    start_game(s, 7, 2, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(spoken_texts(), (std::vector<std::string>{asked[0], ""}));
    EXPECT_EQ(program.game.right_answers, 1);
}

TEST_F(ReadAloud, F1AndAClickOnTheTerminalReadTheQuestionAgain) {
    std::vector<std::string> asked;
    std::vector<std::uint64_t> answered_at;
    // The start picture holds the screen for the first second.
    toolkit.key(f1_key, 2).click(terminal_x, terminal_y, 1);
    answer_later(Answer::right, asked, answered_at, 1);
    start_game(s, 3, 1, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(spoken_texts(), (std::vector<std::string>{asked[0], asked[0], asked[0], ""}));
    const auto& spoken = toolkit.spoken();
    EXPECT_EQ(spoken[1].at_ms, 2000u);
    EXPECT_EQ(spoken[2].at_ms, 3000u);
    // The click on the terminal answered nothing: the task waited for the click on its box.
    EXPECT_EQ(program.game.right_answers, 1);
}

TEST_F(ReadAloud, OffNothingIsReadNotEvenOnF1OrAMoveOfTheFrame) {
    program.settings.read_aloud = false;
    std::vector<std::string> asked;
    std::vector<std::uint64_t> answered_at;
    toolkit.key(f1_key, 2).click(terminal_x, terminal_y, 1).key(right_key, 1);
    answer_later(Answer::right, asked, answered_at, 1);
    answer_later(Answer::wrong, asked, answered_at);
    start_game(s, 1, 2, 2);
    EXPECT_EQ(answered_at.size(), 2u);
    EXPECT_TRUE(toolkit.spoken().empty());
}

TEST_F(ReadAloud, TheArrowsReadTheValueOfTheBoxTheyFrame) {
    toolkit.key(right_key, 2).key(right_key, 1).key(left_key, 1).key(escape_key, 1);
    start_game(s, 1, 1, 1);
    const auto& numbers = program.options.numbers[1];
    EXPECT_EQ(spoken_texts(),
              (std::vector<std::string>{spoken_task(program), number_words(numbers[2]),
                                        number_words(numbers[3]), number_words(numbers[2]), ""}));
}

TEST_F(ReadAloud, TheArrowsReadTheFigureOfEachBoxAndTheAskedOneWhereItStands) {
    for (int k = 0; k < 5; ++k)
        toolkit.key(right_key, k == 0 ? 2 : 0.5);
    for (int k = 0; k < 5; ++k)
        toolkit.key(left_key, 0.5);
    toolkit.key(escape_key, 0.5);
    start_game(s, 11, 1, 1);
    const std::vector<std::string> texts = spoken_texts();
    ASSERT_EQ(texts.size(), 12u);
    // Boxes 1..5 on the way right, 4..0 on the way back.
    std::map<int, std::string> figure_in_box;
    for (int k = 1; k <= 10; ++k)
        figure_in_box[k <= 5 ? k : 10 - k] = texts[static_cast<std::size_t>(k)];
    std::set<std::string> figures;
    for (const auto& [box, figure] : figure_in_box)
        figures.insert(figure);
    EXPECT_EQ(figures.size(), 6u);
    const int asked_box = program.record.correct_answer[1] - 1;
    EXPECT_NE(texts[0].find(figure_in_box[asked_box]), std::string::npos)
        << texts[0] << " / " << figure_in_box[asked_box];
}

TEST_F(ReadAloud, ClosingTheWindowStopsTheReadingAtOnce) {
    toolkit.close_window(3);
    start_game(s, 3, 3, 12);
    ASSERT_EQ(toolkit.spoken().size(), 2u);
    EXPECT_FALSE(toolkit.spoken()[0].text.empty());
    EXPECT_EQ(toolkit.spoken()[1].text, "");
    EXPECT_EQ(toolkit.spoken()[1].at_ms, toolkit.closed_at_ms());
}

} // namespace
} // namespace kubolux
