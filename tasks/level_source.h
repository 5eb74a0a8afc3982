// What a level source gives the program: its variants (rows of data and routines) and its rows
// of the case table, which tell the game loop how each difficulty's tasks are set up, built,
// answered and solved.
#pragma once

#include "state/task_record.h"
#include "tasks/task_rows.h"

#include <array>
#include <optional>
#include <span>

namespace kubolux {

class TaskContext;
struct Program;

using VariantRoutine = void (*)(TaskContext&);

// An irregular variant: a routine of its own.
struct Variant {
    int code;
    VariantRoutine run;
};

// The builder that fills the option list after slot 1.
enum class OptionBuilder {
    none, // no options: the board shows what the variant set up
    near,
    upward,
    count,
    decimal_near,
    digit,
    tenfold,
    scaled_decimal,
};

enum class OptionOrder { sort, shuffle };

// "near, distinct, sort" and its kin. Decimal builders are always followed by the decimal
// distinct step and the decimal shuffle; the count builder by the shuffle alone.
struct OptionRecipe {
    OptionBuilder builder = OptionBuilder::none;
    OptionOrder order = OptionOrder::sort;
    // Two-number rows: then the second list, near, distinct, sorted, with a fresh offset.
    bool second_list = false;
    // false: no new option offset is drawn; the offset of the task before is used.
    bool fresh_offset = true;
    // A level's own step on the option list after the distinct step and before the order
    // of an integer list; it makes no draw.
    void (*after_distinct)(Program& program) = nullptr;
};

inline constexpr OptionRecipe near_sorted{OptionBuilder::near, OptionOrder::sort};
inline constexpr OptionRecipe near_shuffled{OptionBuilder::near, OptionOrder::shuffle};

enum class AnswerInput { number, decimal, figure, two_number };

enum class SolutionLine {
    none,
    integer,      // " \n LSG = %d "
    two_numbers,  // "\n LSG = %d ; %d"
    decimal,      // " \n LSG = %2.3f "
    decimal_wide, // " LSG = %6.3f "
};

// One row of the case table: one level and difficulty. A setting left empty stays as it is.
struct CaseRow {
    // Before the generator.
    const char* font = nullptr;
    std::optional<int> option_count_before;
    std::optional<BoardKind> board_kind_before;
    // After the generator, before the options are built.
    std::optional<BoardKind> board_kind_after;
    std::optional<AnswerMode> answer_mode_after;
    OptionRecipe options;
    AnswerInput input = AnswerInput::number;
    SolutionLine solution = SolutionLine::integer;
    // Rows whose builders or input depend on the variant or on what the generator set: gives
    // the row to go on with after the generator (nullptr: this row holds).
    CaseRow (*after_generator)(const TaskRecord& record, int variant) = nullptr;
};

// One level of a source: its number and its rows for difficulties 1, 2 and 3.
struct LevelRows {
    int level;
    std::array<CaseRow, 3> by_difficulty;
};

struct LevelSource {
    std::span<const LevelRows> levels;
    std::span<const TaskRow> rows;     // regular variants, by code
    std::span<const Variant> variants; // irregular variants, by code
};

} // namespace kubolux
