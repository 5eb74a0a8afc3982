// The practice simulation: its figures reproduced from fixed seeds, a child who is the same for
// both pickers, and the command line.
#include "tools/practice_sim/practice_sim.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kubolux::practice_sim {
namespace {

TEST(PracticeSimulation, FixedSeedsGiveTheirFigures) {
    const std::vector<int> level_3 = level_codes(3, 1);
    // The figures below hold for this set of ten codes, so a different count ends the test before
    // any seed is compared.
    ASSERT_EQ(level_3.size(), 10u);
    const struct {
        std::uint32_t seed;
        int fixed_tasks;
        int practice_tasks;
    } cases[] = {
        {1, 1291, 265},
        {2, 250, 171},
        {3, 433, 231},
    };
    // Both pickers get the same codes and seed, so the gap within a row comes from the picker
    // alone: for seed 1, 1291 tasks against 265.
    for (const auto& c : cases) {
        const ChildResult fixed = simulate_child(level_3, Picker::fixed, c.seed);
        const ChildResult practice = simulate_child(level_3, Picker::practice, c.seed);
        EXPECT_EQ(fixed.tasks, c.fixed_tasks) << c.seed;
        EXPECT_EQ(practice.tasks, c.practice_tasks) << c.seed;
        // Only the practice run must end with every code known; whether the fixed one does is left
        // open.
        EXPECT_TRUE(practice.all_known);
        EXPECT_EQ(practice.unpractised, 0);
    }
}

TEST(PracticeSimulation, DaysThatRunOutLeaveTheChildUnfinished) {
    const std::vector<int> codes = level_codes(11, 2);
    // The last two arguments bound the run: 12 times 2 gives the 24 tasks expected below, all used
    // because the child never finishes.
    const ChildResult short_run = simulate_child(codes, Picker::fixed, 5, 12, 2);
    EXPECT_FALSE(short_run.all_known);
    EXPECT_EQ(short_run.tasks, 24);
    EXPECT_GT(short_run.unpractised, 0);
    // With no codes there is nothing to ask, so the run ends at zero tasks.
    EXPECT_EQ(simulate_child({}, Picker::practice, 5).tasks, 0);
}

TEST(PracticeSimulation, TheTablePerLevelAndItsCommandLine) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_practice_sim_command({"--children", "20", "--seed", "3", "--difficulty", "1",
                                        "--level", "4"},
                                       out, err),
              0);
    EXPECT_EQ(err.str(), "");
    // Only the start of the row is matched, so the simulated figures after it may change freely.
    EXPECT_NE(out.str().find("| 4 | 1 | 9 | "), std::string::npos) << out.str();

    // The first element spells out its type because the nested braces after it give the loop none
    // to deduce.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--children"}, {"--children", "0"}, {"--level", "13"},
          {"--difficulty", "x"}, {"--seed", "-1"}, {"--days", "3"}}) {
        std::ostringstream none;
        std::ostringstream why;
        EXPECT_EQ(run_practice_sim_command(bad, none, why), 2) << bad.front();
        // A refused command leaves the output stream empty; the usage goes to the error stream.
        EXPECT_EQ(none.str(), "");
        EXPECT_NE(why.str().find("usage: kubolux-practice-sim"), std::string::npos);
    }
}

} // namespace
} // namespace kubolux::practice_sim
