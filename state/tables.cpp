// Start-up contents of the variant, selection and time limit tables.
#include "state/tables.h"

namespace kubolux {

void reset_variant_tables(Tables& tables) {
    tables.variant_counts = default_variant_counts;
    tables.task_selection.fill(0);
    for (int level = 1; level <= level_count; ++level)
        for (int difficulty = 1; difficulty <= difficulty_count; ++difficulty)
            for (int k = 1; k <= tables.variant_counts[level][difficulty]; ++k)
                *tables.selection_slot(level, difficulty, k) = k;
}

void reset_time_limits(Tables& tables) { tables.time_limits = default_time_limits; }

} // namespace kubolux
