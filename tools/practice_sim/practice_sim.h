// The simulation behind the practice picker's figures: simulated children, whose chance of a
// right answer grows with practice and fades with time, play a 12-task game a day with the fixed
// draw or with the picker, until they know every variant of a level and difficulty.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kubolux::practice_sim {

enum class Picker { fixed, practice };

struct ChildResult {
    // The tasks played until every variant was known (three right in a row on three different
    // days), or all tasks played when the days ran out first.
    int tasks = 0;
    bool all_known = false;
    // Variants never asked.
    int unpractised = 0;
};

// One simulated child of `seed` on the variants `codes`, with one picker; the same seed gives
// the same child (its parameters and its luck) for both pickers.
ChildResult simulate_child(std::span<const int> codes, Picker picker, std::uint32_t seed,
                           int tasks_per_game = 12, int max_days = 400);

struct LevelFigures {
    int level = 0;
    int difficulty = 0;
    int variants = 0;
    double fixed_tasks = 0;     // the mean over the children
    double practice_tasks = 0;
    int fixed_unfinished = 0;   // children who did not know every variant by the last day
    int practice_unfinished = 0;
    int practice_unpractised = 0; // variants never asked, over all children
    // How many fewer tasks the picker needs: 1 − practice / fixed.
    double saving() const { return fixed_tasks > 0 ? 1.0 - practice_tasks / fixed_tasks : 0.0; }
};

struct SimOptions {
    int children = 1000;
    std::uint32_t seed = 1;
    std::vector<int> difficulties = {1, 2, 3};
    std::vector<int> levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};

// The variant codes of a level and difficulty.
std::vector<int> level_codes(int level, int difficulty);

std::vector<LevelFigures> run_simulation(const SimOptions& options);

// The figures as a Markdown table, one row per level and difficulty, and a last row over all.
std::string figures_table(std::span<const LevelFigures> figures);

// The command line: [--children N] [--seed S] [--difficulty D] [--level L]. Returns 0, or 2 for
// bad arguments.
int run_practice_sim_command(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err);

} // namespace kubolux::practice_sim
