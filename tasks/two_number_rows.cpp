// Running a two-number row: draws, the printed target and the pair in the task.
#include "tasks/two_number_rows.h"

#include "tasks/task_generator.h"

namespace kubolux {

namespace {

int value_of(Term term, const Numbers& numbers) { return std::get<int>(term(numbers)); }

} // namespace

void run_two_number_row(const TwoNumberRow& row, TaskContext& context) {
    Numbers n;
    n.a = context.r(row.draws[0].n) + row.draws[0].offset;
    n.b = context.r(row.draws[1].n) + row.draws[1].offset;
    if (row.ordering == Ordering::a_at_least_b)
        order_descending(n.a, n.b);

    Task& task = context.task();
    task.answer_mode = AnswerMode::two_numbers;
    task.operation_sign = row.operation;
    const int target = value_of(row.target, n);
    context.ask(row.question, {target});
    context.answer(value_of(row.first, n));
    context.second_answer(value_of(row.second, n));
    context.target_result(target);
}

} // namespace kubolux
