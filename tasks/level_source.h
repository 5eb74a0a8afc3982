// What a level source gives the program: its variants, in tables of rows, and its rows of the
// case table, which tell the game loop how each difficulty's tasks are set up, built, answered
// and solved.
//
// A level source (tasks/level_NN_what_it_teaches.cpp; level_04 is the model) holds, in this
// order: the named ranges, templates and terms its rows share; its variants as tables of rows,
// one row a variant, starting with its task code; the few variants that no row can say, as
// small routines in a table of Routine; its case-table rows with its school grade and time
// limits (its variant counts are the rows themselves); last the table of its variants,
// which names each table with the routine that runs its rows, and its source function:
//
//     constexpr VariantTable variants[] = {
//         variant_table<run_task_row>(rows),
//         variant_table<run_routine>(routines),
//     };
//     LevelSource level_13_source() { return {levels, variants}; }
//
// A new level adds its source function to the list in task_generator.cpp. A row kind is a
// struct with the task code in `code` and a routine `void run_..._row(const Row&, TaskContext&)`:
// TaskRow (task_rows.h) and TwoNumberRow (two_number_rows.h) serve several levels; a kind that
// one level alone needs lives in that level's source (level 10's digit rows). Rows of a kind
// whose tasks all do one thing more, such as drawing counting dots, stand in a table of their
// own with a routine that runs the row and then does it (level 1; the missing signs of levels
// 7 and 8, run_missing_sign_row). A routine writes into the task value (TaskContext::task) and
// puts what it draws into the task's figure; it prints and paints nothing.
#pragma once

#include "state/game_state.h"
#include "state/task_record.h"
#include "tasks/task_rows.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace kubolux {

class TaskContext;
struct Task;

// An irregular variant: a routine of its own.
struct Routine {
    int code;
    void (*run)(TaskContext& context);
};

inline void run_routine(const Routine& routine, TaskContext& context) { routine.run(context); }

// The variants of one table of rows, each found by its task code and run by the routine of its
// table.
class VariantTable {
  public:
    std::size_t size() const { return size_; }
    int code(std::size_t row) const { return code_of_(rows_, row); }
    void run(std::size_t row, TaskContext& context) const { run_(rows_, row, context); }

  private:
    using CodeOf = int (*)(const void* rows, std::size_t row);
    using Run = void (*)(const void* rows, std::size_t row, TaskContext& context);

    constexpr VariantTable(const void* rows, std::size_t size, CodeOf code_of, Run run)
        : rows_(rows), size_(size), code_of_(code_of), run_(run) {}

    template <auto run_row, typename Row, std::size_t size>
    friend constexpr VariantTable variant_table(const Row (&rows)[size]);

    const void* rows_;
    std::size_t size_;
    CodeOf code_of_;
    Run run_;
};

// The table of a level's rows of one kind, each run by run_row(row, context).
template <auto run_row, typename Row, std::size_t size>
constexpr VariantTable variant_table(const Row (&rows)[size]) {
    return VariantTable(
        rows, size,
        [](const void* all, std::size_t row) { return static_cast<const Row*>(all)[row].code; },
        [](const void* all, std::size_t row, TaskContext& context) {
            run_row(static_cast<const Row*>(all)[row], context);
        });
}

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
    // A level's own step on the option list (slots 1 to the task's option count) after the
    // distinct step and before the order of an integer list; it makes no draw.
    void (*after_distinct)(OptionSlots<int>& options, const Task& task) = nullptr;
};

inline constexpr OptionRecipe near_sorted{OptionBuilder::near, OptionOrder::sort};
inline constexpr OptionRecipe near_shuffled{OptionBuilder::near, OptionOrder::shuffle};

enum class AnswerInput { number, decimal, figure, two_number };

enum class SolutionLine {
    none,
    integer,      // " \n LSG = %d "
    two_numbers,  // "\n LSG = 40 + 28 = 68": the pair picked when it is right, else the task's
    decimal,      // " \n LSG = 2,75 ", with the task's own decimals and a decimal comma
    decimal_wide, // " LSG = 2,75 ", the same
};

// One row of the case table: one level and difficulty. A setting left empty stays as it is.
struct CaseRow {
    // Before the generator.
    const char* font = nullptr;
    std::optional<int> option_count_before = std::nullopt;
    std::optional<BoardKind> board_kind_before = std::nullopt;
    // After the generator, before the options are built.
    std::optional<BoardKind> board_kind_after = std::nullopt;
    std::optional<AnswerMode> answer_mode_after = std::nullopt;
    OptionRecipe options;
    AnswerInput input = AnswerInput::number;
    SolutionLine solution = SolutionLine::integer;
    // Rows whose builders or input depend on the task code or on what the generator set: gives
    // the row to go on with after the generator (nullptr: this row holds).
    CaseRow (*after_generator)(const Task& task, int code) = nullptr;
};

// The seconds allowed per task of one difficulty: what the time limit table starts with, and
// what the game loop stores into it before each task.
struct TimeLimit {
    int start = 10;
    int stored = 10;
};

// One level of a source: its number, the school grade it belongs to, and for difficulties 1, 2
// and 3 its case rows and time limits.
struct LevelRows {
    int level;
    int school_grade;
    std::array<CaseRow, 3> by_difficulty;
    std::array<TimeLimit, 3> time_limits;
};

// Time limits that the game loop stores as the table starts with them, for difficulties 1 to 3.
constexpr std::array<TimeLimit, 3> time_limits(int first, int second, int third) {
    return {{{first, first}, {second, second}, {third, third}}};
}

struct LevelSource {
    std::span<const LevelRows> levels;
    std::span<const VariantTable> variants;
};

} // namespace kubolux
