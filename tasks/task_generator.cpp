// The task generator frame: the catalogue of all level sources, the lookup of variants and
// case-table rows, the context a variant works with, and the running of data rows.
#include "tasks/task_generator.h"

#include "state/program.h"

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
    const auto is_letter = [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0;
    };
    for (const Unit& unit : units) {
        const std::string counted = "1 " + std::string(unit.plural);
        for (std::size_t at = text.find(counted); at != std::string::npos;
             at = text.find(counted, at + 1)) {
            const char before = at == 0 ? ' ' : text[at - 1];
            const std::size_t end = at + counted.size();
            const bool lone_one =
                !std::isdigit(static_cast<unsigned char>(before)) && before != ',' && before != '.';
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
    const VariantTable* table = nullptr;
    std::size_t row = 0;
};

FoundVariant find_variant(int code) {
    for (const auto source : level_sources)
        for (const VariantTable& table : source().variants)
            for (std::size_t row = 0; row < table.size(); ++row)
                if (table.code(row) == code)
                    return {&table, row};
    return {};
}

} // namespace

TaskContext::TaskContext(Program& program) : program_(program) {}

TaskRecord& TaskContext::record() { return program_.record; }

int TaskContext::task_index() const { return program_.game.task_index; }

int TaskContext::r(int n) { return program_.random.r(n); }

void TaskContext::ask(const char* question, std::initializer_list<FormatValue> values) {
    ask(question, std::span<const FormatValue>(values.begin(), values.size()));
}

void TaskContext::ask(const char* question, std::span<const FormatValue> values) {
    const std::string text = with_counted_units_agreeing(format_values(question, values));
    program_.record.question += text;
    program_.toolkit.print("term", text);
}

void TaskContext::answer(int correct) {
    if (const auto task = current_task(program_))
        task->correct_answer = correct;
}

void TaskContext::second_answer(int second) {
    if (const auto task = current_task(program_))
        task->second_answer = second;
}

void TaskContext::target_result(int target) {
    if (const auto task = current_task(program_))
        task->target_result = target;
}

void TaskContext::decimal_answer(double decimal, int decimals) {
    program_.record.decimals = decimals;
    if (const auto task = current_task(program_))
        task->decimal_answer = decimal;
}

Numbers run_task_row(const TaskRow& row, TaskContext& context) {
    Numbers n;
    const auto draw = [&](const Range& range) {
        return range.n == 0 ? 0 : context.r(range.n) + range.offset;
    };
    do {
        n.a = draw(row.draws[0]);
        n.b = draw(row.draws[1]);
        n.c = draw(row.draws[2]);
        n.d = draw(row.draws[3]);
    } while (row.accept != nullptr && !row.accept(n));
    if (row.ordering == Ordering::a_at_least_b)
        order_descending(n.a, n.b);

    std::array<FormatValue, max_printed_values> values{};
    std::size_t count = 0;
    while (count < row.printed.size() && row.printed[count] != nullptr) {
        values[count] = row.printed[count](n);
        ++count;
    }
    context.ask(row.question, std::span<const FormatValue>(values.data(), count));

    if (row.answer != nullptr) {
        const FormatValue answer = row.answer(n);
        if (const double* decimal = std::get_if<double>(&answer))
            context.decimal_answer(*decimal, row.decimals);
        else
            context.answer(std::get<int>(answer));
    }
    return n;
}

void run_missing_sign_row(const TaskRow& row, TaskContext& context) {
    const Numbers n = run_task_row(row, context);
    const auto printed = [&](std::size_t k) { return std::get<int>(row.printed[k](n)); };
    TaskRecord& record = context.record();
    record.sign_equation =
        SignEquation{.left = printed(0), .right = printed(1), .result = printed(2)};
    record.board_kind = BoardKind::operators;
}

void generate_task(Program& program, int code) {
    program.record.question.clear();
    const FoundVariant variant = find_variant(code);
    TaskContext context(program);
    if (variant.table != nullptr)
        variant.table->run(variant.row, context);
}

bool is_known_task_code(int code) { return find_variant(code).table != nullptr; }

std::vector<int> known_task_codes() {
    std::vector<int> codes;
    for (const auto source : level_sources)
        for (const VariantTable& table : source().variants)
            for (std::size_t row = 0; row < table.size(); ++row)
                codes.push_back(table.code(row));
    std::sort(codes.begin(), codes.end());
    return codes;
}

const CaseRow* find_case_row(int level, int difficulty) {
    if (difficulty < 1 || difficulty > 3)
        return nullptr;
    for (const auto source : level_sources)
        for (const LevelRows& rows : source().levels)
            if (rows.level == level)
                return &rows.by_difficulty[static_cast<std::size_t>(difficulty - 1)];
    return nullptr;
}

} // namespace kubolux
