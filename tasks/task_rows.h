// Regular variants as rows of data: the question template, the ranges of the drawn numbers, the
// printed values and the answer, as a level's catalogue lists them.
#pragma once

#include "state/task_record.h"
#include "toolkit/text_format.h"

#include <array>

namespace kubolux {

class TaskContext;

// One drawn number: r(n) + offset, a whole number from offset to offset + n − 1.
struct Range {
    int n = 0; // 0: not drawn
    int offset = 0;
};

// The numbers of a row, a to d, drawn in that order.
struct Numbers {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
};

// A printed value or an answer computed from the drawn numbers: an int, or a double for the
// decimal tasks (computed in doubles in the order the formula is written).
using Term = FormatValue (*)(const Numbers&);

inline constexpr int max_printed_values = 6;

enum class Ordering { none, a_at_least_b };

struct TaskRow {
    int code = 0;
    const char* question = nullptr;
    std::array<Range, 4> draws{};
    Ordering ordering = Ordering::none;
    // The values for the template's conversions, left to right; the first nullptr ends them.
    std::array<Term, max_printed_values> printed{};
    // An int answer is the correct answer; a double answer is the decimal answer, shown with
    // `decimals` decimals.
    Term answer = nullptr;
    int decimals = 0;
    // Draws all numbers again, in order, until this holds (nullptr: one round).
    bool (*accept)(const Numbers&) = nullptr;
};

// Draws the row's numbers, orders them, makes the question and stores the answer; gives the
// numbers, for a figure drawn from them.
Numbers run_task_row(const TaskRow& row, TaskContext& context);

// A missing sign on the operator board: a task row whose first three printed values are the
// equation left ? right = result and whose answer is the box of the sign it was built with.
// The task keeps the equation, so that every sign that makes it true counts.
void run_missing_sign_row(const TaskRow& row, TaskContext& context);

// Terms that many rows share.
namespace terms {
inline FormatValue a(const Numbers& n) { return n.a; }
inline FormatValue b(const Numbers& n) { return n.b; }
inline FormatValue c(const Numbers& n) { return n.c; }
inline FormatValue d(const Numbers& n) { return n.d; }
inline FormatValue a_plus_b(const Numbers& n) { return n.a + n.b; }
inline FormatValue a_minus_b(const Numbers& n) { return n.a - n.b; }
inline FormatValue a_times_b(const Numbers& n) { return n.a * n.b; }
inline FormatValue a_plus_b_plus_c(const Numbers& n) { return n.a + n.b + n.c; }
inline FormatValue a_plus_b_minus_c(const Numbers& n) { return n.a + n.b - n.c; }
inline FormatValue a_minus_b_minus_c(const Numbers& n) { return n.a - n.b - n.c; }
inline FormatValue a_plus_2b(const Numbers& n) { return n.a + 2 * n.b; }
inline FormatValue a_plus_3b(const Numbers& n) { return n.a + 3 * n.b; }
// The multiples factor × a and factor × b.
template <int factor> FormatValue a_times(const Numbers& n) { return factor * n.a; }
template <int factor> FormatValue b_times(const Numbers& n) { return factor * n.b; }
// The answer of a missing sign on the operator board: the box of the sign.
inline FormatValue plus_sign(const Numbers&) { return static_cast<int>(Operation::plus); }
inline FormatValue minus_sign(const Numbers&) { return static_cast<int>(Operation::minus); }
inline FormatValue times_sign(const Numbers&) { return static_cast<int>(Operation::times); }
inline FormatValue divided_sign(const Numbers&) { return static_cast<int>(Operation::divided); }
} // namespace terms

} // namespace kubolux
