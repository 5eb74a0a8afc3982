// Tests of the answer option builders: the worked lists, the random ranges, distinct, shuffle
// and sort.
#include "game/answer_options.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// Names the three parallel option lists of a task, so that one table of cases can choose which
// list a builder is checked on.
enum class List { numbers, second_numbers, decimals };

// Sets up task 1 with the given answers, option count and offset, slot 1 as the game loop fills it.
void prepare(Program& program, int answer, int second, double decimal, int offset, int count = 6) {
    // Only slot 1 of each list is filled here. Slots 2 and up keep whatever an earlier case left,
    // and the random source is not reseeded, so a test that depends on either must set it after
    // this call.
    program.game.task_index = 1;
    program.record.correct_answer[1] = answer;
    program.record.second_answer[1] = second;
    program.record.decimal_answer[1] = decimal;
    program.record.option_count = count;
    program.game.option_offset = offset;
    program.options.numbers[1][1] = answer;
    program.options.second_numbers[1][1] = second;
    program.options.decimals[1][1] = decimal;
}

// Slots 1..count of one list of task 1, as doubles so all three lists compare alike.
std::vector<double> slots_of(const Program& program, List list, int count = 6) {
    // Whole numbers of this size convert to double exactly, so comparing the two integer lists
    // this way loses nothing.
    std::vector<double> values;
    for (int k = 1; k <= count; ++k) {
        switch (list) {
        case List::numbers:
            values.push_back(program.options.numbers[1][k]);
            break;
        case List::second_numbers:
            values.push_back(program.options.second_numbers[1][k]);
            break;
        case List::decimals:
            values.push_back(program.options.decimals[1][k]);
            break;
        }
    }
    return values;
}

