// Practice that adapts to the child: what the child's record says of each task variant (knowledge
// tracing with forgetting) and the tasks of a practice game picked from it.
#pragma once

#include "state/random_source.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kubolux {

// One answered task of a child from the record (skipped tasks are left out).
struct PracticeAnswer {
    int code = 0;                    // the task variant's code
    std::int64_t at_seconds = 0;     // when it was answered (seconds since the epoch)
    bool right = false;
};

// The model's parameters (the README's section on practising says where they come from).
struct PracticeParameters {
    // Knowledge tracing: the chance of knowing a variant before its first answer, of learning it
    // from one task (its solution is shown), of a slip when known. The guess is the variant's own.
    double initial = 0.25;
    double learning = 0.2;
    double slip = 0.1;
    // Known (mastered): from an answer with this estimate after it, right so many times in a row
    // on different days (at least 12 hours apart), until the next wrong answer.
    double mastered = 0.95;
    int mastered_days = 3;
    // The memory's half-life after the first answer, in days; a right answer on another day
    // multiplies it by the growth, a wrong one divides it (not below the first).
    double first_half_life_days = 1.0;
    double half_life_growth = 2.0;
    double longest_half_life_days = 1000.0;
    // The picker: a variant taken once in a game weighs this much more for the next task.
    double repeat_cost = 0.5;
    // When fewer variants are due than a game needs to ask none of them more often than this,
    // the known ones nearest their due time fill in.
    int most_per_game = 4;
    // One review task of the levels below per this many tasks at most.
    int tasks_per_review = 6;
};
inline constexpr PracticeParameters practice_parameters{};

// The chance of a right answer by guessing: 1 / the boxes of the variant's board (a pair of two
// rows of six is one of 36); 0 for a code that names no variant.
double guess_chance(int code);

enum class Mastery { not_practised, practising, known };

// What the model estimates of one variant now.
struct VariantKnowledge {
    int code = 0;
    double known = 0;                // the estimated chance that the child knows it
    Mastery mastery = Mastery::not_practised;
    std::int64_t due_seconds = 0;    // not to come back before (0: any time)
    int answers = 0;
};

// The model over the given variants, from the child's answers in any order (sorted inside);
// answers of other variants or of codes that name none, answers in the future of now_seconds
// and before 1970 are passed over.
std::vector<VariantKnowledge> estimate_knowledge(std::span<const PracticeAnswer> answers,
                                                 std::span<const int> codes,
                                                 std::int64_t now_seconds);

// The task codes of a practice game of `count` tasks at level and difficulty (only enabled
// variants: `enabled` lists them; the levels below may add a few review tasks of mastered
// variants), lowest estimate first, with spacing: no variant twice in a row, a known one not
// before its due time (unless fewer variants are due than a game needs to ask none of them more
// than four times: then the known ones nearest their due time fill in). A count below 1 is
// taken as 1. Never empty when `enabled` names a variant; codes that name none are passed over.
std::vector<int> pick_practice_tasks(std::span<const PracticeAnswer> answers,
                                     std::span<const int> enabled, int count,
                                     std::int64_t now_seconds, RandomSource& random);
// The same with the variants of the levels below: of those the child has mastered and whose due
// time has come, up to one per six tasks joins the game, spread between the level's tasks.
std::vector<int> pick_practice_tasks(std::span<const PracticeAnswer> answers,
                                     std::span<const int> enabled, std::span<const int> review,
                                     int count, std::int64_t now_seconds, RandomSource& random);

} // namespace kubolux
