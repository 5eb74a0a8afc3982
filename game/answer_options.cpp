// The answer option builders: fill, de-duplicate, shuffle and sort the option lists of the current
// task around the correct answer in slot 1.
#include "game/answer_options.h"

#include "game/answer_board.h"
#include "state/program.h"
#include "state/rules.h"
#include "tasks/task.h"

#include <algorithm>
#include <utility>

namespace kubolux {

namespace {

// The option count n, kept within the ten slots of a list so no write leaves it.
int current_count(const TaskRecord& record) {
    return std::clamp(record.option_count, 1, option_slots);
}

// Integer options are equal by value.
struct SameNumber {
    bool operator()(int first, int second) const { return first == second; }
};

// Decimal options are equal when they print alike on the board: a value a hair off another
// would show the same number in a second box.
struct SameShown {
    int decimals;
    bool operator()(double first, double second) const {
        return shown_alike(first, second, decimals);
    }
};

SameShown same_shown(const TaskRecord& record) { return SameShown{record.decimals}; }

// Draws the option offset O = (random mod 2n) - n, a whole number from -n to n - 1.
int drawn_offset(int count, RandomSource& random) { return random.r(2 * count) - count; }

// A value on the other side of zero than the answer is mirrored onto the answer's side: the
// options of an amount are never negative, and those of a negative answer keep its minus, so that
// no box stands out by its sign. Zero stays as it is.
template <typename Slot> Slot on_the_answers_side(Slot value, Slot answer) {
    const bool other_side = answer < 0 ? value > 0 : value < 0;
    return other_side ? -value : value;
}

// How a near builder spaces its distractors: from which slot, above which answer in coarse steps
// with a jitter, and how far a value that hits slot 1 moves out in that case.
struct NearSpacing {
    int first_slot = 2;
    int coarse_above = 50;
    int coarse_step = 10;
    int coarse_fallback_step = 10;
};

// Fills slots first..n on alternating sides of the answer (the first above, the next below, ...),
// shifted by the offset; above the threshold in coarse steps with a jitter of -2..1 (one draw per
// slot). A value that hits slot 1 (`same` says when) moves one step further out; a value on the
// other side of zero than the answer is mirrored. The sums are formed in the same order for
// integers and doubles.
template <typename Slot, typename Same>
void fill_near(OptionSlots<Slot>& slots, Slot answer, int offset, int count, RandomSource& random,
               Same same, NearSpacing spacing = {}) {
    int sign = -1;
    for (int k = spacing.first_slot; k <= count; ++k) {
        sign = -sign;
        Slot value = 0;
        if (answer > spacing.coarse_above) {
            const int jitter = random.r(4);
            const int step = spacing.coarse_step;
            value = jitter + (step * offset + answer) + (step * k - step) * sign - 2;
            if (same(value, slots[1]))
                value = spacing.coarse_fallback_step * offset + answer +
                        spacing.coarse_fallback_step * k * sign;
        } else {
            value = offset + answer + (k - 1) * sign;
            if (same(value, slots[1]))
                value = offset + answer + k * sign;
        }
        slots[k] = on_the_answers_side(value, answer);
    }
}

// Slots 2..n above the answer, in coarse steps above 50; no draws.
void fill_upward(OptionSlots<int>& slots, int answer, int offset, int count) {
    for (int k = 2; k <= count; ++k) {
        const int value =
            answer > 50 ? answer + 10 * offset + 10 * k - 10 : answer + offset + k - 1;
        // A value of zero or below would be no sensible count; twice the answer stands in.
        slots[k] = value <= 0 ? 2 * answer : value;
    }
}

// Slots 2..n as single digits on alternating sides of the digit; no draws.
void fill_digits(OptionSlots<double>& slots, double digit, int count, SameShown same) {
    int sign = -1;
    for (int k = 2; k <= count; ++k) {
        sign = -sign;
        double value = digit + (k - 1) * sign;
        if (same(value, slots[1]))
            value = digit + k * sign;
        value = on_the_answers_side(value, digit);
        // Wrap back into the single digits: 10 becomes 1, 12 becomes 3.
        if (value > 9)
            value = value - 9;
        slots[k] = value;
    }
}

// The two classic slips of a place-value task, the comma one place too far either way, then
// near values from slot 4 on, in steps of a hundred above 100. Like every builder it leaves the
// slots beyond n alone.
void fill_tenfold(OptionSlots<double>& slots, double decimal, int offset, int count,
                  RandomSource& random, SameShown same) {
    if (count >= 2)
        slots[2] = decimal * 0.1;
    if (count >= 3)
        slots[3] = decimal * 10;
    fill_near(slots, decimal, offset, count, random, same, NearSpacing{4, 100, 100, 10});
}

// The answer in slot 1, then slots 2..n on alternating sides at steps that grow with the answer.
// A value on the other side of zero than the answer is mirrored; where the mirror repeats the
// answer or an earlier slot, the value goes to the answer's other side instead (the answer plus
// k steps instead of minus), which no slot holds, so the distinct step finds nothing to draw for.
void fill_scaled(OptionSlots<double>& slots, double decimal, int count, SameShown same) {
    const double step = scaled_option_step(decimal);
    slots[1] = decimal;
    const auto repeats = [&](double value, int k) {
        for (int earlier = 1; earlier < k; ++earlier)
            if (same(value, slots[earlier]))
                return true;
        return false;
    };
    int sign = -1;
    for (int k = 2; k <= count; ++k) {
        sign = -sign;
        const double value = decimal + k * sign * step;
        const double mirrored = on_the_answers_side(value, decimal);
        slots[k] = mirrored != value && repeats(mirrored, k) ? decimal - k * sign * step : mirrored;
    }
}

// Moves every slot that repeats an earlier one by (random mod max_step) + 1 away from zero on the
// answer's side (up, or down for a negative answer, so that no option crosses zero), pass after
// pass, until a pass finds no equal pair (`same` says which are equal) or the pass limit is
// reached. Slot 1, the answer, is never changed.
template <typename Slot, typename Same>
void make_distinct(OptionSlots<Slot>& slots, int count, int max_step, RandomSource& random,
                   Same same) {
    const int passes = distinct_pass_limit(count);
    for (int pass = 0; pass < passes; ++pass) {
        bool found = false;
        for (int a = 1; a < count; ++a) {
            for (int b = a + 1; b <= count; ++b) {
                if (!same(slots[a], slots[b]))
                    continue;
                const Slot step = random.r(max_step) + 1;
                slots[b] += slots[1] < 0 ? -step : step;
                found = true;
            }
        }
        if (!found)
            return;
    }
}

// n swaps of two slots, each picked by one draw (first a, then b).
template <typename Slot>
void shuffle_slots(OptionSlots<Slot>& slots, int count, RandomSource& random) {
    for (int swap = 0; swap < count; ++swap) {
        const int a = random.r(count) + 1;
        const int b = random.r(count) + 1;
        std::swap(slots[a], slots[b]);
    }
}

void sort_slots(OptionSlots<int>& slots, int count) {
    std::sort(slots.begin() + 1, slots.begin() + 1 + count);
}

} // namespace

int distinct_pass_limit(int count) {
    if (count < 1)
        return 100;
    return 99 / count + 1;
}

double scaled_option_step(double decimal) {
    if (decimal <= 10)
        return 1;
    if (decimal <= 500)
        return 5;
    if (decimal <= 5000)
        return 10;
    if (decimal <= 50000)
        return 100;
    if (decimal <= 500000)
        return 500;
    return 1000;
}

// Every routine below works on the current task's lists; outside task indices 1..24 it does
// nothing (no writes, no draws).

void start_options(OptionWork work) {
    if (const auto task = current_task(work)) {
        work.game.option_offset = drawn_offset(current_count(work.record), work.random);
        task->numbers[1] = task->correct_answer;
    }
}

void start_second_options(OptionWork work) {
    if (const auto task = current_task(work)) {
        work.game.option_offset = drawn_offset(current_count(work.record), work.random);
        task->second_numbers[1] = task->second_answer;
    }
}

void start_decimal_options(OptionWork work) {
    if (const auto task = current_task(work)) {
        work.game.option_offset = drawn_offset(current_count(work.record), work.random);
        task->decimals[1] = task->decimal_answer;
    }
}

void build_near_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_near(task->numbers, task->correct_answer, work.game.option_offset,
                  current_count(work.record), work.random, SameNumber{});
}