// Takes its own copy because sorting is what brings equal values side by side; the caller's slot
// order survives. Equality is exact, so two decimals that merely print alike do not count as a
// pair here.
bool has_equal_pair(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// With a small answer, slot k of the near list is O + A + (k - 1) for even k and O + A - (k - 1)
// for odd k. For A = 10 and O = 0 that gives 11, 8, 13, 6, 15. A value that hits slot 1 moves one
// step further out: with O = -3, slot 4 would be 10 and becomes 11. A value on the other side of
// zero from the answer is mirrored, so A = 2 with O = -6 turns -3 into 3.
TEST(AnswerOptions, BuildersGiveTheWorkedLists) {
    using enum List;
    // The answer goes to the list's own input (A, A2 or D); the other answers are 10.
    struct Case {
        const char* name;
        // Run in order on the same program, so a later step works on what the earlier ones left in
        // the slots.
        std::vector<void (*)(OptionWork)> steps;
        List list;
        // Held as a double so that one field serves all three lists; it is cut to an int for the
        // two whole-number lists.
        double answer;
        // The digit, count and scaled cases with a nonzero offset expect the same values as with
        // none: digits of D = 7 start 8, 5 although O = 4. In that case 10 and 12 come back as the
        // single digits 1 and 3.
        int offset;
        // The comparison with slot 1 comes before the mirroring, so a mirrored value may still
        // repeat the answer: near A = -3 with O = 5 gives 3 in slot 2, which becomes -3. The
        // scaled list instead avoids repeats itself: for D = 4, slot 5 would be -1, mirrored to 1
        // like slot 3, and so becomes 4 + 5 = 9.
        std::vector<double> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"near A=10 O=0", {build_near_options}, numbers, 10, 0, {10, 11, 8, 13, 6, 15}},
        {"near, distinct, sorted", {build_near_options, make_options_distinct, sort_options},
         numbers, 10, 0, {6, 8, 10, 11, 13, 15}},
        {"near O=-3: slot 4 hits slot 1", {build_near_options}, numbers, 10, -3,
         {10, 8, 5, 11, 3, 12}},
        {"near A=2 O=-6: mirrored", {build_near_options}, numbers, 2, -6, {2, 3, 6, 1, 8, 1}},
        {"upward A=5 O=-6: 0 becomes 2A", {build_upward_options}, numbers, 5, -6,
         {5, 10, 1, 2, 3, 4}},
        {"upward A=60 O=-1: tens", {build_upward_options}, numbers, 60, -1,
         {60, 60, 70, 80, 90, 100}},
        {"count overwrites slot 1", {build_count_options}, numbers, 4, 2, {1, 2, 3, 4, 5, 6}},
        {"second A2=3 O=-1", {build_near_second_options}, second_numbers, 3, -1,
         {3, 4, 0, 5, 2, 7}},
        {"second sorted", {build_near_second_options, sort_second_options}, second_numbers, 3, -1,
         {0, 2, 3, 4, 5, 7}},
        {"near decimal D=10 O=-3", {build_near_decimal_options}, decimals, 10, -3,
         {10, 8, 5, 11, 3, 12}},
        {"near decimal D=2.5: mirrored", {build_near_decimal_options}, decimals, 2.5, 0,
         {2.5, 3.5, 0.5, 5.5, 1.5, 7.5}},
        {"digits D=7", {build_digit_options}, decimals, 7, 4, {7, 8, 5, 1, 3, 3}},
        {"digits D=1: -1 repeats slot 1", {build_digit_options}, decimals, 1, 0,
         {1, 2, 1, 4, 3, 6}},
        {"tenfold D=40", {build_tenfold_options}, decimals, 40, 0, {40, 4, 400, 43, 36, 45}},
        {"tenfold D=5 O=-3: hits slot 1", {build_tenfold_options}, decimals, 5, -3,
         {5, 0.5, 50, 6, 2, 7}},
        {"scaled D=2.5: mirrored; slot 5 would repeat slot 1 and goes above",
         {build_scaled_decimal_options}, decimals, 2.5, 3, {2.5, 4.5, 0.5, 6.5, 7.5, 8.5}},
        {"scaled D=4: slot 5 would repeat slot 3", {build_scaled_decimal_options}, decimals, 4, 0,
         {4, 6, 1, 8, 9, 10}},
        {"scaled D=1.5", {build_scaled_decimal_options}, decimals, 1.5, 0,
         {1.5, 3.5, 4.5, 5.5, 6.5, 7.5}},
        // A negative answer's options keep its minus: no box gives it away by its sign.
        {"near A=-459: all negative", {build_near_options}, numbers, -459, 0,
         {-459, -458, -461, -456, -463, -454}},
        {"near A=-3 O=5: 3, 5 and 7 go below zero", {build_near_options}, numbers, -3, 5,
         {-3, -3, 0, -5, -2, -7}},
        {"near decimal D=-11 O=5", {build_near_decimal_options}, decimals, -11, 5,
         {-11, -5, -8, -3, -10, -1}},
        {"scaled D=-4", {build_scaled_decimal_options}, decimals, -4, 0,
         {-4, -2, -7, 0, -9, -10}},
    };
    // clang-format on
    ScriptedProgram scripted;
    // One program serves all the cases, so slots 2 to 6 still hold the previous case's values
    // until the builder overwrites them; a slot it skipped would show up as a stale number.
    Program& program = *scripted.program;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int whole = static_cast<int>(c.answer);
        // The inputs that are not under test get 10, so a builder reading the wrong answer is
        // noticed in the cases whose own answer differs from 10.
        prepare(program, c.list == numbers ? whole : 10, c.list == second_numbers ? whole : 10,
                c.list == decimals ? c.answer : 10, c.offset);
        for (auto step : c.steps)
            step(option_work(program));
        // Exact comparison works for the decimal lists too, because the decimals expected here
        // come out the same as the computed doubles.
        EXPECT_EQ(slots_of(program, c.list), c.expected);
    }
}

