// The practice simulation: simulated children with a learning and forgetting of their own, the
// fixed draw of the game and the practice picker, and the table of their figures.
#include "tools/practice_sim/practice_sim.h"

#include "game/practice.h"
#include "state/random_source.h"
#include "tasks/task_generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kubolux::practice_sim {

namespace {

// Runs a paired comparison of two ways of choosing tasks. For each level and difficulty,
// run_simulation lets simulate_child play the same drawn child twice, once with the fixed draw and
// once with the practice picker, and averages the tasks each needed. Within a child, a day's tasks
// are chosen first, then answer_task updates the variant's hidden state and its streak, and the
// answer joins the record that the picker reads on the next day. The random streams come from one
// seed, so a run can be repeated as long as the order of draws stays the same.
constexpr std::int64_t day = 24 * 60 * 60;
// Day 0 of every child, a Monday at midnight.
constexpr std::int64_t first_day = 1'704'067'200;

// A uniform number from low to high, from two draws.
double uniform(RandomSource& random, double low, double high) {
    // The scaling takes each draw as 15 bits, 0 to 32767: the first gives the high half and the
    // second the low half of a 30-bit number, so the unit stays below 1.
    const double unit = (random.draw() * 32768.0 + random.draw()) / (32768.0 * 32768.0);
    // With low 0.3, high 3.0 and a unit of 0.5 this gives 0.3 + 2.7 * 0.5 = 1.65.
    return low + (high - low) * unit;
}

// What the simulated child is of one variant: the model of its learning, drawn from ranges
// wider than, and apart from, the picker's own parameters.
struct SimulatedVariant {
    int code = 0;
    // The chance of a right answer while the variant is not learned.
    double guess = 0;
    double learning = 0;     // the chance to learn it from one task
    // The chance of a wrong answer although the variant is learned.
    double slip = 0;
    double half_life = 0;    // of its memory once learned, in seconds
    double memory_growth = 0; // the half-life's factor for a right recall on a later day
    bool learned = false;
    // Holds a real time only once asked is set; until then the 0 must not be used for forgetting.
    std::int64_t last_seen = 0;
    // 0 means that the memory has not grown yet; simulated times start at first_day, so 0 cannot
    // be a real one.
    std::int64_t last_growth = 0;
    // The criterion of knowing it: right answers in a row and the days they fell on.
    int streak_days = 0;
    // Day indexes start at 0, so -1 differs from each of them and the next right answer begins a
    // new streak.
    int streak_last_day = -1;
    bool known = false;
    bool asked = false;
};

// Makes one variant per code, in the order of the codes. The draws come from one stream, so adding
// or moving one changes every value drawn after it for the same seed.
std::vector<SimulatedVariant> draw_child(std::span<const int> codes, RandomSource& random) {
    std::vector<SimulatedVariant> child;
    for (const int code : codes) {
        SimulatedVariant variant;
        variant.code = code;
        variant.guess = guess_chance(code);
        // The threshold is itself drawn from 0 to 0.5, so on average one variant in four is
        // learned before the first task.
        variant.learned = uniform(random, 0, 1) < uniform(random, 0.0, 0.5);
        variant.learning = uniform(random, 0.05, 0.5);
        variant.slip = uniform(random, 0.02, 0.2);
        // Drawn in days and kept in seconds: 0.3 to 3 days are 25,920 to 259,200 seconds.
        variant.half_life = uniform(random, 0.3, 3.0) * day;
        variant.memory_growth = uniform(random, 1.3, 3.5);
        child.push_back(variant);
    }
    return child;
}

// The child answers one task at `now` on day `day_index`; gives whether it was right.
bool answer_task(SimulatedVariant& variant, std::int64_t now, int day_index,
                 RandomSource& random) {
    // Forgetting is settled before the answer, from the time since the last task. A variant not
    // asked yet has no such time, so what was learned at the outset lasts until its first task.
    if (variant.learned && variant.asked) {
        // The share kept halves with each half-life: with a half-life of one day, 0.5 after one
        // day and 0.25 after two.
        const double kept = std::exp2(-static_cast<double>(now - variant.last_seen) / variant.half_life);
        if (uniform(random, 0, 1) >= kept)
            variant.learned = false;
    }
    // A learned variant with a slip of 0.1 is answered right with a chance of 0.9; one not
    // learned, or just forgotten above, depends on the guess.
    const bool right = uniform(random, 0, 1) < (variant.learned ? 1 - variant.slip : variant.guess);
    // Memory grows at most once in half a day, 43,200 seconds, so several right answers in one
    // game lengthen the half-life once.
    if (variant.learned && right &&
        (variant.last_growth == 0 || now - variant.last_growth >= day / 2)) {
        variant.half_life *= variant.memory_growth;
        variant.last_growth = now;
    }
    // Learning follows the answer, so it helps from the next task on. It is tried after right and
    // wrong answers alike.
    if (!variant.learned && uniform(random, 0, 1) < variant.learning)
        variant.learned = true;
    // A wrong answer counts as seeing the variant too, and forgetting starts afresh from here.
    variant.last_seen = now;
    variant.asked = true;

    // A wrong answer ends the streak but leaves known as it is: once reached, the criterion is not
    // taken back.
    if (!right) {
        variant.streak_days = 0;
        variant.streak_last_day = -1;
    } else if (day_index != variant.streak_last_day) {
        // One count per day, and the days need not be adjacent: right answers on days 3, 3, 5 and
        // 6 give 1, 1, 2 and 3, which makes the variant known.
        ++variant.streak_days;
        variant.streak_last_day = day_index;
        if (variant.streak_days >= 3)
            variant.known = true;
    }
    return right;
}

// The game's own draw: uniform over the variants, after the first task never the first again.
std::vector<int> fixed_game(std::span<const int> codes, int count, RandomSource& random) {
    std::vector<int> tasks;
    // There must be at least one code. With a single one the loop below has to accept the repeat,
    // or it would not end.
    const int n = static_cast<int>(codes.size());
    for (int k = 0; k < count; ++k) {
        int code = 0;
        do {
            code = codes[static_cast<std::size_t>(random.r(n))];
        } while (k > 0 && n > 1 && code == tasks.front());
        tasks.push_back(code);
    }
    return tasks;
}

// The pattern must take exactly one double. Text beyond 31 characters is cut, not written past the
// buffer.
std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

ChildResult simulate_child(std::span<const int> codes, Picker picker, std::uint32_t seed,
                           int tasks_per_game, int max_days) {
    // Without codes the result stays at its defaults: no tasks, and all_known false.
    ChildResult result;
    if (codes.empty())
        return result;
    RandomSource child_random;
    child_random.seed(seed);
    std::vector<SimulatedVariant> child = draw_child(codes, child_random);
    // The luck of the answers and of the picks, apart from the child's making.
    RandomSource answer_random;
    answer_random.seed(seed ^ 0x9E3779B9u);
    RandomSource pick_random;
    // The product wraps modulo 2^32, which is defined for unsigned numbers. With a stream of its
    // own, the picker can draw as often as it likes without using up the draws that decide the
    // answers.
    pick_random.seed(seed * 2654435761u + 1u);

    std::vector<PracticeAnswer> record;
    int known = 0;
    for (int day_index = 0; day_index < max_days && known < static_cast<int>(child.size());
         ++day_index) {
        // In the afternoon, at a time of its own every day.
        std::int64_t now = first_day + day_index * day + 14 * 3600 + answer_random.r(4 * 3600);
        // The whole game is chosen before its first answer, so the picker knows only the answers
        // of earlier days.
        const std::vector<int> game =
            picker == Picker::fixed
                ? fixed_game(codes, tasks_per_game, pick_random)
                : pick_practice_tasks(record, codes, tasks_per_game, now, pick_random);
        for (const int code : game) {
            auto variant = std::find_if(child.begin(), child.end(),
                                        [&](const auto& v) { return v.code == code; });
            if (variant == child.end())
                continue;
            now += 20 + answer_random.r(40);
            // Kept from before the answer so that a variant adds to known only once, when it
            // changes.
            const bool was_known = variant->known;
            const bool right = answer_task(*variant, now, day_index, answer_random);
            record.push_back({.code = code, .at_seconds = now, .right = right});
            ++result.tasks;
            // The count stops in the middle of a game at the very task that completed the last
            // variant; the day loop then ends by its own condition.
            if (variant->known && !was_known && ++known == static_cast<int>(child.size()))
                break;
        }
    }
    result.all_known = known == static_cast<int>(child.size());
    result.unpractised = static_cast<int>(
        std::count_if(child.begin(), child.end(), [](const auto& v) { return !v.asked; }));
    return result;
}

// A code is read as level * 1000 + difficulty * 100 + variant: 12305 gives level 12 and, from 123
// % 10, difficulty 3.
std::vector<int> level_codes(int level, int difficulty) {
    std::vector<int> codes;
    for (const int code : known_task_codes()) {
        if (code / 1000 == level && code / 100 % 10 == difficulty)
            codes.push_back(code);
    }
    return codes;
}

std::vector<LevelFigures> run_simulation(const SimOptions& options) {
    std::vector<LevelFigures> all;
    for (const int level : options.levels) {
        for (const int difficulty : options.difficulties) {
            const std::vector<int> codes = level_codes(level, difficulty);
            // Without this, a level and difficulty with no variants would get a row of zeros.
            if (codes.empty())
                continue;
            LevelFigures figures{.level = level, .difficulty = difficulty};
            figures.variants = static_cast<int>(codes.size());
            double fixed_sum = 0;
            double practice_sum = 0;
            for (int k = 0; k < options.children; ++k) {
                const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(
                                                              k * 7919 + level * 100 + difficulty);
                // Both pickers get the same seed, so the difference between the sums comes from
                // the choice of tasks and not from different children.
                const ChildResult fixed = simulate_child(codes, Picker::fixed, seed);
                const ChildResult practice = simulate_child(codes, Picker::practice, seed);
                fixed_sum += fixed.tasks;
                practice_sum += practice.tasks;
                // An unfinished child still adds all its tasks to the sum: 400 days of 12 make
                // 4800 with the fixed draw. Such a mean is a lower bound, which is why these
                // children are counted.
                figures.fixed_unfinished += fixed.all_known ? 0 : 1;
                figures.practice_unfinished += practice.all_known ? 0 : 1;
                figures.practice_unpractised += practice.unpractised;
            }
            // At least 1, so that options without children do not divide by zero.
            const double children = std::max(1, options.children);
            figures.fixed_tasks = fixed_sum / children;
            figures.practice_tasks = practice_sum / children;
            all.push_back(figures);
        }
    }
    return all;
}

std::string figures_table(std::span<const LevelFigures> figures) {
    std::string table = "| Level | Difficulty | Variants | Fixed draw | ÜBEN | Fewer tasks | "
                        "Not finished (fixed / ÜBEN) | Never asked (ÜBEN) |\n"
                        "|---|---|---|---|---|---|---|---|\n";
    double fixed_sum = 0;
    double practice_sum = 0;
    for (const LevelFigures& row : figures) {
        table += "| " + std::to_string(row.level) + " | " + std::to_string(row.difficulty) + " | " +
                 std::to_string(row.variants) + " | " + format("%.1f", row.fixed_tasks) + " | " +
                 format("%.1f", row.practice_tasks) + " | " + format("%.0f %%", 100 * row.saving()) +
                 " | " + std::to_string(row.fixed_unfinished) + " / " +
                 std::to_string(row.practice_unfinished) + " | " +
                 std::to_string(row.practice_unpractised) + " |\n";
        fixed_sum += row.fixed_tasks;
        practice_sum += row.practice_tasks;
    }
    // The means weigh every row alike, but the saving comes from the sums. Fixed 100 and 300
    // against practice 50 and 270 save 50 % and 10 % by row, and 1 - 320 / 400 = 20 % here.
    if (!figures.empty() && fixed_sum > 0)
        table += "| all | | | " + format("%.1f", fixed_sum / figures.size()) + " | " +
                 format("%.1f", practice_sum / figures.size()) + " | " +
                 format("%.0f %%", 100 * (1 - practice_sum / fixed_sum)) + " | | |\n";
    return table;
}

int run_practice_sim_command(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err) {
    SimOptions options;
    const auto usage = [&] {
        err << "kubolux-practice-sim: usage: kubolux-practice-sim [--children N] [--seed S] "
               "[--difficulty 1-3] [--level 1-12]\n";
        return 2;
    };
    // Arguments are read as pairs of name and value; a name left without a value is a usage error.
    // A repeated option replaces the earlier one.
    for (std::size_t k = 0; k < arguments.size(); k += 2) {
        if (k + 1 >= arguments.size())
            return usage();
        const std::string& name = arguments[k];
        const std::string& value = arguments[k + 1];
        long long number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The end must be the end of the text, so "12x" is refused, as is an empty value.
        if (error != std::errc() || end != value.data() + value.size() || number < 0)
            return usage();
        if (name == "--children" && number >= 1 && number <= 1'000'000)
            options.children = static_cast<int>(number);
        else if (name == "--seed" && number <= 0xFFFFFFFFll)
            options.seed = static_cast<std::uint32_t>(number);
        else if (name == "--difficulty" && number >= 1 && number <= 3)
            options.difficulties = {static_cast<int>(number)};
        else if (name == "--level" && number >= 1 && number <= 12)
            options.levels = {static_cast<int>(number)};
        else
            return usage();
    }
    const std::vector<LevelFigures> figures = run_simulation(options);
    // The 12 in this text repeats the default of simulate_child, which run_simulation relies on;
    // the two have to change together.
    out << "Tasks until every variant is known (three right in a row on different days), mean of "
        << options.children << " simulated children per row, 12 tasks a day, seed " << options.seed
        << ":\n\n"
        << figures_table(figures);
    return 0;
}

} // namespace kubolux::practice_sim
