// The knowledge model and the practice picker (first stubs; the model follows).
#include "game/practice.h"

namespace kubolux {

std::vector<VariantKnowledge> estimate_knowledge(std::span<const PracticeAnswer>,
                                                 std::span<const int> codes, std::int64_t) {
    std::vector<VariantKnowledge> knowledge;
    for (int code : codes) {
        knowledge.push_back({.code = code});
    }
    return knowledge;
}

std::vector<int> pick_practice_tasks(std::span<const PracticeAnswer>, std::span<const int> enabled,
                                     int count, std::int64_t, RandomSource& random) {
    std::vector<int> codes;
    if (enabled.empty()) {
        return codes;
    }
    for (int i = 0; i < (count < 1 ? 1 : count); ++i) {
        codes.push_back(enabled[static_cast<std::size_t>(random.r(static_cast<int>(enabled.size())))]);
    }
    return codes;
}

} // namespace kubolux
