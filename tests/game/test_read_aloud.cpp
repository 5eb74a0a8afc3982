// Reading aloud in whole games on the scripted toolkit: each new board read with VORLESEN on and
// nothing with it off, after the sound before it; F1 and the terminal repeating the question,
// the framed box read, and the reading stopped when a task ends or the window closes; the
// solution, the end, a game over and a time over said; the time to answer counted from the end
// of the reading.
#include "game/game_loop.h"
#include "game/number_words.h"
#include "game/spoken_text.h"
#include "game_driver.h"
#include "toolkit/text_format.h"
#include "toolkit/wav_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// A point of the terminal, in window coordinates.
constexpr int terminal_x = 300;
constexpr int terminal_y = 120;

constexpr const char* game_end_of_one_right =
    "Das Spiel ist zu Ende. Du hast die Aufgabe richtig gelöst. Willst du neu starten? Dann "
    "klicke auf Start.";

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
    // The feedback sounds at the lengths the game's own have, for every recording a game may
    // draw: the start jingle 1.3 s, the right sound 0.6 s, the wrong one 0.8 s, the one of a
    // game done 1 s.
    void write_feedback_sounds() {
        const auto seconds = [](double length) {
            return testing::wav_bytes(
                {1, 1, 22050, 16, static_cast<std::uint32_t>(22050 * length)});
        };
        for (int k = 0; k <= 10; ++k) {
            s.folder.write(format_text("sound/ANFANG/ANFANG-%d.wav", k), seconds(1.3));
            s.folder.write(format_text("sound/RIGHT/right-%d.wav", k), seconds(0.6));
            s.folder.write(format_text("sound/WRONG/wrong-%d.wav", k), seconds(0.8));
            s.folder.write(format_text("sound/GESCHAFFT/geschafft%d.wav", k), seconds(1));
        }
    }
    // Answers the task on its board `seconds` after its question has been heard.
    void answer_once_heard(Answer how, double seconds, double after = 0.1) {
        toolkit.act(
            [this, how, seconds](ScriptedToolkit& t) {
                if (t.speaking()) {
                    answer_once_heard(how, seconds);
                    return;
                }
                t.act([this, how](ScriptedToolkit& later) { answer_on_board(later, program, how); },
                      seconds);
            },
            after);
    }
    // What speech was heard and when, in the order it was asked for.
    std::vector<ScriptedToolkit::Heard> heard_on(Toolkit::SoundChannel channel) const {
        std::vector<ScriptedToolkit::Heard> found;
        for (const ScriptedToolkit::Heard& heard : toolkit.heard())
            if (heard.channel == channel)
                found.push_back(heard);
        return found;
    }
    int times_spoken(const std::string& text) const {
        const std::vector<std::string> texts = spoken_texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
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
    const std::string solution =
        "Die Lösung war " + number_words(program.record.correct_answer[2]) + ".";
    EXPECT_EQ(spoken_texts(),
              (std::vector<std::string>{asked[0], "", asked[1], "", solution, "", asked[2], "",
                                        "Das Spiel ist zu Ende. Du hast zwei von drei Aufgaben "
                                        "richtig gelöst. Willst du neu starten? Dann klicke auf "
                                        "Start."}));
    const auto& spoken = toolkit.spoken();
    for (const std::size_t k : {0u, 1u, 2u}) {
        SCOPED_TRACE(k);
        // Read as its board is shown, stopped at its answer (for the wrong one before the pause
        // with the solution).
        const std::size_t question = k < 2 ? 2 * k : 6;
        EXPECT_TRUE(board_shown_at.count(spoken[question].at_ms));
        EXPECT_LE(spoken[question].at_ms, answered_at[k]);
        EXPECT_EQ(spoken[question + 1].at_ms, answered_at[k]);
    }
}

TEST_F(ReadAloud, ATwoNumberTaskIsReadOnceForItsTwoPicks) {
    std::vector<std::string> asked;
    std::vector<std::uint64_t> answered_at;
    answer_later(Answer::right, asked, answered_at);
    start_game(s, 7, 2, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(spoken_texts(), (std::vector<std::string>{asked[0], "", game_end_of_one_right}));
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
    EXPECT_EQ(spoken_texts(),
              (std::vector<std::string>{asked[0], asked[0], asked[0], "", game_end_of_one_right}));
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
              (std::vector<std::string>{
                  spoken_task(program), number_words(numbers[2]), number_words(numbers[3]),
                  number_words(numbers[2]), "",
                  "Das Spiel ist zu Ende. Du hast die Aufgabe nicht richtig gelöst. Willst du neu "
                  "starten? Dann klicke auf Start."}));
}

TEST_F(ReadAloud, TheArrowsReadTheFigureOfEachBoxAndTheAskedOneWhereItStands) {
    for (int k = 0; k < 5; ++k)
        toolkit.key(right_key, k == 0 ? 2 : 0.5);
    for (int k = 0; k < 5; ++k)
        toolkit.key(left_key, 0.5);
    toolkit.key(escape_key, 0.5);
    start_game(s, 11, 1, 1);
    const std::vector<std::string> texts = spoken_texts();
    // The question, ten boxes, the stop at Escape, the time over (the level allows 3 s) and the
    // end of the game.
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[12], "Die Zeit ist um.");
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