// Slot 2 lies two steps above the answer and slot 3 three steps below it, so the two slots
// together pin down both the step and the mirroring. For D = 10.5 the step is 5, and 10.5 - 15 =
// -4.5 becomes 4.5.
TEST(AnswerOptions, ScaledStepGrowsWithTheAnswer) {
    struct Case {
        double decimal;
        double step;
        double slot3; // D − 3 step, mirrored where it would cross zero
    };
    // Each boundary value still takes the smaller step: 10 gives 1 and 10.5 gives 5, 500 gives 5
    // and 500.25 gives 10. A negative answer takes step 1, and its slot 3 stays below zero, -4 - 3
    // = -7.
    const Case cases[] = {{-4, 1, -7},
                          {10, 1, 7},
                          {10.5, 5, 4.5},
                          {500, 5, 485},
                          {500.25, 10, 470.25},
                          {5000, 10, 4970},
                          {5001, 100, 4701},
                          {50000, 100, 49700},
                          {50001, 500, 48501},
                          {500000, 500, 498500},
                          {500001, 1000, 497001},
                          {9e6, 1000, 8997000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimal);
        EXPECT_EQ(scaled_option_step(c.decimal), c.step);
        // A new program for each case, so no slot can hold a value from the case before.
        ScriptedProgram scripted;
        Program& program = *scripted.program;
        prepare(program, 0, 0, c.decimal, 0);
        build_scaled_decimal_options(option_work(program));
        // The fractions used are halves and quarters, which a double holds exactly, so no
        // tolerance is needed.
        EXPECT_EQ(program.options.decimals[1][2], c.decimal + 2 * c.step);
        EXPECT_EQ(program.options.decimals[1][3], c.slot3);
    }
}

// For a large answer the step is ten and each slot adds a jitter of r(4) - 2, that is -2 to 1.
// With A = 100 and O = 0, slot 2 is 110 plus the jitter, 108 to 111, and slot 3 is 80 plus the
// jitter, 78 to 81.
TEST(AnswerOptions, LargeAnswersJitterWithOneDrawPerSlot) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 100, 0, 100, 0);
        program.random.seed(seed);
        // A copy of the source taken right after seeding. Drawing from it replays what the builder
        // should have drawn, without disturbing the program's own sequence.
        RandomSource twin = program.random;
        build_near_options(option_work(program));
        const auto& numbers = program.options.numbers[1];
        EXPECT_GE(numbers[2], 108);
        EXPECT_LE(numbers[2], 111);
        EXPECT_GE(numbers[3], 78);
        EXPECT_LE(numbers[3], 81);
        // Slots 2 to 6 take one draw each, and slot 1 takes none. Equal states afterwards prove
        // the number of draws, which a check of the values alone would not.
        for (int k = 0; k < 5; ++k)
            twin.draw();
        EXPECT_EQ(program.random.state, twin.state);

        // The same for the decimal list, where D = 100.5 lies above 50 and keeps its fraction.
        prepare(program, 100, 0, 100.5, 0);
        // Continues from the state the first builder left; the ranges checked below hold for every
        // jitter, so no reseeding is needed.
        build_near_decimal_options(option_work(program));
        const double slot2 = program.options.decimals[1][2];
        EXPECT_GE(slot2, 108.5);
        EXPECT_LE(slot2, 111.5);
        // Steps and jitter are whole numbers, so the half in 100.5 must come through unchanged,
        // and a half is exact in a double.
        EXPECT_EQ(slot2 - static_cast<int>(slot2), 0.5);
    }
}

// The hit is judged after the jitter is added, which makes it depend on the draw: only r = 2
// cancels the -2 and lands on 100.
TEST(AnswerOptions, LargeAnswerHittingSlotOneMovesAStepOut) {
    // A = 100, O = -1: slot 2 is 98 + r, which is 100 for r = 2 and then becomes 110.
    bool seen_hit = false;
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 100, 0, 100, -1);
        program.random.seed(seed);
        RandomSource twin = program.random;
        // The jitter of slot 2 is the builder's first draw, so a single r(4) from the twin
        // predicts it.
        const int jitter = twin.r(4);
        build_near_options(option_work(program));
        EXPECT_EQ(program.options.numbers[1][2], jitter == 2 ? 110 : 98 + jitter);
        seen_hit = seen_hit || jitter == 2;
    }
    // Guards against an empty proof: without a seed that draws 2, the move to 110 would not have
    // been exercised at all.
    EXPECT_TRUE(seen_hit);
}

