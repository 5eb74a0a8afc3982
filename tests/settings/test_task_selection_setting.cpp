// The task selection in the user's settings: the values read into the selection table, malformed
// ones passed over, and the rows written back.
#include "settings/task_selection_setting.h"

#include "tasks/task_generator.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

// Follows switched-off task variants from the comma-separated text of one row into a freshly reset
// selection table and back into the settings. A slot holds its own variant number while switched
// on and 0 once switched off. Expected tables start from the same reset state, so whole tables can
// be compared.
TEST(TaskSelectionSetting, AValueNamesTheVariantsOfItsRowAndNothingElse) {
    struct Case {
        const char* name;
        const char* value;
        std::vector<int> variants; // of a row of 10
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"two", "2,5", {2, 5}},
        {"blanks and empty items", "  7 ,, 9\t", {7, 9}},
        {"blanks only between", "1 3", {1, 3}},
        {"the row's edges", "1,10", {1, 10}},
        {"outside the row", "0,11,-1,2147483648,99999999999", {}},
        {"no whole numbers", "x,2.5,+3,3a,,0x4", {}},
        {"good among bad", "x,4,", {4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(switched_off_variants(c.value, 10), c.variants) << c.name;
}

TEST(TaskSelectionSetting, TheSettingsSwitchOffTheirVariantsOfEachRow) {
    UserSettings user;
    user.set_value("task_selection.3.1", "2,5");
    // One bad item does not spoil the line: 7 is past the row's end and x is no number, yet 6 is
    // still switched off.
    user.set_value("task_selection.4.2", "6,7,x"); // 4.2 has six variants
    user.set_value("task_selection.1.1", "");
    user.set_value("task_selection.13.1", "1"); // no such level
    user.set_value("task_selection.2", "1");
    Tables tables;
    reset_variant_tables(tables);
    // Copied before the settings are applied, so a slot touched by one of the bad keys shows up as
    // a difference.
    Tables expected = tables;
    *expected.selection_slot(3, 1, 2) = 0;
    *expected.selection_slot(3, 1, 5) = 0;
    *expected.selection_slot(4, 2, 6) = 0;
    apply_task_selection(user, tables);
    EXPECT_EQ(tables.task_selection, expected.task_selection);
}

TEST(TaskSelectionSetting, ARowIsKeptAsItsSwitchedOffVariantsAndAFullRowAsNoLine) {
    Tables tables;
    reset_variant_tables(tables);
    UserSettings user;
    user.set_value("name", "Ida");
    *tables.selection_slot(11, 2, 1) = 0;
    *tables.selection_slot(11, 2, 27) = 0;
    keep_task_selection(user, tables, 11, 2);
    EXPECT_EQ(user.value("task_selection.11.2"), "1,27");

    // A second reset table reads the line back, which shows that writing and reading agree on
    // "1,27".
    Tables read;
    reset_variant_tables(read);
    apply_task_selection(user, read);
    EXPECT_EQ(read.task_selection, tables.task_selection);

    *tables.selection_slot(11, 2, 1) = 1;
    *tables.selection_slot(11, 2, 27) = 27;
    keep_task_selection(user, tables, 11, 2);
    EXPECT_EQ(user.value("task_selection.11.2"), std::nullopt);
    // One entry is left: filling the row again removed its key instead of storing an empty value.
    EXPECT_EQ(user.entries.size(), 1u);
}

} // namespace
} // namespace kubolux
