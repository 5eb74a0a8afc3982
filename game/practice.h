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
// answers of other variants, and answers in the future of now_seconds, are passed over.
std::vector<VariantKnowledge> estimate_knowledge(std::span<const PracticeAnswer> answers,
                                                 std::span<const int> codes,
                                                 std::int64_t now_seconds);

// The task codes of a practice game of `count` tasks at level and difficulty (only enabled
// variants: `enabled` lists them; the levels below may add a few review tasks of mastered
// variants), lowest estimate first, with spacing: no variant twice in a row, a known one not
// before its due time. Never empty when `enabled` is not.
std::vector<int> pick_practice_tasks(std::span<const PracticeAnswer> answers,
                                     std::span<const int> enabled, int count,
                                     std::int64_t now_seconds, RandomSource& random);

} // namespace kubolux