// The tenth and the tenfold fill slots 2 and 3, and the later slots lie around the answer. For D =
// 40 they are 43, 36 and 45, in steps of one and without a draw.
TEST(AnswerOptions, TenfoldDrawsOnlyForLargeAnswers) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    program.random.seed(7);
    prepare(program, 0, 0, 40, 0);
    const std::uint32_t before = program.random.state;
    build_tenfold_options(option_work(program));
    EXPECT_EQ(program.random.state, before);

    // Above 100 the steps are hundreds and slots 4..6 take one draw each; slots 2, 3 none.
    prepare(program, 0, 0, 1000, 0);
    // Needs no new seed: the build for 40 drew nothing, and the copy starts wherever the program's
    // source stands now.
    RandomSource twin = program.random;
    build_tenfold_options(option_work(program));
    const auto& decimals = program.options.decimals[1];
    EXPECT_EQ(decimals[2], 100);
    EXPECT_EQ(decimals[3], 10000);
    // The twin's draws must be taken in slot order, one statement per slot, because each expected
    // value uses up the next number of the sequence.
    EXPECT_EQ(decimals[4], 1000 + 300 + twin.r(4) - 2);
    EXPECT_EQ(decimals[5], 1000 - 400 + twin.r(4) - 2);
    EXPECT_EQ(decimals[6], 1000 + 500 + twin.r(4) - 2);
    EXPECT_EQ(program.random.state, twin.state);

    // With three options only the tenth and the tenfold stand beside the answer.
    prepare(program, 0, 0, 40, 0, 3);
    // A marker placed after the setup, since slot 4 still holds a value from the list built for
    // 1000. If it is still -1 after the build, the builder stopped at the option count.
    program.options.decimals[1][4] = -1;
    build_tenfold_options(option_work(program));
    EXPECT_EQ(slots_of(program, List::decimals, 4), (std::vector<double>{40, 4, 400, -1}));
}

// The repeat is the value 1 in slots 4 and 6, and the later slot is the one that moves. The raise
// is r(12) + 1, so the first try gives 2 to 13.
TEST(AnswerOptions, DistinctRaisesTheRepeatedSlotOnly) {
    // A = 2, O = -6 gives 2, 3, 6, 1, 8, 1: only slot 6 moves, first by 1..12.
    std::set<int> first_raises;
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 2, 0, 0, -6);
        build_near_options(option_work(program));
        // Seeded after the build, so that the twin's first draw is the first one the distinct step
        // makes.
        program.random.seed(seed);
        RandomSource twin = program.random;
        make_options_distinct(option_work(program));
        const std::vector<double> values = slots_of(program, List::numbers);
        EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 5),
                  (std::vector<double>{2, 3, 6, 1, 8}));
        EXPECT_FALSE(has_equal_pair(values));
        const int raised = 1 + twin.r(12) + 1;
        first_raises.insert(raised - 1);
        // A first raise may land on another option: 1 + 1 = 2 equals slot 1. The slot is then
        // raised again, so the exact value is predicted only when the first try is free. The value
        // 1 needs no test, because a raise is at least 1.
        const bool collides = raised == 2 || raised == 3 || raised == 6 || raised == 8;
        if (!collides) {
            EXPECT_EQ(program.options.numbers[1][6], raised);
        }
    }
    // All twelve raises have to turn up over the seeds; together with the lowest and highest
    // below, this fixes the range as exactly 1 to 12.
    EXPECT_EQ(first_raises.size(), 12u);
    EXPECT_EQ(*first_raises.begin(), 1);
    EXPECT_EQ(*first_raises.rbegin(), 12);
}

// A negative answer's repeats move down, so that none crosses zero to the other sign.
TEST(AnswerOptions, DistinctMovesARepeatOfANegativeAnswerDown) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, -2, 0, -2, 0);
        // Every slot starts as a repeat of the answer, so slots 2 to 6 all have to move.
        for (int k = 2; k <= 6; ++k) {
            program.options.numbers[1][k] = -2;
            program.options.decimals[1][k] = -2;
        }
        program.random.seed(seed);
        RandomSource twin = program.random;
        make_options_distinct(option_work(program));
        const std::vector<double> values = slots_of(program, List::numbers);
        // The first draw belongs to slot 2, and it is subtracted instead of added: a draw of 0
        // gives -3, a draw of 11 gives -14.
        EXPECT_EQ(values[1], -2 - (twin.r(12) + 1));
        EXPECT_FALSE(has_equal_pair(values));
        EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](double v) { return v < 0; }));
        // Carries on from the random state the whole-number step left, so only the sign is checked
        // for the decimals, not the exact values.
        make_decimal_options_distinct(option_work(program));
        const std::vector<double> decimals = slots_of(program, List::decimals);
        EXPECT_TRUE(std::all_of(decimals.begin(), decimals.end(), [](double v) { return v < 0; }));
    }
}

