// The task generator frame: the catalogue of all level sources, the lookup of variants and
// case-table rows, the tables drawn from them, the context a variant works with, and the running
// of data rows.
#include "tasks/task_generator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace kubolux {

namespace {

// A count of one takes its unit in the singular: "1 Tage" reads "1 Tag", "1 Jahre" "1 Jahr".
// Only a lone 1 counts: not 11, 21 or 1,5, nor a unit that goes on as a longer word.
std::string with_counted_units_agreeing(std::string text) {
    struct Unit {
        std::string_view plural;
        std::string_view singular;
    };
    static constexpr std::array<Unit, 7> units = {{{"Tage", "Tag"},
                                                   {"Jahre", "Jahr"},
                                                   {"Monate", "Monat"},
                                                   {"Wochen", "Woche"},
                                                   {"Stunden", "Stunde"},
                                                   {"Minuten", "Minute"},
                                                   {"Sekunden", "Sekunde"}}};
    // Bytes with the high bit set count as letters, because isalpha in the plain C locale does not
    // know the bytes of a UTF-8 umlaut. The cast matters: a negative char passed to isalpha is
    // undefined behaviour.
    const auto is_letter = [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0;
    };
    for (const Unit& unit : units) {
        const std::string counted = "1 " + std::string(unit.plural);
        for (std::size_t at = text.find(counted); at != std::string::npos;
             at = text.find(counted, at + 1)) {
            // A match at the very start of the text has nothing before it, so a blank stands in
            // and the 1 counts as alone. In "11 Tage" the match begins at the second 1, whose
            // predecessor is a digit, and the text stays.
            const char before = at == 0 ? ' ' : text[at - 1];
            const std::size_t end = at + counted.size();
            const bool lone_one =
                !std::isdigit(static_cast<unsigned char>(before)) && before != ',' && before != '.';
            // "1 Tagen" contains "1 Tage" too, but the n after it keeps the plural. The offset of
            // 2 leaves the "1 " in place and swaps the unit alone.
            if (lone_one && (end == text.size() || !is_letter(text[end])))
                text.replace(at + 2, unit.plural.size(), unit.singular);
        }
    }
    return text;
}

} // namespace

// Every level source; a new level adds its source here.
LevelSource level_01_02_source();
LevelSource level_03_source();
LevelSource level_04_source();
LevelSource level_05_source();
LevelSource level_06_source();
LevelSource level_07_source();
LevelSource level_08_source();
LevelSource level_09_source();
LevelSource level_10_source();
LevelSource level_11_source();
LevelSource level_12_source();

namespace {

// One line per source, in level order.
// clang-format off
constexpr LevelSource (*level_sources[])() = {
    level_01_02_source,
    level_03_source,
    level_04_source,
    level_05_source,
    level_06_source,
    level_07_source,
    level_08_source,
    level_09_source,
    level_10_source,
    level_11_source,
    level_12_source,
};
// clang-format on

// The table and row of a code's variant; no table where no level source knows the code.
struct FoundVariant {
    // This pointer alone tells whether the search succeeded, since row 0 is also a valid row.
    const VariantTable* table = nullptr;
    std::size_t row = 0;
};

// Both parameters deduce Setting, so the optional must hold exactly the type of the field. An
// empty optional keeps what the field already has.
template <typename Setting> void set_if_given(Setting& setting, std::optional<Setting> value) {
    if (value)
        setting = *value;
}

// The rows of a level; nullptr where no level source has it.
const LevelRows* find_level(int level) {
    for (const auto source : level_sources)
        for (const LevelRows& rows : source().levels)
            if (rows.level == level)
                return &rows;
    return nullptr;
}

// A linear search in which the first match wins. The row it gives is the index within that one
// table, to be passed back to the same table's run.
FoundVariant find_variant(int code) {
    for (const auto source : level_sources)
        for (const VariantTable& table : source().variants)
            for (std::size_t row = 0; row < table.size(); ++row)
                if (table.code(row) == code)
                    return {&table, row};
    return {};
}

} // namespace

void TaskContext::ask(const char* question, std::initializer_list<FormatValue> values) {
    ask(question, std::span<const FormatValue>(values.begin(), values.size()));
}

// Appends, so several calls build one question. Units are made to agree within each piece
// separately: a count ending one call and its unit opening the next are not matched.
void TaskContext::ask(const char* question, std::span<const FormatValue> values) {
    task_.question += with_counted_units_agreeing(format_values(question, values));
}

Numbers run_task_row(const TaskRow& row, TaskContext& context) {
    Numbers n;
    // A range with n = 0 gives 0 whatever its offset, and takes nothing from the random source.
    // With n = 9 and offset 2 the result lies between 2 and 10.
    const auto draw = [&](const Range& range) {
        return range.n == 0 ? 0 : context.r(range.n) + range.offset;
    };
    // Separate statements fix the order of the draws, on which the numbers for a given random
    // sequence depend. The accept test sees a and b as drawn, before any ordering, and must be
    // satisfiable by the ranges, or the loop never ends.
    do {
        n.a = draw(row.draws[0]);
        n.b = draw(row.draws[1]);
        n.c = draw(row.draws[2]);
        n.d = draw(row.draws[3]);
    } while (row.accept != nullptr && !row.accept(n));
    // Comes before the terms are evaluated, so the question and the answer use the same ordered
    // pair: draws 3 and 8 become a = 8, b = 3, and a − b gives 5, not −5.
    if (row.ordering == Ordering::a_at_least_b)
        order_descending(n.a, n.b);

    std::array<FormatValue, max_printed_values> values{};
    std::size_t count = 0;
    // The size is tested first, so a row that fills every slot needs no closing nullptr.
    while (count < row.printed.size() && row.printed[count] != nullptr) {
        values[count] = row.printed[count](n);
        ++count;
    }
    context.ask(row.question, std::span<const FormatValue>(values.data(), count));

    // Without an answer term the answer fields stay untouched, and the caller can set them from
    // the returned numbers.
    if (row.answer != nullptr) {
        const FormatValue answer = row.answer(n);
        // The type the term returns decides, not its value: 4.0 is still a decimal answer. The
        // row's decimals are ignored for an int.
        if (const double* decimal = std::get_if<double>(&answer))
            context.decimal_answer(*decimal, row.decimals);
        else
            context.answer(std::get<int>(answer));
    }
    return n;
}

