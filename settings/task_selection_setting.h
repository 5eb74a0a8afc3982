// The task selection a user keeps between runs: per level and difficulty the variants switched
// off, as the line "task_selection.L.D=2,5" of the user's settings file.
#pragma once

#include "state/tables.h"
#include "state/user_settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

// "task_selection.3.1" for level 3, difficulty 1.
std::string task_selection_key(int level, int difficulty);

// The variant numbers a value names, in its order: whole numbers from 1 to `count`, apart by
// commas or blanks. Anything else in it ("x", "0", "31", "-2", "2.5") is passed over.
std::vector<int> switched_off_variants(std::string_view value, int count);

// Switches off in the selection table what the settings keep switched off, for every level and
// difficulty; a row without a line (or with an empty one) stays as it is. Meant for a table
// just reset, with every variant on.
void apply_task_selection(const UserSettings& user, Tables& tables);

// Keeps the row of a level and difficulty in the settings: the numbers of the variants switched
// off, "2,5"; a row with every variant on has no line.
void keep_task_selection(UserSettings& user, const Tables& tables, int level, int difficulty);

} // namespace kubolux
