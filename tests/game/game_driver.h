// Plays whole games on the scripted toolkit: answers each task right or wrong from the options
// the board shows, as a child would click them, and checks on the way that no board shows a
// number twice.
#pragma once

#include "game/answer_board.h"
#include "game/answer_input.h"
#include "test_support.h"
#include "toolkit/text_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace kubolux::testing {

// How the child answers a task: by clicking the right box, a wrong one, or pressing Escape.
enum class Answer { right, wrong, skip };

// Whether the current task shows its options on the decimal board.
inline bool shows_decimal_board(const Program& program) {
    return program.record.board_kind == BoardKind::numbers &&
           has_decimal_options(program.record.answer_mode);
}

// The decimal box that reads as the answer (right) or another one (wrong), as a child reads the
// board; 5 when no box fits (a click beside the last box).
inline int decimal_box_for(const Program& program, int task, Answer how) {
    const auto i = static_cast<std::size_t>(task);
    const int decimals = program.record.decimals;
    const auto answer_text = decimal_box_text(decimals, program.record.decimal_answer[i]);
    for (int j = 0; j < program.record.option_count; ++j) {
        const auto box_text = decimal_box_text(
            decimals, program.options.decimals[i][static_cast<std::size_t>(j + 1)]);
        if ((box_text == answer_text) == (how == Answer::right))
            return j;
    }
    return 5;
}

// What two boxes of one row of the current board both show, "" when every box of each row reads
// differently: a child who sees a number twice cannot tell which of the two counts. Figure boxes
// show no text and are told apart by their figures.
inline std::string text_shown_twice(const Program& program) {
    std::set<std::pair<int, std::string>> seen;
    for (const BoardBox& box : board_boxes(program))
        if (!box.text.empty() && !seen.insert({box.row, box.text}).second)
            return box.text;
    return "";
}

// The check of every board a scripted child answers.
inline void expect_boxes_read_differently(const Program& program) {
    EXPECT_EQ(text_shown_twice(program), "")
        << "a box shown twice on the board of task " << program.game.task_index;
}

// Scripts one answer for each of count tasks, given `after` seconds after the previous one.
inline void script_answers(ScriptedProgram& s, int count, std::function<Answer(int task)> answer,
                           double after = 2) {
    Program& program = *s.program;
    for (int k = 0; k < count; ++k) {
        s.toolkit.act(
            [&program, answer](ScriptedToolkit& toolkit) {
                expect_boxes_read_differently(program);
                const int i = program.game.task_index;
                const Answer how = answer(i);
                if (how == Answer::skip) {
                    toolkit.key(escape_key);
                    return;
                }
                if (shows_decimal_board(program)) {
                    const int box = decimal_box_for(program, i, how);
                    toolkit.click(main_x(wide_box_pitch * box + 75), main_y(25));
                    return;
                }
                const int correct = program.record.correct_answer[i];
                int box = -1;
                for (int j = 0; j < program.record.option_count; ++j) {
                    const bool holds = program.options.numbers[i][j + 1] == correct;
                    if (holds == (how == Answer::right)) {
                        box = j;
                        break;
                    }
                }
                if (box < 0)
                    box = 5; // no wrong box on the board: a click beside the last box
                toolkit.click(main_x(120 * box + 60), main_y(25));
            },
            after);
    }
}

// The click on box j of the top row (row 1) or the bottom row (row 2) of a narrow board.
inline void click_box(ScriptedToolkit& toolkit, int box, int row = 1) {
    toolkit.click(main_x(narrow_box_pitch * box + 60), main_y(row == 1 ? 25 : 90));
}

// The first box of a list of options whose value holds (or fails) the test, or -1.
inline int box_where(const std::array<int, option_slots + 1>& list, int count,
                     const std::function<bool(int)>& test, bool holds = true) {
    for (int j = 0; j < count; ++j)
        if (test(list[static_cast<std::size_t>(j + 1)]) == holds)
            return j;
    return -1;
}

// Answers one task on whatever narrow board it shows: a number board, a sign board
// (comparison or operator: the box of the sign) or the two rows of a two-number task, which
// take two clicks, the top row's first. A wrong pair keeps the right top number.
inline void answer_on_board(ScriptedToolkit& toolkit, const Program& program, Answer how) {
    const int i = program.game.task_index;
    const TaskRecord& record = program.record;
    const bool two_rows =
        record.board_kind == BoardKind::numbers && record.answer_mode == AnswerMode::two_numbers;
    if (how == Answer::skip) {
        toolkit.key(escape_key); // skips a pair as well
        return;
    }
    const bool right = how == Answer::right;
    const int correct = record.correct_answer[i];
    if (record.board_kind != BoardKind::numbers) {
        const int box = correct - 1;
        click_box(toolkit, right ? box : (box == 0 ? 1 : 0));
        return;
    }
    const int count = record.option_count;
    const auto& top = program.options.numbers[i];
    if (!two_rows) {
        const int box = box_where(
            top, count, [&](int v) { return v == correct; }, right);
        click_box(toolkit, box < 0 ? 5 : box);
        return;
    }
    const int second = record.second_answer[i];
    const int top_box = box_where(top, count, [&](int v) { return v == correct; });
    const auto fits = [&](int y) {
        return right ? y == second
                     : two_numbers_give_target(correct, y, record.operation_sign,
                                               record.target_result[i]);
    };
    const int bottom_box = box_where(program.options.second_numbers[i], count, fits, right);
    click_box(toolkit, top_box < 0 ? 5 : top_box, 1);
    click_box(toolkit, bottom_box < 0 ? 5 : bottom_box, 2);
}

// Scripts one answer for each of count tasks on the board each task shows, given `after`
// seconds after the previous one.
inline void script_board_answers(ScriptedProgram& s, int count,
                                 std::function<Answer(int task)> answer, double after = 2) {
    Program& program = *s.program;
    for (int k = 0; k < count; ++k)
        s.toolkit.act(
            [&program, answer](ScriptedToolkit& toolkit) {
                expect_boxes_read_differently(program);
                answer_on_board(toolkit, program, answer(program.game.task_index));
            },
            after);
}

// START with the controls set, playing the game the script answers.
inline void start_game(ScriptedProgram& s, int level, int difficulty, int tasks) {
    s.toolkit.set_updown_value("udStufe", level);
    s.toolkit.set_updown_value("udSchwierigkeit", difficulty);
    s.toolkit.set_updown_value("udAnzahlAufgaben", tasks);
    run_start_sequence(*s.program);
}

// The last solution line of a transcript (" \n LSG = 150 ") shows the answer with the task's
// own decimals: its number, and no more or fewer decimals after the comma.
inline void expect_last_solution_with_decimals(const std::string& transcript, double answer,
                                               int decimals) {
    const std::size_t line = transcript.rfind(" \n LSG = ") + 9;
    const std::string solution = transcript.substr(line, transcript.find(' ', line) - line);
    EXPECT_EQ(number_in_text(solution), answer) << solution;
    const std::size_t comma = solution.find(',');
    EXPECT_EQ(comma == std::string::npos ? 0 : solution.size() - comma - 1,
              static_cast<std::size_t>(decimals))
        << solution;
}

inline int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

inline int count_sounds(const ScriptedToolkit& toolkit, const std::string& part) {
    int count = 0;
    for (const auto& sound : toolkit.sounds())
        count += sound.path.find(part) != std::string::npos;
    return count;
}

} // namespace kubolux::testing
