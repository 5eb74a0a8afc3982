// Level 9: every decimal answer against its printed values over many draws, the worked draws of
// the catalogue, the decimal boards the game builds, and whole games on the scripted toolkit.
#include "game/game_driver.h"
#include "game/game_loop.h"
#include "tasks/level_test_support.h"
#include "toolkit/text_format.h"

#include <cmath>
#include <random>
#include <set>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// The numbers of a question, in order, with their decimal commas ("6,00m" is 6).
std::vector<double> printed_values(const std::string& text) {
    std::vector<double> values;
    // The loop has no step of its own; both branches of the body move i forward, by one character
    // or past a whole number.
    for (std::size_t i = 0; i < text.size();) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can have for bytes outside ASCII.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        // Commas are taken along with the digits, so "12,500km" yields the single value 12.5 and
        // not 12 and 500. The unit after it ends the number.
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ','))
            ++end;
        values.push_back(*number_in_text(text.substr(i, end - i)));
        // Goes on behind the number, so that its remaining digits are not read again as further
        // values.
        i = end;
    }
    return values;
}

// Whether x is one of low, low + step, ..., high.
bool in_steps(double x, double step, double low, double high) {
    // Counts the steps from low and demands a whole number of them. With low and step 0.5, the
    // value 2.5 is 4 steps away and passes; 2.7 comes to about 4.4 and fails. The steps used here
    // are whole or 0.5, which doubles hold exactly, so no tolerance is needed.
    const double steps = (x - low) / step;
    return x >= low && x <= high && steps == std::floor(steps);
}

// Factors such as 0.001 have no exact double, so a sum may differ in its last bits depending on
// the order of the operations.
bool close_to(double x, double y) { return std::abs(x - y) < 1e-9; }

// A first value a, a second value s, and the answer in the asked unit.
struct Sum {
    // The step is also the smallest value: 0.5 and 10 stand for 0.5, 1.0, ..., 10.0.
    double a_step, a_high; // a from a_step to a_high
    double s_step, s_high; // s from s_step to s_high
    // Convert the two values to the unit of the answer. For 9101 they are 1 and 0.001, so 2 km +
    // 3000 m gives 2 + 3 = 5.
    double a_factor, s_factor;
};

bool fits_sum(const std::vector<double>& v, double answer, const Sum& sum) {
    // The count comes first, since the later parts of the condition read v[0] and v[1].
    return v.size() == 2 && in_steps(v[0], sum.a_step, sum.a_step, sum.a_high) &&
           in_steps(v[1], sum.s_step, sum.s_step, sum.s_high) &&
           close_to(answer, v[0] * sum.a_factor + v[1] * sum.s_factor);
}

struct DecimalRelation {
    int code;
    int draws;
    // The decimals of the answer, which can differ from those printed in the question: 9104 may
    // print 12,500km and still has an answer without decimals.
    int decimals;
    // The lambdas of the table take auto& and still convert to this pointer type, with auto
    // deduced as the const vector.
    bool (*fits)(const std::vector<double>& v, double answer);
};

