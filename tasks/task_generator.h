// The task generator: a task code (level × 1000 + difficulty × 100 + variant) becomes a question
// in the terminal, the answer(s) in the task record and the settings of the answer board.
#pragma once

#include "tasks/level_source.h"
#include "toolkit/text_format.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace kubolux {

struct Program;
struct TaskRecord;

// What a variant's routine works with: draws, the question, the record of the current task.
// Writes to the per-task arrays go to the current task index; an index outside the arrays
// writes nothing.
class TaskContext {
  public:
    explicit TaskContext(Program& program);

    Program& program() { return program_; }
    // The whole record, for the settings a variant sets (answer mode, board kind, ...).
    TaskRecord& record();
    int task_index() const;
    // One draw of the shared random source reduced modulo n: 0 .. n − 1.
    int r(int n);
    // Prints the question into the terminal "term" with the values in template order, a count of
    // 1 with its unit in the singular ("1 Tag"), and keeps it in the task record.
    void ask(const char* question, std::initializer_list<FormatValue> values = {});
    void ask(const char* question, std::span<const FormatValue> values);
    void answer(int correct);
    void second_answer(int second);
    void target_result(int target);
    // The answer of a task with decimal options and the decimals they are shown with.
    void decimal_answer(double decimal, int decimals);

  private:
    Program& program_;
};

// "Ordered so that a ≥ b": swaps the two when a < b; equal numbers stay as they are.
inline void order_descending(int& a, int& b) {
    if (a < b) {
        const int larger = b;
        b = a;
        a = larger;
    }
}

// Runs the variant of the code; an unknown code does nothing.
void generate_task(Program& program, int code);
bool is_known_task_code(int code);
// Every known task code, in ascending order.
std::vector<int> known_task_codes();

// The case-table row of a level and difficulty; nullptr where no level source has one.
const CaseRow* find_case_row(int level, int difficulty);

} // namespace kubolux
