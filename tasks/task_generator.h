// The task generator: a task code (level × 1000 + difficulty × 100 + variant) and the random
// source become a task value (tasks/task.h): its question, answers, board settings and figure.
// The catalogue of the level sources gives the variant counts, time limits and school grades.
#pragma once

#include "state/random_source.h"
#include "state/tables.h"
#include "tasks/level_source.h"
#include "tasks/task.h"
#include "toolkit/text_format.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace kubolux {

// What a variant's routine works with: the draws of the random source and the task it makes.
class TaskContext {
  public:
    TaskContext(RandomSource& random, Task& task) : random_(random), task_(task) {}

    // The task, for the settings a variant sets (answer mode, board kind, ...).
    Task& task() { return task_; }
    // Where a variant puts what it draws.
    LineList& figure() { return task_.figure; }
    // The random source, for figures that draw their own sizes.
    RandomSource& random() { return random_; }
    // One draw of the random source reduced modulo n: 0 .. n − 1.
    int r(int n) { return random_.r(n); }
    // Adds to the question the template with the values in template order, a count of 1 with its
    // unit in the singular ("1 Tag").
    void ask(const char* question, std::initializer_list<FormatValue> values = {});
    void ask(const char* question, std::span<const FormatValue> values);
    void answer(int correct) { task_.correct_answer = correct; }
    void second_answer(int second) { task_.second_answer = second; }
    void target_result(int target) { task_.target_result = target; }
    // The answer of a task with decimal options and the decimals they are shown with.
    void decimal_answer(double decimal, int decimals) {
        task_.decimal_answer = decimal;
        task_.decimals = decimals;
    }

  private:
    RandomSource& random_;
    Task& task_;
};

// "Ordered so that a ≥ b": swaps the two when a < b; equal numbers stay as they are.
inline void order_descending(int& a, int& b) {
    if (a < b) {
        const int larger = b;
        b = a;
        a = larger;
    }
}

// The task of a code, made with draws of the random source: the case row of its level and
// difficulty set up before and after its variant runs. Nothing, and no draw, for a code that no
// level source knows.
std::optional<Task> generate_task(RandomSource& random, int code);
bool is_known_task_code(int code);
// Every known task code, in ascending order.
std::vector<int> known_task_codes();

// The case-table row of a level and difficulty; nullptr where no level source has one.
const CaseRow* find_case_row(int level, int difficulty);

// The variants each level and difficulty has: as many as its level source has rows and
// routines (row and column 0 unused).
LevelDifficultyTable default_variant_counts();
// The school grade (1 to 4) a level belongs to; 0 for a level no source has.
int school_grade_of_level(int level);
// The seconds per task that the game loop stores into the time limit table before each task
// of a level and difficulty; 0 outside the case table.
int stored_time_limit(int level, int difficulty);

// The tables at start: the variant counts of the level sources, every counted variant enabled,
// every other slot 0; the time limits the level sources start with.
void reset_variant_tables(Tables& tables);
void reset_time_limits(Tables& tables);

} // namespace kubolux