void run_missing_sign_row(const TaskRow& row, TaskContext& context) {
    const Numbers n = run_task_row(row, context);
    // Evaluates the terms again on the returned, already ordered numbers, so the equation matches
    // the question: a = 5, b = 3 with terms a, b and a + b gives 5 ? 3 = 8. The first three terms
    // must be present and return int; std::get throws on a double.
    const auto printed = [&](std::size_t k) { return std::get<int>(row.printed[k](n)); };
    Task& task = context.task();
    task.sign_equation =
        SignEquation{.left = printed(0), .right = printed(1), .result = printed(2)};
    task.board_kind = BoardKind::operators;
}

std::optional<Task> generate_task(RandomSource& random, int code) {
    const FoundVariant variant = find_variant(code);
    const TaskCodeParts parts = decode_task_code(code);
    const CaseRow* row = find_case_row(parts.level, parts.difficulty);
    // Checked before the context exists, so a failed lookup leaves the random sequence where it
    // was. A variant whose level and difficulty have no case row also ends here.
    if (variant.table == nullptr || row == nullptr)
        return std::nullopt;
    Task task;
    task.code = code;
    task.font = row->font;
    // These come before the run, so the variant can see them and replace them.
    set_if_given(task.option_count, row->option_count_before);
    set_if_given(task.board_kind, row->board_kind_before);
    TaskContext context(random, task);
    variant.table->run(variant.row, context);
    // The hook gets the task after the variant has filled it, so its choice of row can depend on
    // what was drawn.
    const CaseRow after = row->after_generator == nullptr ? *row : row->after_generator(task, code);
    // Applied last, a given value overrides the variant's own choice; an absent one keeps it.
    // Options, input and solution below are taken from the row unconditionally.
    set_if_given(task.board_kind, after.board_kind_after);
    set_if_given(task.answer_mode, after.answer_mode_after);
    task.options = after.options;
    task.input = after.input;
    task.solution = after.solution;
    return task;
}

bool is_known_task_code(int code) { return find_variant(code).table != nullptr; }

std::vector<int> known_task_codes() {
    std::vector<int> codes;
    for (const auto source : level_sources)
        for (const VariantTable& table : source().variants)
            for (std::size_t row = 0; row < table.size(); ++row)
                codes.push_back(table.code(row));
    // Ascending order thus does not depend on how the tables are arranged. Duplicates would
    // remain.
    std::sort(codes.begin(), codes.end());
    return codes;
}

const CaseRow* find_case_row(int level, int difficulty) {
    const LevelRows* rows = find_level(level);
    if (rows == nullptr || difficulty < 1 || difficulty > difficulty_count)
        return nullptr;
    // Difficulties count from 1 and the array from 0. The range check above keeps a difficulty of
    // 0 from turning into a huge index through the unsigned cast.
    return &rows->by_difficulty[static_cast<std::size_t>(difficulty - 1)];
}

LevelDifficultyTable default_variant_counts() {
    LevelDifficultyTable counts{};
    for (const int code : known_task_codes()) {
        const TaskCodeParts parts = decode_task_code(code);
        // Guards the indexing below. What is counted is codes, not the highest variant number:
        // variants 1, 2 and 4 would give 3.
        if (Tables::in_range(parts.level, parts.difficulty))
            ++counts[static_cast<std::size_t>(parts.level)][static_cast<std::size_t>(parts.difficulty)];
    }
    return counts;
}

int school_grade_of_level(int level) {
    const LevelRows* rows = find_level(level);
    return rows == nullptr ? 0 : rows->school_grade;
}

int stored_time_limit(int level, int difficulty) {
    const LevelRows* rows = find_level(level);
    if (rows == nullptr || difficulty < 1 || difficulty > difficulty_count)
        return 0;
    return rows->time_limits[static_cast<std::size_t>(difficulty - 1)].stored;
}

void reset_variant_tables(Tables& tables) {
    tables.variant_counts = default_variant_counts();
    // Clearing first leaves 0 in every slot that the loop below does not reach.
    tables.task_selection.fill(0);
    for (int level = 1; level <= level_count; ++level)
        for (int difficulty = 1; difficulty <= difficulty_count; ++difficulty)
            for (int k = 1; k <= tables.variant_count(level, difficulty); ++k)
                if (int* slot = tables.selection_slot(level, difficulty, k))
                    *slot = k;
}

void reset_time_limits(Tables& tables) {
    // Levels that no source has keep these cleared limits. The others get the start value, a
    // separate field from the stored one that stored_time_limit returns.
    tables.time_limits = {};
    for (int level = 1; level <= level_count; ++level)
        if (const LevelRows* rows = find_level(level))
            for (int difficulty = 1; difficulty <= difficulty_count; ++difficulty)
                tables.time_limits[static_cast<std::size_t>(level)]
                                  [static_cast<std::size_t>(difficulty)] =
                    rows->time_limits[static_cast<std::size_t>(difficulty - 1)].start;
}

} // namespace kubolux