// With TON and VORLESEN on, no word is said while a feedback sound is heard: the first question
// waits for the start jingle, the next for the right sound, the solution for the wrong sound.
TEST_F(ReadAloud, EveryQuestionIsHeardAfterTheSoundBeforeIt) {
    write_feedback_sounds();
    answer_once_heard(Answer::right, 1);
    answer_once_heard(Answer::wrong, 1);
    answer_once_heard(Answer::right, 1);
    start_game(s, 2, 1, 3);
    EXPECT_EQ(program.game.right_answers, 2);

    const auto feedback = heard_on(Toolkit::SoundChannel::feedback);
    const auto speech = heard_on(Toolkit::SoundChannel::speech);
    ASSERT_EQ(feedback.size(), 5u); // the jingle, right, wrong, right, done
    ASSERT_EQ(speech.size(), 5u);   // three questions, the solution, the end
    for (const auto& said : speech)
        for (const auto& sound : feedback)
            EXPECT_FALSE(sound.from_ms < said.from_ms && said.from_ms < sound.to_ms)
                << said.what << " begins during " << sound.what;
    // The sound before a question plays to its end, and the question begins there.
    EXPECT_FALSE(feedback[0].faded);
    EXPECT_FALSE(feedback[1].faded);
    EXPECT_EQ(feedback[0].what.rfind("sound/ANFANG/", 0), 0u);
    EXPECT_EQ(speech[0].from_ms, feedback[0].to_ms);
    EXPECT_EQ(speech[1].from_ms, feedback[1].to_ms);
    EXPECT_EQ(speech[2].what.rfind("Die Lösung war ", 0), 0u);
    EXPECT_GE(speech[2].from_ms, feedback[2].to_ms);
    EXPECT_GE(speech[4].from_ms, feedback[4].to_ms);
}

// What a child who cannot read must know is said: the solution after a wrong answer, heard to
// its end before the next board; a game over; the end of the game and how to play again.
TEST_F(ReadAloud, TheSolutionAGameOverAndTheEndAreSaid) {
    answer_once_heard(Answer::wrong, 1);
    answer_once_heard(Answer::wrong, 1);
    start_game(s, 1, 1, 4);
    // Each question, stopped at its answer, then its solution, stopped as its task ends.
    const std::vector<std::string> texts = spoken_texts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[2], "Die Lösung war " + number_words(program.record.correct_answer[1]) + ".");
    EXPECT_EQ(texts[6], "Die Lösung war " + number_words(program.record.correct_answer[2]) + ".");
    EXPECT_EQ(texts[8], "Zu viele Fehler!");
    EXPECT_EQ(texts[9], "Das Spiel ist zu Ende. Du hast keine von vier Aufgaben richtig gelöst. "
                        "Willst du neu starten? Dann klicke auf Start.");
    // Nothing of it is cut short: each is heard to its end before the next begins.
    for (const auto& said : heard_on(Toolkit::SoundChannel::speech)) {
        if (said.what != texts[0] && said.what != texts[4]) {
            EXPECT_FALSE(said.faded) << said.what;
        }
    }
}

// Level 1 allows 10 s a task. A child who listens to each question and answers 9 s after it has
// been heard is in time; the time of each task counts from the end of its reading.
TEST_F(ReadAloud, TheTimeToAnswerStartsOnceTheQuestionHasBeenHeard) {
    write_feedback_sounds();
    for (int k = 0; k < 6; ++k)
        answer_once_heard(Answer::right, 9);
    start_game(s, 1, 1, 6);
    EXPECT_EQ(program.game.right_answers, 6);
    EXPECT_EQ(times_spoken(spoken_time_over), 0);
    // Whole seconds of the clock: 8 or 9 for each task.
    EXPECT_GE(program.game_result.seconds, 6 * 8);
    EXPECT_LE(program.game_result.seconds, 6 * 9);
}

// A child who takes 16 s a task of level 1 (10 s each) is over time after the third: it is said
// once, to its end, and the game goes on.
TEST_F(ReadAloud, ATimeOverIsSaidOnce) {
    for (int k = 0; k < 4; ++k)
        answer_once_heard(Answer::right, 16);
    start_game(s, 1, 1, 4);
    EXPECT_EQ(program.game.right_answers, 4);
    EXPECT_EQ(times_spoken(spoken_time_over), 1);
    for (const auto& said : heard_on(Toolkit::SoundChannel::speech)) {
        if (said.what == spoken_time_over) {
            EXPECT_FALSE(said.faded);
        }
    }
    // 16 s a task: over the 40 s after the third task.
    const std::vector<std::string> texts = spoken_texts();
    const auto over = std::find(texts.begin(), texts.end(), spoken_time_over);
    EXPECT_EQ(std::count(texts.begin(), over, ""), 3);
}

} // namespace
} // namespace kubolux