// clang-format off
const DecimalRelation relations[] = {
    {9101, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {1, 10, 1000, 10000, 1, 0.001}); }},
    {9102, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {1, 10, 500, 5000, 1, 0.001}); }},
    {9103, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 500, 5000, 1, 0.001}); }},
    {9104, 2, 0, [](auto& v, double d) { return fits_sum(v, d, {0.5, 20, 500, 5000, 1000, 1}); }},
    {9105, 2, 2, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 5, 500, 1, 0.01}); }},
    {9106, 2, 0, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 5, 200, 100, 1}); }},
    {9107, 2, 1, [](auto& v, double d) { return fits_sum(v, d, {0.5, 20, 5, 200, 1, 0.1}); }},
    {9108, 2, 0, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 5, 200, 10, 1}); }},
    {9109, 2, 1, [](auto& v, double d) { return fits_sum(v, d, {0.5, 20, 5, 200, 1, 0.1}); }},
    {9110, 2, 0, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 5, 200, 10, 1}); }},
    {9111, 2, 1, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 5, 200, 10, 0.1}); }},
    {9112, 2, 2, [](auto& v, double d) { return fits_sum(v, d, {0.5, 20, 5, 250, 0.1, 0.01}); }},
    {9201, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {1, 10, 1000, 10000, 1, 0.001}); }},
    {9202, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {1, 10, 500, 5000, 1, 0.001}); }},
    {9203, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 500, 5000, 1, 0.001}); }},
    {9204, 2, 0, [](auto& v, double d) { return fits_sum(v, d, {0.5, 20, 500, 5000, 1000, 1}); }},
    {9205, 2, 3, [](auto& v, double d) { return fits_sum(v, d, {0.5, 10, 500, 5000, 1, 0.001}); }},
    {9206, 2, 0, [](auto& v, double d) { return fits_sum(v, d, {0.5, 20, 500, 5000, 1000, 1}); }},
    {9301, 2, 0, [](auto& v, double d) {
         // Whole numbers throughout, so the comparison can be exact: 2 h and 60 min give 60 * 2 +
         // 60 = 180. The second value may reach a full 60.
         return v.size() == 2 && in_steps(v[0], 1, 1, 5) && in_steps(v[1], 5, 5, 60) &&
                d == 60 * v[0] + v[1]; }},
    {9302, 2, 0, [](auto& v, double d) {
         return v.size() == 2 && in_steps(v[0], 1, 1, 5) && in_steps(v[1], 5, 5, 60) &&
                d == 60 * v[0] + v[1]; }},
    {9303, 1, 0, [](auto& v, double d) {
         // Tested as a product rather than a division, which keeps it exact and rules out a
         // truncated quotient: 600 passes only with the answer 10.
         return v.size() == 1 && in_steps(v[0], 60, 60, 600) && d * 60 == v[0]; }},
    {9304, 1, 0, [](auto& v, double d) {
         return v.size() == 1 && in_steps(v[0], 1, 1, 3) && d == 24 * v[0]; }},
    {9305, 1, 0, [](auto& v, double d) {
         // The same backward test with 24: 96 hours must give 4 days.
         return v.size() == 1 && in_steps(v[0], 24, 24, 96) && d * 24 == v[0]; }},
    {9306, 1, 0, [](auto& v, double d) {
         return v.size() == 1 && in_steps(v[0], 1, 1, 5) && d == 12 * v[0]; }},
    {9307, 1, 0, [](auto& v, double d) {
         return v.size() == 1 && in_steps(v[0], 12, 12, 60) && d * 12 == v[0]; }},
};
// clang-format on

struct LevelNine : LevelTest {
    // Reads the slot of the first task. The whole games further down have twelve tasks and use
    // slot 12 instead.
    double decimal_answer() const { return program.record.decimal_answer[1]; }
};

// Compares the stored answer with one worked out anew from the printed text, so a question and an
// answer that drift apart are noticed.
TEST_F(LevelNine, AnswersFitTheirPrintedValues) {
    std::mt19937 states(9);
    for (const DecimalRelation& relation : relations) {
        SCOPED_TRACE(relation.code);
        ASSERT_TRUE(is_known_task_code(relation.code));
        for (int round = 0; round < 300; ++round) {
            const std::uint32_t state = states();
            // A value no task sets, so that a task that forgets its decimals cannot pass with
            // those of the round before.
            program.record.decimals = -1;
            run(relation.code, state);
            const std::vector<double> values = printed_values(question());
            // Stops at the first misfit and prints the question, since hundreds of rounds would
            // repeat the same failure.
            ASSERT_TRUE(relation.fits(values, decimal_answer())) << question();
            EXPECT_EQ(program.record.decimals, relation.decimals);
            // The generator must have moved by exactly the draws of the table: two for the sums,
            // one for questions with a single value.
            EXPECT_EQ(program.random.state, state_after(state, relation.draws));
            // A decimal task has no integer answer.
            ASSERT_TRUE(task);
            EXPECT_EQ(task->correct_answer, 0);
            EXPECT_EQ(program.record.second_answer[1], no_second_answer);
        }
    }
}

