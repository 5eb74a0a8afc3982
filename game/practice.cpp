// The knowledge model and the practice picker: knowledge tracing per task variant, with a memory
// that fades between answers, and a game's tasks picked from it, weakest first, with spacing.
#include "game/practice.h"

#include "tasks/task_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace kubolux {

namespace {

constexpr std::int64_t seconds_per_day = 24 * 60 * 60;
// Rights closer together than this fall on one day: the memory grows once a day.
constexpr std::int64_t another_day = 12 * 60 * 60;

// The most boxes a task code can have, to keep the table of guesses small: codes run up to
// 12 × 1000 + 3 × 100 + the variants.
constexpr int highest_code = 12399;

int boxes_of_task(const Task& task) {
    switch (task.board_kind) {
    case BoardKind::comparison:
        return 3;
    case BoardKind::operators:
        return 4;
    case BoardKind::plane_figures:
    case BoardKind::solids:
    case BoardKind::angles_and_lines:
        return 6;
    case BoardKind::numbers:
        break;
    }
    const int count = std::max(1, task.option_count);
    // A pair is one box of each of the two rows.
    return task.answer_mode == AnswerMode::two_numbers ? count * count : count;
}

struct Trace {
    double learned = 0;     // after the last answer, before forgetting
    double half_life = 0;   // of the memory, in seconds
    std::int64_t last = 0;  // the last answer
    std::int64_t last_growth = 0; // the last right that made the memory grow (0: none since wrong)
    int right_days = 0;           // rights in a row on different days
    bool mastered = false;        // until the next wrong answer
    int answers = 0;
};

// The chance that what was learned at `from` is still known at `to`.
double retention(const Trace& trace, std::int64_t to) {
    const double elapsed = static_cast<double>(std::max<std::int64_t>(0, to - trace.last));
    return std::exp2(-elapsed / trace.half_life);
}

void trace_answer(Trace& trace, const PracticeAnswer& answer, double guess) {
    const PracticeParameters& p = practice_parameters;
    double known = trace.answers == 0 ? p.initial : trace.learned * retention(trace, answer.at_seconds);
    // Bayes on the answer: a right one is knowing without a slip or a guess without knowing.
    if (answer.right) {
        const double by_knowing = known * (1 - p.slip);
        known = by_knowing / (by_knowing + (1 - known) * guess);
    } else {
        const double by_knowing = known * p.slip;
        known = by_knowing / (by_knowing + (1 - known) * (1 - guess));
    }
    // The solution shown after the task teaches.
    known += (1 - known) * p.learning;

    if (trace.answers == 0)
        trace.half_life = p.first_half_life_days * seconds_per_day;
    if (answer.right) {
        if (trace.last_growth == 0 || answer.at_seconds - trace.last_growth >= another_day) {
            trace.half_life =
                std::min(trace.half_life * p.half_life_growth, p.longest_half_life_days * seconds_per_day);
            trace.last_growth = answer.at_seconds;
            ++trace.right_days;
        }
    } else {
        trace.half_life =
            std::max(p.first_half_life_days * seconds_per_day, trace.half_life / p.half_life_growth);
        trace.last_growth = 0;
        trace.right_days = 0;
    }
    trace.mastered = answer.right && (trace.mastered || (known >= p.mastered &&
                                                         trace.right_days >= p.mastered_days));
    trace.learned = known;
    trace.last = answer.at_seconds;
    ++trace.answers;
}

VariantKnowledge knowledge_of(int code, const Trace& trace, std::int64_t now_seconds) {
    VariantKnowledge knowledge{.code = code, .known = practice_parameters.initial};
    knowledge.answers = trace.answers;
    if (trace.answers == 0)
        return knowledge;
    knowledge.known = trace.learned * retention(trace, now_seconds);
    if (trace.mastered) {
        knowledge.mastery = Mastery::known;
        // Back when about half of it may be forgotten, as with a box of flash cards whose
        // intervals double.
        knowledge.due_seconds = trace.last + static_cast<std::int64_t>(trace.half_life);
    } else {
        knowledge.mastery = Mastery::practising;
    }
    return knowledge;
}

bool is_due(const VariantKnowledge& knowledge, std::int64_t now_seconds) {
    return knowledge.mastery != Mastery::known || knowledge.due_seconds <= now_seconds;
}

// Lays out `count` tasks from the pool, lowest priority first; a task taken weighs `repeat_cost`
// more for the next one, and the task before is never taken again when another is there.
void lay_out(std::vector<int>& tasks, std::vector<std::pair<double, int>> pool, int count) {
    for (int k = 0; k < count && !pool.empty(); ++k) {
        const int before = tasks.empty() ? 0 : tasks.back();
        auto best = pool.end();
        for (auto it = pool.begin(); it != pool.end(); ++it) {
            if (it->second == before && pool.size() > 1)
                continue;
            if (best == pool.end() || it->first < best->first)
                best = it;
        }
        tasks.push_back(best->second);
        best->first += practice_parameters.repeat_cost;
    }
}

} // namespace

