// The task selection of the user's settings: reading it into the selection table and back.
#include "settings/task_selection_setting.h"

#include "toolkit/text_format.h"

#include <algorithm>
#include <charconv>

namespace kubolux {

// Moves the switched-off variants between the selection table, where a slot of 0 means off, and
// one settings line per level and difficulty. Both directions build the same key and limit variant
// numbers to the smaller of the row's variant count and selection_slots. Applying only writes
// zeros, so it cannot switch a variant back on.
std::string task_selection_key(int level, int difficulty) {
    return format_text("task_selection.%d.%d", level, difficulty);
}

std::vector<int> switched_off_variants(std::string_view value, int count) {
    std::vector<int> variants;
    const auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
    std::size_t start = 0;
    while (start < value.size()) {
        // Separators are skipped one at a time, so "2,, 5" yields 2 and 5 with no empty item
        // between them.
        if (separator(value[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < value.size() && !separator(value[end]))
            ++end;
        const std::string_view item = value.substr(start, end - start);
        int number = 0;
        const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), number);
        // The number must reach the end of the item; otherwise "2.5" would pass as 2. Digits too
        // large for int set error and are dropped too.
        if (error == std::errc() && stop == item.data() + item.size() && number >= 1 &&
            number <= count)
            variants.push_back(number);
        start = end;
    }
    return variants;
}

void apply_task_selection(const UserSettings& user, Tables& tables) {
    for (int level = 1; level <= level_count; ++level)
        for (int difficulty = 1; difficulty <= difficulty_count; ++difficulty) {
            const auto value = user.value(task_selection_key(level, difficulty));
            if (!value)
                continue;
            const int count = std::min(tables.variant_count(level, difficulty), selection_slots);
            for (const int variant : switched_off_variants(*value, count))
                *tables.selection_slot(level, difficulty, variant) = 0;
        }
}

void keep_task_selection(UserSettings& user, const Tables& tables, int level, int difficulty) {
    const int count = std::min(tables.variant_count(level, difficulty), selection_slots);
    std::string off;
    // With slots 2 and 5 at 0 this builds "2,5"; the comma is added only once off holds something.
    for (int k = 1; k <= count; ++k)
        if (const int* slot = tables.selection_slot(level, difficulty, k); slot && *slot == 0)
            off += (off.empty() ? "" : ",") + std::to_string(k);
    const std::string key = task_selection_key(level, difficulty);
    if (off.empty())
        user.set_values(key, {});
    else
        user.set_value(key, off);
}

} // namespace kubolux