TEST(AnswerOptions, DistinctLeavesNoEqualPairAndKeepsSlotOne) {
    struct Case {
        const char* name;
        void (*distinct)(OptionWork);
        List list;
        int count;
        // The largest single raise expected: 12 for the numbers and the decimals, 24 for the
        // second numbers.
        int max_step;
    };
    const Case cases[] = {
        {"numbers, six", make_options_distinct, List::numbers, 6, 12},
        {"numbers, ten", make_options_distinct, List::numbers, 10, 12},
        {"second numbers, six", make_second_options_distinct, List::second_numbers, 6, 24},
        {"decimals, ten", make_decimal_options_distinct, List::decimals, 10, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int largest_step = 0;
        ScriptedProgram scripted;
        Program& program = *scripted.program;
        // Many seeds are needed because the check after the loop wants the largest raise to have
        // occurred at least once.
        for (std::uint32_t seed = 1; seed <= 500; ++seed) {
            // The worst start: every slot holds the answer.
            prepare(program, 7, 7, 7.25, 0, c.count);
            for (int k = 2; k <= c.count; ++k) {
                program.options.numbers[1][k] = 7;
                program.options.second_numbers[1][k] = 7;
                program.options.decimals[1][k] = 7.25;
            }
            program.random.seed(seed);
            c.distinct(option_work(program));
            const std::vector<double> values = slots_of(program, c.list, c.count);
            const double answer = c.list == List::decimals ? 7.25 : 7;
            // A failed assertion ends the whole test, so the seed is printed with it to make the
            // run repeatable.
            ASSERT_EQ(values[0], answer) << seed;
            ASSERT_FALSE(has_equal_pair(values)) << seed;
            // Slot 2 is raised once in the first pass and never again (slot 1 stays put).
            const double step = values[1] - answer;
            // A raise is a whole number, so 7.25 keeps its quarter; that fraction is exact in a
            // double, which makes the comparison with the cut value reliable.
            EXPECT_EQ(step, static_cast<int>(step));
            EXPECT_GE(step, 1);
            EXPECT_LE(step, c.max_step);
            largest_step = std::max(largest_step, static_cast<int>(step));
        }
        // Checking only the upper bound would also pass if the raises were drawn from a shorter
        // range; this requires the bound to be reached.
        EXPECT_EQ(largest_step, c.max_step);
    }
}

TEST(AnswerOptions, DecimalOptionsThatPrintLikeSlotOneCountAsSlotOne) {
    // 0.5 m + 5 cm (in m) and 0.5 cm + 5 mm (in dm): O + D + (k - 1)·s lands a hair off D, which
    // the board would show as D a second time.
    const double metres = 1 * 5.0 * 0.01 + 0.5;
    const double decimetres = 0.5 * 0.1 + 1 * 5.0 * 0.01;
    struct Case {
        const char* name;
        void (*build)(OptionWork);
        double answer;
        int decimals;
        int offset;
        int slot;
        // The additions stand in the builder's order, offset, answer, step. Another order may
        // round differently and land exactly on the answer.
        double raw; // the value before it is compared with slot 1
    };
    const Case cases[] = {
        {"near, 0.55 m, slot 4", build_near_decimal_options, metres, 2, -3, 4, -3 + metres + 3},
        {"near, 0.1 dm, slot 2", build_near_decimal_options, decimetres, 2, -1, 2,
         -1 + decimetres + 1},
        {"near, 0.1 dm, slot 3", build_near_decimal_options, decimetres, 2, 2, 3,
         2 + decimetres - 2},
        {"tenfold, 0.55, slot 4", build_tenfold_options, metres, 2, -3, 4, -3 + metres + 3},
    };
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure the case still tests something: if the raw value equalled the answer exactly,
        // an ordinary comparison would catch it.
        ASSERT_NE(c.raw, c.answer);
        prepare(program, 0, 0, c.answer, c.offset);
        // The number of printed decimals decides what counts as alike. The setup helper does not
        // set it, so it has to be given before the build.
        program.record.decimals = c.decimals;
        c.build(option_work(program));
        // One step further out, as for a value equal to slot 1, mirrored when below 0.
        const int sign = c.slot % 2 == 0 ? 1 : -1;
        // A hit replaces the step k - 1 by k. Slot 4 of 0.55 with O = -3 becomes about 1.55, and
        // slot 3 of 0.1 with O = 2 becomes 2 + 0.1 - 3 = -0.9, mirrored to 0.9.
        EXPECT_EQ(program.options.decimals[1][c.slot],
                  std::abs(c.offset + c.answer + c.slot * sign));
    }
}