TEST_F(LevelNine, WorkedDraws) {
    struct Case {
        const char* name;
        int code;
        std::vector<Draw> draws;
        const char* question;
        // The test below compares without a tolerance, so some answers are written as expressions.
        // Changing the order of their factors or terms could change the last bit and fail the
        // test.
        double answer; // as the doubles give it, in the written order
        int decimals;
    };
    // A draw of 0 stands for the smallest value. In the 9104 case {40, 24} gives 25 * 0.5 = 12.5
    // km and {10, 1} gives 2 * 500 = 1000 m, together 13500 m. The second number is padded to four
    // places, which accounts for the wide gaps before 500m and 5cm.
    const Case cases[] = {
        {"9101 a=b=10: 10000 overflows its four-wide field",
         9101,
         {{10, 9}, {10, 9}},
         "\n\n\n  10km + 10000m = ?? km  ",
         20.0,
         3},
        {"9103 a=0.5 b=1",
         9103,
         {{20, 0}, {10, 0}},
         "\n\n\n  0,5km +  500m = ?? km  ",
         1 * 0.5 + 0.5,
         3},
        {"9104 a=12.5 keeps three decimals",
         9104,
         {{40, 24}, {10, 1}},
         "\n\n\n  12,500km + 1000m = ?? m  ",
         13500,
         0},
        {"9105 0.5 m + 5 cm",
         9105,
         {{20, 0}, {100, 0}},
         "\n\n\n  0,50m +    5cm = ?? m  ",
         1 * 5.0 * 0.01 + 0.5,
         2},
        {"9111 a=10 b=40",
         9111,
         {{20, 19}, {40, 39}},
         "\n\n\n  10,0dm +  200mm = ?? cm  ",
         10.0 * 10 + 40 * 5.0 * 0.1,
         1},
        {"9112 0.5 cm + 5 mm",
         9112,
         {{40, 0}, {50, 0}},
         "\n\n\n  0,5cm +    5mm = ?? dm  ",
         0.5 * 0.1 + 1 * 5.0 * 0.01,
         2},
        {"9112 a=20 b=50",
         9112,
         {{40, 39}, {50, 49}},
         "\n\n\n  20,0cm +  250mm = ?? dm  ",
         20.0 * 0.1 + 50 * 5.0 * 0.01,
         2},
        {"9206 a=12.5", 9206, {{40, 24}, {10, 9}}, "\n\n\n  12,500t + 5000kg = ?? kg  ", 17500, 0},
        {"9301 2 h and 60 min",
         9301,
         {{5, 1}, {12, 11}},
         "\n\n\n  Wie viele Minuten sind 2 h und 60 min ??  ",
         180,
         0},
        {"9302 5 min and 5 s",
         9302,
         {{5, 4}, {12, 0}},
         "\n\n\n  Wie viele Sekunden sind 5 min und 5 s ??  ",
         305,
         0},
        {"9305 96 hours", 9305, {{4, 3}}, "\n\n\n  Wie viele Tage sind 96 Stunden ??  ", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.code, state_giving(c.draws));
        EXPECT_EQ(question(), c.question);
        // Exact on purpose: the stored double has to be the very one that the expression in the
        // table yields.
        EXPECT_EQ(decimal_answer(), c.answer);
        EXPECT_EQ(program.record.decimals, c.decimals);
    }
}

TEST_F(LevelNine, CodesBeyondTheLastVariantDoNothing) {
    // The first unused code behind each difficulty, which ends at 9112, 9206 and 9307.
    for (const int code : {9113, 9207, 9308}) {
        SCOPED_TRACE(code);
        // Marks that must still be there afterwards. Together with the unmoved generator state
        // they show that nothing was drawn or stored.
        program.record.decimal_answer[1] = -7.5;
        program.record.decimals = 2;
        run(code, 12345);
        EXPECT_EQ(question(), "");
        EXPECT_EQ(decimal_answer(), -7.5);
        EXPECT_EQ(program.record.decimals, 2);
        EXPECT_EQ(program.random.state, 12345u);
    }
}

// The board of every task as the game builds it: six boxes that all read differently, one of
// them as the answer, over many draws. A value a hair off another would show the same number
// twice (0.5 m + 5 cm, 0.5 cm + 5 mm), with only one of the two counted as right.
TEST_F(LevelNine, NoTwoBoxesOfATaskReadAlike) {
    program.settings.level = 9;
    std::mt19937 states(99);
    for (const int code : known_task_codes()) {
        // Keeps the codes of this level: 9101 / 1000 is 9, whereas 10101 / 1000 is 10.
        if (code / 1000 != 9)
            continue;
        SCOPED_TRACE(code);
        // Takes the code apart again, as prepare_task wants level, difficulty and variant
        // separately: 9205 has difficulty 92 % 10 = 2 and variant 5.
        program.settings.difficulty = code / 100 % 10;
        for (int round = 0; round < 400; ++round) {
            program.random.state = states();
            preset_task_record(program);
            prepare_task(program, code % 100);
            ASSERT_EQ(program.record.answer_mode, AnswerMode::decimal);
            ASSERT_EQ(program.record.option_count, 6);
            const int decimals = program.record.decimals;
            // The answer is turned into text by the same function and with the same decimals as
            // the boxes, so the texts can be compared directly.
            const auto answer_text = decimal_box_text(decimals, decimal_answer());
            std::set<std::string> shown;
            int reading_as_answer = 0;
            for (int k = 1; k <= 6; ++k) {
                // The options stand at the indices 1 to 6.
                const auto text = decimal_box_text(decimals, program.options.decimals[1][k]);
                // The text is optional and is dereferenced on the next line, so this has to be an
                // ASSERT.
                ASSERT_TRUE(text);
                shown.insert(*text);
                reading_as_answer += text == answer_text;
            }
            // The set drops repeated texts, so a size below 6 means that two boxes read the same,
            // even if their doubles differ.
            ASSERT_EQ(shown.size(), 6u) << "state " << round;
            // Exactly one box may read as the answer. None would make the task unsolvable, two
            // would leave the player to guess.
            ASSERT_EQ(reading_as_answer, 1);
        }
    }
}

