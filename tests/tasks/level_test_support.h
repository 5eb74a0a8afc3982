// What the level tests share: draws wanted from the random source, the numbers a question
// prints, and a program at task 1 that takes each task as the game loop does.
#pragma once

#include "game/answer_input.h"
#include "game/game_driver.h"
#include "game/game_loop.h"
#include "tasks/task_generator.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace kubolux {

using testing::ScriptedProgram;

// One wanted draw: r(n) gives value.
struct Draw {
    int n;
    int value;
};

// The first random state from which the draws come out as wanted.
inline std::uint32_t state_giving(const std::vector<Draw>& draws) {
    for (std::uint32_t state = 0; state < 50'000'000u; ++state) {
        RandomSource source{state};
        bool fits = true;
        for (const Draw& draw : draws)
            fits = fits && source.r(draw.n) == draw.value;
        if (fits)
            return state;
    }
    ADD_FAILURE() << "no state gives the draws";
    return 0;
}

// The state after `count` draws from `state`.
inline std::uint32_t state_after(std::uint32_t state, int count) {
    RandomSource source{state};
    for (int i = 0; i < count; ++i)
        source.draw();
    return source.state;
}

// The integers of a question, in order; a minus sign counts only right before a digit.
inline std::vector<int> printed_numbers(const std::string& text) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        const bool negative = text[i] == '-' && i + 1 < text.size() &&
                              std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!negative && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i + (negative ? 1 : 0);
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        numbers.push_back(std::stoi(text.substr(i, end - i)));
        i = end;
    }
    return numbers;
}

// What a question shows, for the relation of a variant.
struct Shown {
    std::vector<int> n; // the printed integers, in order
    int answer;
    std::string text;
};

struct Relation {
    int code;
    int draws; // draws per call; 0 when the variant repeats draws
    bool (*fits)(const Shown&);
};

// A worked draw of the catalogue: the draws wanted, the question and the answer(s) they give.
struct WorkedDraw {
    const char* name;
    int code;
    std::vector<Draw> draws;
    const char* question; // nullptr: not compared
    int answer;
    int second = no_second_answer; // and the target, for a two-number task
    int target = 0;
};

// A program at task 1 of a game of 12, the main area ready. run() makes a task and takes it into
// the record; a fixture that prepares its tasks with the game loop reads the terminal.
struct LevelTest : ::testing::Test {
    LevelTest() {
        set_up_main_screen(program);
        program.settings.task_count = 12;
        program.game.task_index = 1;
        scripted.toolkit.clear_transcript("term");
    }
    void run(int code, std::uint32_t state) {
        program.record.correct_answer[1] = -777;
        program.random.state = state;
        task = generate_task(program.random, code);
        if (task)
            take_task(program.record, 1, *task);
    }
    // The question of the task run last; after the game loop prepared a task, the terminal.
    std::string question() const {
        return task ? task->question : scripted.toolkit.transcript("term");
    }
    // The figure of the task run last, painted on a white canvas of the main area's size with
    // the labels in their font.
    Canvas painted_figure() {
        const Canvas& area = scripted.toolkit.canvas(program.screen.main_area);
        Canvas canvas(area.width(), area.height(), rgb(255, 255, 255));
        EXPECT_TRUE(program.toolkit.select_font(label_font_description));
        paint_lines(canvas, task ? task->figure : LineList{}, &program.toolkit.font());
        return canvas;
    }

    // Runs each worked draw: the exact question, the answer, and for a pair the second number
    // and the target (a one-number task leaves the second answer at no_second_answer).
    void check_worked_draws(std::span<const WorkedDraw> cases) {
        for (const WorkedDraw& c : cases) {
            SCOPED_TRACE(c.name);
            run(c.code, state_giving(c.draws));
            if (c.question != nullptr) {
                EXPECT_EQ(question(), c.question);
            }
            EXPECT_EQ(answer(), c.answer);
            EXPECT_EQ(program.record.second_answer[1], c.second);
            if (c.second != no_second_answer) {
                EXPECT_EQ(program.record.target_result[1], c.target);
            }
        }
    }