TEST(AnswerOptions, DecimalDistinctRaisesWhatPrintsAlike) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    const double answer = 1 * 5.0 * 0.01 + 0.5;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 0, 0, answer, 0, 3);
        program.record.decimals = 2;
        // Differs from the answer only by rounding, so exact equality would see no repeat and
        // leave two boxes reading 0.55.
        program.options.decimals[1][2] = -3 + answer + 3; // prints 0.55 as well
        program.options.decimals[1][3] = 0.56;            // prints apart
        program.random.seed(seed);
        RandomSource twin = program.random;
        make_decimal_options_distinct(option_work(program));
        EXPECT_EQ(program.options.decimals[1][1], answer);
        EXPECT_EQ(program.options.decimals[1][3], 0.56);
        const double raised = program.options.decimals[1][2] - (-3 + answer + 3);
        // One raise is enough here: it is at least 1, so the result is 1.55 or more and cannot
        // meet 0.56. The tolerance absorbs the rounding of the addition and the subtraction.
        EXPECT_NEAR(raised, twin.r(12) + 1, 1e-12);
    }
}

// The distinct steps must draw only for a repeat. An extra draw on a list without repeats would
// shift every later random value of the game.
TEST(AnswerOptions, DistinctListDrawsNothing) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    prepare(program, 10, 20, 10, 0);
    build_near_options(option_work(program));
    build_near_second_options(option_work(program));
    build_near_decimal_options(option_work(program));
    program.random.seed(99);
    const std::uint32_t before = program.random.state;
    make_options_distinct(option_work(program));
    make_second_options_distinct(option_work(program));
    make_decimal_options_distinct(option_work(program));
    EXPECT_EQ(program.random.state, before);
    EXPECT_EQ(slots_of(program, List::numbers), (std::vector<double>{10, 11, 8, 13, 6, 15}));
}

// The limits match 100 divided by the option count, rounded up: 100 / 6 gives 17 and 100 / 3 gives
// 34. A count of 0 gives the same limit as a count of 1, so there is no division by zero.
TEST(AnswerOptions, DistinctPassLimit) {
    EXPECT_EQ(distinct_pass_limit(6), 17);
    EXPECT_EQ(distinct_pass_limit(3), 34);
    EXPECT_EQ(distinct_pass_limit(10), 10);
    EXPECT_EQ(distinct_pass_limit(1), 100);
    EXPECT_EQ(distinct_pass_limit(0), 100);
}

