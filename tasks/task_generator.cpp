// The task generator frame: the catalogue of all levels' variants, the lookup by task code and
// the context a variant's routine works with.
#include "tasks/task_generator.h"

#include "state/program.h"

#include <algorithm>
#include <array>

namespace kubolux {

namespace {

// Every level source's table; each is sorted by code. A later level adds its span here.
std::array<std::span<const Variant>, 2> catalogue() {
    return {level_01_02_variants(), level_03_variants()};
}

const Variant* find_variant(int code) {
    for (const std::span<const Variant> level : catalogue()) {
        const auto found = std::lower_bound(
            level.begin(), level.end(), code,
            [](const Variant& variant, int wanted) { return variant.code < wanted; });
        if (found != level.end() && found->code == code)
            return &*found;
    }
    return nullptr;
}

} // namespace

TaskContext::TaskContext(Program& program) : program_(program) {}

TaskRecord& TaskContext::record() { return program_.record; }

int TaskContext::task_index() const { return program_.game.task_index; }

int TaskContext::r(int n) { return program_.random.r(n); }

void TaskContext::ask(const char* question, std::initializer_list<FormatValue> values) {
    program_.toolkit.print("term", format_values(question, values));
}

void TaskContext::answer(int correct) {
    if (is_task_index(task_index()))
        program_.record.correct_answer[static_cast<std::size_t>(task_index())] = correct;
}

void TaskContext::second_answer(int second) {
    if (is_task_index(task_index()))
        program_.record.second_answer[static_cast<std::size_t>(task_index())] = second;
}

void TaskContext::target_result(int target) {
    if (is_task_index(task_index()))
        program_.record.target_result[static_cast<std::size_t>(task_index())] = target;
}

void TaskContext::decimal_answer(double decimal, int decimals) {
    program_.record.decimals = decimals;
    if (is_task_index(task_index()))
        program_.record.decimal_answer[static_cast<std::size_t>(task_index())] = decimal;
}

void generate_task(Program& program, int code) {
    const int task_count = program.settings.task_count;
    program.game.share_right =
        task_count < 1 ? 0.0 : static_cast<double>(program.game.right_answers) / task_count;
    const Variant* variant = find_variant(code);
    if (variant == nullptr)
        return;
    TaskContext context(program);
    variant->run(context);
}

bool is_known_task_code(int code) { return find_variant(code) != nullptr; }

} // namespace kubolux