    // Runs each relation's code from 300 seeded states: the code is known, its answer fits its
    // printed numbers and it took its draws; `also` adds the checks of a level of its own.
    template <typename Relations, typename Also>
    void check_relations(const Relations& relations, std::uint32_t seed, Also also) {
        std::mt19937 states(seed);
        for (const auto& relation : relations) {
            SCOPED_TRACE(relation.code);
            ASSERT_TRUE(is_known_task_code(relation.code));
            for (int round = 0; round < 300; ++round) {
                const std::uint32_t state = states();
                run(relation.code, state);
                const Shown shown{printed_numbers(question()), answer(), question()};
                ASSERT_TRUE(relation.fits(shown)) << shown.text << " -> " << shown.answer;
                EXPECT_EQ(program.random.state, state_after(state, relation.draws));
                also(relation, shown);
            }
        }
    }
    int answer() const { return program.record.correct_answer[1]; }

    ScriptedProgram scripted;
    Program& program = *scripted.program;
    std::optional<Task> task;
};

// The boxes of the operator board (1 plus, 2 minus, 3 times, 4 divided) whose sign makes
// "x ? y = z" true, by plain arithmetic; a division only when it comes out exactly.
inline std::vector<int> signs_making_true(int x, int y, int z) {
    std::vector<int> signs;
    const bool fits[] = {x + y == z, x - y == z, x * y == z, y != 0 && x == z * y};
    for (int box = 1; box <= 4; ++box)
        if (fits[box - 1])
            signs.push_back(box);
    return signs;
}

// Runs each missing-sign code from 300 seeded states: the record holds the printed equation,
// the stored sign is one that makes it true, and every sign that makes it true counts, no other.
// Gives how many of the equations more than one sign made true.
inline int check_missing_signs(LevelTest& test, std::initializer_list<int> codes,
                               std::uint32_t seed) {
    std::mt19937 states(seed);
    int several = 0;
    for (const int code : codes) {
        SCOPED_TRACE(code);
        for (int round = 0; round < 300; ++round) {
            test.run(code, states());
            const TaskRecord& record = test.program.record;
            const std::vector<int> shown = printed_numbers(test.question());
            EXPECT_EQ(record.board_kind, BoardKind::operators);
            if (!record.sign_equation || shown.size() != 3) {
                ADD_FAILURE() << "no equation of three numbers: " << test.question();
                continue;
            }
            const SignEquation equation = *record.sign_equation;
            EXPECT_EQ((std::vector<int>{equation.left, equation.right, equation.result}), shown);
            std::vector<int> counted;
            for (int box = 1; box <= 6; ++box)
                if (box_number_is_right(record, box, test.answer()))
                    counted.push_back(box);
            const std::vector<int> expected = signs_making_true(shown[0], shown[1], shown[2]);
            EXPECT_EQ(counted, expected) << test.question();
            EXPECT_NE(std::find(expected.begin(), expected.end(), test.answer()), expected.end());
            several += expected.size() > 1;
        }
    }
    return several;
}

// A whole game of every difficulty of a level, each task answered right on its board: every
// task counts right, `solution_lines(difficulty)` solution lines are printed ("LSG = "; a pair's
// first pick is printed too), and the game ends asking to start again.
inline void expect_games_answered_right(int level, int tasks, int (*solution_lines)(int),
                                        int pair_difficulty = 0) {
    for (const int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        testing::script_board_answers(s, tasks, [](int) { return testing::Answer::right; });
        testing::start_game(s, level, difficulty, tasks);
        const std::string& shown = s.toolkit.transcript();
        const bool pairs = difficulty == pair_difficulty;
        EXPECT_EQ(s.program->game.right_answers, tasks);
        EXPECT_EQ(s.program->game.wrong_answers, 0);
        EXPECT_EQ(testing::count_sounds(s.toolkit, "RIGHT/right-"), tasks);
        EXPECT_EQ(testing::count_of(shown, pairs ? "\n LSG = " : " \n LSG = "),
                  solution_lines(difficulty));
        EXPECT_EQ(testing::count_of(shown, "\n 1. Reihe: "), pairs ? tasks : 0);
        EXPECT_TRUE(shown.ends_with("\n\n neu starten? \n  "));
        EXPECT_TRUE(s.toolkit.script_done());
    }
}

} // namespace kubolux