TEST(AnswerOptions, ShuffleKeepsTheValuesAndTakesTwoDrawsPerSwap) {
    bool order_changed = false;
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 10, 0, 2.5, 0);
        build_near_options(option_work(program));
        build_scaled_decimal_options(option_work(program));
        // Markers just past the six used slots, written after the builds so that they must survive
        // the shuffles.
        program.options.numbers[1][7] = -99;
        program.options.decimals[1][7] = -99;
        const std::vector<double> numbers = slots_of(program, List::numbers);
        const std::vector<double> decimals = slots_of(program, List::decimals);
        program.random.seed(seed);
        RandomSource twin = program.random;
        shuffle_options(option_work(program));
        shuffle_decimal_options(option_work(program));
        // Two lists, six swaps each and two draws per swap make 24 draws.
        for (int k = 0; k < 4 * 6; ++k)
            twin.draw();
        EXPECT_EQ(program.random.state, twin.state);

        std::vector<double> shuffled = slots_of(program, List::numbers);
        // Collected over all seeds, because a single shuffle may happen to leave the order as it
        // was.
        order_changed = order_changed || shuffled != numbers;
        std::vector<double> expected = numbers;
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(expected.begin(), expected.end());
        // Comparing sorted copies shows that no value was lost or doubled, whatever order the
        // shuffle produced.
        EXPECT_EQ(shuffled, expected);

        shuffled = slots_of(program, List::decimals);
        expected = decimals;
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shuffled, expected);

        // Slot 7 lies beyond n and takes no part.
        EXPECT_EQ(program.options.numbers[1][7], -99);
        EXPECT_EQ(program.options.decimals[1][7], -99);
    }
    EXPECT_TRUE(order_changed);
}

TEST(AnswerOptions, SortOrdersOnlyTheUsedSlots) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    prepare(program, 0, 0, 0, 0, 4);
    // Index 0 is not an option slot. With four options, slots 1 to 4 are sorted, and the -50 in
    // slot 5 has to stay there although it is the smallest value.
    program.options.numbers[1] = {0, 9, -2, 9, 3, -50, 1, 0, 0, 0, 0};
    program.options.second_numbers[1] = {0, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0};
    sort_options(option_work(program));
    sort_second_options(option_work(program));
    // Reads one slot beyond the option count to include the untouched one. The two nines both
    // remain: sorting does not remove repeats.
    EXPECT_EQ(slots_of(program, List::numbers, 5), (std::vector<double>{-2, 3, 9, 9, -50}));
    EXPECT_EQ(slots_of(program, List::second_numbers, 5), (std::vector<double>{2, 3, 4, 5, 1}));
}

TEST(AnswerOptions, StartDrawsTheOffsetAndFillsSlotOne) {
    std::set<int> offsets;
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 42, 3, 4.5, 0);
        // The setup has already put the answers into slot 1, so they are cleared here; otherwise a
        // start step that did not fill the slot would go unnoticed.
        program.options.numbers[1][1] = 0;
        program.options.second_numbers[1][1] = 0;
        program.options.decimals[1][1] = 0;
        program.random.seed(seed);
        RandomSource twin = program.random;

        start_options(option_work(program));
        EXPECT_EQ(program.game.option_offset, twin.r(12) - 6);
        offsets.insert(program.game.option_offset);
        EXPECT_EQ(program.options.numbers[1][1], 42);

        // Each start step draws a new offset over the previous one, so a list has to be built
        // before the next list is started.
        start_second_options(option_work(program));
        EXPECT_EQ(program.game.option_offset, twin.r(12) - 6);
        EXPECT_EQ(program.options.second_numbers[1][1], 3);

        start_decimal_options(option_work(program));
        EXPECT_EQ(program.game.option_offset, twin.r(12) - 6);
        EXPECT_EQ(program.options.decimals[1][1], 4.5);
        EXPECT_EQ(program.random.state, twin.state);
    }
    // Twelve different offsets from -6 to 5, that is r(12) - 6 with both ends reached.
    EXPECT_EQ(offsets.size(), 12u);
    EXPECT_EQ(*offsets.begin(), -6);
    EXPECT_EQ(*offsets.rbegin(), 5);
}