void build_near_second_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_near(task->second_numbers, task->second_answer, work.game.option_offset,
                  current_count(work.record), work.random, SameNumber{});
}

void build_upward_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_upward(task->numbers, task->correct_answer, work.game.option_offset,
                    current_count(work.record));
}

void build_count_options(OptionWork work) {
    if (const auto task = current_task(work)) {
        const int count = current_count(work.record);
        for (int k = 1; k <= count; ++k)
            task->numbers[k] = k;
    }
}

void build_near_decimal_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_near(task->decimals, task->decimal_answer, work.game.option_offset,
                  current_count(work.record), work.random, same_shown(work.record));
}

void build_digit_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_digits(task->decimals, task->decimal_answer, current_count(work.record),
                    same_shown(work.record));
}

void build_tenfold_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_tenfold(task->decimals, task->decimal_answer, work.game.option_offset,
                     current_count(work.record), work.random, same_shown(work.record));
}

void build_scaled_decimal_options(OptionWork work) {
    if (const auto task = current_task(work))
        fill_scaled(task->decimals, task->decimal_answer, current_count(work.record),
                    same_shown(work.record));
}

void make_options_distinct(OptionWork work) {
    if (const auto task = current_task(work))
        make_distinct(task->numbers, current_count(work.record), distinct_step_most,
                      work.random, SameNumber{});
}

