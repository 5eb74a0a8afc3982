// The state of the game that runs now: counters, ratios, times, and the option lists.
#pragma once

#include "state/task_record.h"

#include <array>

namespace kubolux {

inline constexpr int option_slots = 10;

// The ten slots of one option list, numbered 1..10 (slot 0 unused); the options are slots 1..n.
template <typename Slot> using OptionSlots = std::array<Slot, option_slots + 1>;

// One option list per task index (entry 0 unused, as in the task record).
struct OptionLists {
    std::array<OptionSlots<int>, max_tasks + 1> numbers{};
    std::array<OptionSlots<int>, max_tasks + 1> second_numbers{};
    std::array<OptionSlots<double>, max_tasks + 1> decimals{};
};

struct GameState {
    int task_index = 0;
    int right_answers = 0;
    int wrong_answers = 0;
    int first_variant = 0;
    double error_free_ratio = 0.0;
    double share_right = 0.0;
    long long task_start_time = 0;
    // With VORLESEN on, the task's time starts once its question has been heard: until then
    // the answer input watches the reading.
    bool time_waits_for_reading = false;
    // Drawn for each task that builds options; keeps its value between tasks.
    int option_offset = 0;
    // The two-number input: the numbers picked so far and how many of the two rows have a pick.
    int first_picked = 0;
    int second_picked = 0;
    int click_count = 0;
    // The box position 0..5 that the number, decimal or figure input took last; -1 for none.
    int picked_position = -1;
    // 0, 1 or 2: how far the wait reminders of the current answer input have gone.
    int wait_stage = 0;
};

} // namespace kubolux