TEST(AnswerOptions, SecondListIsBuiltAroundTheSecondAnswerAlone) {
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    // A second program that rebuilds the second list from A2 and the offset alone, with no first
    // list built before it.
    ScriptedProgram fresh;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        prepare(program, 10, 3, 0, 0);
        program.random.seed(seed);
        start_options(option_work(program));
        build_near_options(option_work(program));
        make_options_distinct(option_work(program));
        const std::vector<double> first = slots_of(program, List::numbers);

        start_second_options(option_work(program));
        // Saved because the rebuild further down needs the offset this list was built with.
        const int offset = program.game.option_offset;
        build_near_second_options(option_work(program));
        make_second_options_distinct(option_work(program));
        EXPECT_EQ(slots_of(program, List::numbers), first);

        // Small answers take no draws, so the list before the distinct step is fixed by A2 and O.
        const std::vector<double> second = slots_of(program, List::second_numbers);
        EXPECT_EQ(second[0], 3);
        EXPECT_FALSE(has_equal_pair(second));
        prepare(*fresh.program, 10, 3, 0, offset);
        build_near_second_options(option_work(*fresh.program));
        const std::vector<double> raw = slots_of(*fresh.program, List::second_numbers);
        // Where the raw list has a repeat, the distinct step has moved a slot by a random amount,
        // so the two lists can be compared only when there is none.
        if (!has_equal_pair(raw)) {
            EXPECT_EQ(second, raw);
        }
    }
}

TEST(AnswerOptions, OddCountsAndIndicesStayInsideTheLists) {
    struct Case {
        const char* name;
        int task_index;
        int count;
        // The highest slot of the current task that may change; 0 means none. Counts of 0 and -5
        // still use slot 1, a count of 50 stops at slot 10, and the task indices 0, 25 and -1
        // write nothing.
        int last_written;
    };
    const Case cases[] = {
        {"three options", 1, 3, 3},   {"no options", 1, 0, 1},
        {"negative count", 1, -5, 1}, {"fifty options", 1, 50, 10},
        {"index 0", 0, 6, 0},         {"index 25", 25, 6, 0},
        {"index -1", -1, 6, 0},       {"last index", max_tasks, 10, 10},
    };
    // The order matters for the last check: the start steps fill slot 1, the count builder is the
    // last to build the numbers, and the sort follows the shuffle so that their order is known
    // again.
    void (*const builders[])(OptionWork) = {
        start_options,
        start_second_options,
        start_decimal_options,
        build_near_options,
        build_upward_options,
        build_count_options,
        build_near_second_options,
        build_near_decimal_options,
        build_digit_options,
        build_tenfold_options,
        build_scaled_decimal_options,
        make_options_distinct,
        make_second_options_distinct,
        make_decimal_options_distinct,
        shuffle_options,
        shuffle_decimal_options,
        sort_options,
        sort_second_options,
    };
    constexpr int sentinel = -777;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram scripted;
        Program& program = *scripted.program;
        for (auto& task : program.options.numbers)
            task.fill(sentinel);
        for (auto& task : program.options.second_numbers)
            task.fill(sentinel);
        for (auto& task : program.options.decimals)
            task.fill(sentinel);
        program.game.task_index = c.task_index;
        program.record.option_count = c.count;
        program.random.seed(5);
        // Every task gets answers, including index 0, so that a builder working on the wrong task
        // would write something other than the sentinel.
        for (int k = 0; k <= max_tasks; ++k) {
            program.record.correct_answer[k] = 60;
            program.record.second_answer[k] = 2;
            program.record.decimal_answer[k] = 150;
        }
        for (auto builder : builders)
            builder(option_work(program));
        // Outside the used slots of the current task every slot keeps its old value.
        for (int task = 0; task <= max_tasks; ++task) {
            for (int k = 0; k <= option_slots; ++k) {
                // For the indices 25 and -1 no row is the current one, so the whole of every list
                // is compared with the sentinel. Slot 0 is compared in each row as well.
                const bool current = task == c.task_index;
                if (current && k >= 1 && k <= c.last_written)
                    continue;
                EXPECT_EQ(program.options.numbers[task][k], sentinel) << task << "/" << k;
                EXPECT_EQ(program.options.second_numbers[task][k], sentinel) << task << "/" << k;
                EXPECT_EQ(program.options.decimals[task][k], sentinel) << task << "/" << k;
            }
        }
        // The count builder ran last on the numbers before distinct, shuffle and sort: 1..n.
        for (int k = 1; k <= c.last_written; ++k)
            EXPECT_EQ(program.options.numbers[c.task_index][k], k);
    }
}

} // namespace
} // namespace kubolux