// The solution line shows the answer as its box does, with the task's own decimals: "150" for
// minutes, not "150,000".
TEST_F(LevelNine, TheSolutionLineHasTheTasksOwnDecimals) {
    struct Case {
        const char* name;
        int difficulty;
        int variant;
        std::vector<Draw> draws;
        const char* line;
    };
    // The first row draws 2 h and 30 min, hence 150. The second is 1 km + 1000 m, shown as 2,000.
    // The third has 1.0 and 10 with the factor 0.1, which makes 2,0.
    const Case cases[] = {
        {"minutes, no decimals", 3, 1, {{5, 1}, {12, 5}}, " \n LSG = 150 "},
        {"kilometres, three decimals", 1, 1, {{10, 0}, {10, 0}}, " \n LSG = 2,000 "},
        {"metres, one decimal", 1, 7, {{40, 1}, {40, 1}}, " \n LSG = 2,0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.settings.level = 9;
        program.settings.difficulty = c.difficulty;
        preset_task_record(program);
        program.random.state = state_giving(c.draws);
        // Comes before prepare_task, whose question should be in the text that the test looks at
        // below.
        scripted.toolkit.clear_transcript("term");
        const std::optional<Task> row = prepare_task(program, c.variant);
        ASSERT_TRUE(row);
        // Scripted before answer_task so that the key is waiting for it. The task is left without
        // picking a box, and the solution line is expected all the same.
        scripted.toolkit.key(escape_key);
        answer_task(program, *row);
        EXPECT_TRUE(question().ends_with(c.line)) << question();
    }
}

TEST(LevelNineGame, WholeGamesOfEachDifficulty) {
    struct Case {
        const char* name;
        int difficulty;
        // Numbers of the tasks to be answered wrong, counted from 1. An empty set means a game
        // without mistakes.
        std::set<int> wrong_tasks;
    };
    const Case cases[] = {
        {"lengths, all right", 1, {}},
        {"weights, all right", 2, {}},
        {"times, all right", 3, {}},
        {"lengths, task 5 wrong", 1, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, so the counters and the transcript start empty.
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        // The answers have to be scripted before start_game, which plays through the tasks. The
        // callback decides for each task number whether the right or a wrong answer is given.
        script_answers(s, 12, [&](int task) {
            return c.wrong_tasks.count(task) ? Answer::wrong : Answer::right;
        });
        start_game(s, 9, c.difficulty, 12);
        const std::string& transcript = s.toolkit.transcript();
        const int wrong = static_cast<int>(c.wrong_tasks.size());
        EXPECT_EQ(s.program->game.right_answers, 12 - wrong);
        EXPECT_EQ(s.program->game.wrong_answers, wrong);
        // The solution line appears after right and wrong answers alike, so there are twelve
        // whatever the script did.
        EXPECT_EQ(count_of(transcript, " \n LSG = "), 12);
        // The solution line of the last task, with the task's own decimals.
        testing::expect_last_solution_with_decimals(
            transcript, s.program->record.decimal_answer[12], s.program->record.decimals);
        // This line is expected for wrong answers only, so its count must equal theirs.
        EXPECT_EQ(count_of(transcript, "\n Lösung war: "), wrong);
        // The question about a new start is the last thing printed, which shows that the game ran
        // to its end and did not stop at a task.
        EXPECT_TRUE(transcript.ends_with("\n\n neu starten? \n  "));
    }
}

} // namespace
} // namespace kubolux
