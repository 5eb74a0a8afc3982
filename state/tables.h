// The three tables that decide what a game can hold: how many variants each level and difficulty
// has, which of them are enabled, and the seconds allowed per task. What they start with comes
// from the level sources (tasks/task_generator.h).
#pragma once

#include <array>

namespace kubolux {

inline constexpr int level_count = 12;
inline constexpr int difficulty_count = 3;
inline constexpr int selection_slots = 30;
// The task selection table is one block of integers: per level four rows (difficulty 0 to 3,
// row 0 unused), each 31 integers wide of which the first 30 hold the slots.
inline constexpr int selection_row_stride = selection_slots + 1;
inline constexpr int selection_level_stride = (difficulty_count + 1) * selection_row_stride;

// The code of a task variant, as the catalogue names it: 3104 is variant 4 of level 3,
// difficulty 1.
constexpr int task_code(int level, int difficulty, int variant) {
    return level * 1000 + difficulty * 100 + variant;
}

// The parts of a task code; a code outside the catalogue's shape gives parts outside its ranges.
struct TaskCodeParts {
    int level = 0;
    int difficulty = 0;
    int variant = 0;
};

constexpr TaskCodeParts decode_task_code(int code) {
    return {code / 1000, code / 100 % 10, code % 100};
}

// [level][difficulty], row and column 0 unused.
using LevelDifficultyTable = std::array<std::array<int, difficulty_count + 1>, level_count + 1>;

struct Tables {
    LevelDifficultyTable variant_counts{};
    // Slot k of level L and difficulty D is element L × 124 + D × 31 + k − 1: it holds k when
    // variant k is enabled and 0 when it is not.
    std::array<int, (level_count + 1) * selection_level_stride> task_selection{};
    LevelDifficultyTable time_limits{};

    static bool in_range(int level, int difficulty) {
        return level >= 0 && level <= level_count && difficulty >= 0 &&
               difficulty <= difficulty_count;
    }
    int variant_count(int level, int difficulty) const {
        return in_range(level, difficulty) ? variant_counts[level][difficulty] : 0;
    }
    int time_limit(int level, int difficulty) const {
        return in_range(level, difficulty) ? time_limits[level][difficulty] : 0;
    }
    // Slot k (1..30) of a row; nullptr outside the table.
    int* selection_slot(int level, int difficulty, int k) {
        if (!in_range(level, difficulty) || k < 1 || k > selection_slots)
            return nullptr;
        return &task_selection[selection_index(level, difficulty, k)];
    }
    const int* selection_slot(int level, int difficulty, int k) const {
        if (!in_range(level, difficulty) || k < 1 || k > selection_slots)
            return nullptr;
        return &task_selection[selection_index(level, difficulty, k)];
    }

  private:
    static std::size_t selection_index(int level, int difficulty, int k) {
        return static_cast<std::size_t>(level * selection_level_stride +
                                        difficulty * selection_row_stride + k - 1);
    }
};

} // namespace kubolux