void make_second_options_distinct(OptionWork work) {
    if (const auto task = current_task(work))
        make_distinct(task->second_numbers, current_count(work.record),
                      second_list_distinct_step_most, work.random, SameNumber{});
}

void make_decimal_options_distinct(OptionWork work) {
    if (const auto task = current_task(work))
        make_distinct(task->decimals, current_count(work.record), distinct_step_most,
                      work.random, same_shown(work.record));
}

void shuffle_options(OptionWork work) {
    if (const auto task = current_task(work))
        shuffle_slots(task->numbers, current_count(work.record), work.random);
}

void shuffle_decimal_options(OptionWork work) {
    if (const auto task = current_task(work))
        shuffle_slots(task->decimals, current_count(work.record), work.random);
}

void sort_options(OptionWork work) {
    if (const auto task = current_task(work))
        sort_slots(task->numbers, current_count(work.record));
}

void sort_second_options(OptionWork work) {
    if (const auto task = current_task(work))
        sort_slots(task->second_numbers, current_count(work.record));
}

OptionWork option_work(Program& program) {
    return {program.random, program.record, program.options, program.game};
}

// ---- The builders of a task ------------------------------------------------------------------

namespace {

// Draws the offset and fills slot 1 of the list the builder fills (or only slot 1, keeping the
// offset of the task before).
void start_list(OptionWork work, const OptionRecipe& recipe, bool decimal) {
    if (decimal)
        start_decimal_options(work);
    else if (recipe.fresh_offset)
        start_options(work);
    else if (const auto task = current_task(work))
        task->numbers[1] = task->correct_answer;
}

bool is_decimal_builder(OptionBuilder builder) {
    return builder == OptionBuilder::decimal_near || builder == OptionBuilder::digit ||
           builder == OptionBuilder::tenfold || builder == OptionBuilder::scaled_decimal;
}

void run_builder(OptionWork work, OptionBuilder builder) {
    switch (builder) {
    case OptionBuilder::none:
        return;
    case OptionBuilder::near:
        build_near_options(work);
        return;
    case OptionBuilder::upward:
        build_upward_options(work);
        return;
    case OptionBuilder::count:
        build_count_options(work);
        return;
    case OptionBuilder::decimal_near:
        build_near_decimal_options(work);
        return;
    case OptionBuilder::digit:
        build_digit_options(work);
        return;
    case OptionBuilder::tenfold:
        build_tenfold_options(work);
        return;
    case OptionBuilder::scaled_decimal:
        build_scaled_decimal_options(work);
        return;
    }
}

} // namespace

void build_options(OptionWork work, const Task& task) {
    const OptionRecipe& recipe = task.options;
    if (recipe.builder == OptionBuilder::none)
        return;
    const bool decimal = is_decimal_builder(recipe.builder);
    start_list(work, recipe, decimal);
    run_builder(work, recipe.builder);
    if (decimal) {
        make_decimal_options_distinct(work);
        shuffle_decimal_options(work);
        return;
    }
    if (recipe.builder != OptionBuilder::count)
        make_options_distinct(work);
    if (recipe.after_distinct != nullptr)
        if (const auto entries = current_task(work))
            recipe.after_distinct(entries->numbers, task);
    if (recipe.order == OptionOrder::sort)
        sort_options(work);
    else
        shuffle_options(work);
    if (recipe.second_list) {
        start_second_options(work);
        build_near_second_options(work);
        make_second_options_distinct(work);
        sort_second_options(work);
    }
}


} // namespace kubolux