double guess_chance(int code) {
    static const std::vector<double> guesses = [] {
        std::vector<double> table(highest_code + 1, 0.0);
        for (const int known_code : known_task_codes()) {
            if (known_code < 0 || known_code > highest_code)
                continue;
            RandomSource random;
            const std::optional<Task> task = generate_task(random, known_code);
            table[static_cast<std::size_t>(known_code)] = task ? 1.0 / boxes_of_task(*task) : 0.0;
        }
        return table;
    }();
    if (code < 0 || code > highest_code)
        return 0.0;
    return guesses[static_cast<std::size_t>(code)];
}

std::vector<VariantKnowledge> estimate_knowledge(std::span<const PracticeAnswer> answers,
                                                 std::span<const int> codes,
                                                 std::int64_t now_seconds) {
    std::vector<const PracticeAnswer*> usable;
    for (const PracticeAnswer& answer : answers) {
        if (answer.at_seconds >= 0 && answer.at_seconds <= now_seconds && guess_chance(answer.code) > 0 &&
            std::find(codes.begin(), codes.end(), answer.code) != codes.end())
            usable.push_back(&answer);
    }
    std::stable_sort(usable.begin(), usable.end(), [](const auto* a, const auto* b) {
        return a->at_seconds < b->at_seconds;
    });

    std::vector<VariantKnowledge> knowledge;
    knowledge.reserve(codes.size());
    for (const int code : codes) {
        Trace trace;
        const double guess = guess_chance(code);
        for (const PracticeAnswer* answer : usable) {
            if (answer->code == code)
                trace_answer(trace, *answer, guess);
        }
        knowledge.push_back(knowledge_of(code, trace, now_seconds));
    }
    return knowledge;
}

std::vector<int> pick_practice_tasks(std::span<const PracticeAnswer> answers,
                                     std::span<const int> enabled, int count,
                                     std::int64_t now_seconds, RandomSource& random) {
    return pick_practice_tasks(answers, enabled, {}, count, now_seconds, random);
}

std::vector<int> pick_practice_tasks(std::span<const PracticeAnswer> answers,
                                     std::span<const int> enabled, std::span<const int> review,
                                     int count, std::int64_t now_seconds, RandomSource& random) {
    std::vector<int> codes;
    for (const int code : enabled) {
        if (guess_chance(code) > 0 && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    std::vector<int> tasks;
    if (codes.empty())
        return tasks;
    count = std::max(1, count);

    // A draw for each variant first, in the order given, so that equal estimates (a new child)
    // come in an order of their own every game.
    const auto with_tie_breaks = [&](const std::vector<VariantKnowledge>& knowledge) {
        std::vector<std::pair<double, int>> pool;
        for (const VariantKnowledge& variant : knowledge) {
            const double tie_break = random.r(1000) * 1e-6;
            pool.emplace_back(variant.known + tie_break, variant.code);
        }
        return pool;
    };

    const std::vector<VariantKnowledge> knowledge = estimate_knowledge(answers, codes, now_seconds);
    std::vector<VariantKnowledge> due;
    std::vector<VariantKnowledge> waiting;
    for (const VariantKnowledge& variant : knowledge)
        (is_due(variant, now_seconds) ? due : waiting).push_back(variant);
    // Too few are due to fill the game without asking one of them more than a few times: the
    // known ones nearest their time fill in.
    std::sort(waiting.begin(), waiting.end(),
              [](const auto& a, const auto& b) { return a.due_seconds < b.due_seconds; });
    const std::size_t enough = static_cast<std::size_t>(
        std::max(2, (count + practice_parameters.most_per_game - 1) / practice_parameters.most_per_game));
    for (std::size_t k = 0; due.size() < enough && k < waiting.size(); ++k)
        due.push_back(waiting[k]);

    // Review of the levels below: mastered variants whose time has come, a few of them.
    std::vector<int> review_codes;
    for (const int code : review) {
        if (guess_chance(code) > 0 && std::find(codes.begin(), codes.end(), code) == codes.end() &&
            std::find(review_codes.begin(), review_codes.end(), code) == review_codes.end())
            review_codes.push_back(code);
    }
    std::vector<VariantKnowledge> reviews;
    for (const VariantKnowledge& variant :
         estimate_knowledge(answers, review_codes, now_seconds)) {
        if (variant.mastery == Mastery::known && variant.due_seconds <= now_seconds)
            reviews.push_back(variant);
    }
    std::sort(reviews.begin(), reviews.end(),
              [](const auto& a, const auto& b) { return a.known < b.known; });
    const int review_count = std::min(static_cast<int>(reviews.size()),
                                      count / practice_parameters.tasks_per_review);
    reviews.resize(static_cast<std::size_t>(review_count));

    lay_out(tasks, with_tie_breaks(due), count - review_count);
    // The reviews go between the level's tasks, spread evenly.
    const int level_tasks = static_cast<int>(tasks.size());
    for (int k = 0; k < review_count; ++k) {
        const int at = (k + 1) * level_tasks / (review_count + 1) + k;
        tasks.insert(tasks.begin() + at, reviews[static_cast<std::size_t>(k)].code);
    }
    return tasks;
}

} // namespace kubolux
