// The answer inputs: waiting for the child's click on a box (or Escape), checking it, counting
// it, and leaving the faded reward picture for the next task.
#pragma once

#include "state/task_record.h"

#include <optional>
#include <string>

namespace kubolux {

struct Program;

// Which box position 0..5 a click at main-area coordinates (x, y) hits, or -1. The first
// position that holds wins, so a click on a shared border belongs to the lower position.
int number_strip_at(int x, int y);
int decimal_strip_at(int x, int y);
int figure_strip_at(int x, int y);
// The two-number board: position 0..5 and row 1 (top) or 2 (bottom), or position -1.
struct TwoNumberHit {
    int position = -1;
    int row = 0;
};
TwoNumberHit two_number_strip_at(int x, int y);

// Each input waits for a hit, Escape or the closed window, then leaves the faded reward picture
// (the two-number input keeps its board after the first pick). A task index outside 1..24
// returns at once.
void read_number_answer(Program& program, int task_index);
void read_decimal_answer(Program& program, int task_index);
void read_figure_answer(Program& program, int task_index);
void read_two_number_answer(Program& program, int task_index);
// "41 + 27 = 68": a pair with the sign of its operation and the target it gives.
std::string two_number_equation(int first, int second, std::optional<Operation> operation_sign,
                                int target);
// The pair that solves the current two-number task as the solution line shows it: the picked
// pair when it gives the target, the pair the task was built from otherwise.
std::string two_number_solution(const Program& program);
// The two-number input reads a whole pair: a pick in each row, the first pick marked until the
// other row has its own, a second pick in a row taking the place of its first. Escape or the
// closed window skips the task.
// With a pick in each row (click_count 2): right when the picked pair gives the target under the
// operation sign. A division by 0 counts as wrong.
void check_two_number_answer(Program& program);
// Whether x op y gives target: a division only when it comes out exactly; false for a division
// by 0 and without a sign or with one it does not know.
bool two_numbers_give_target(int x, int y, std::optional<Operation> operation_sign, int target);
// Whether the sign of box 1..4 of the operator board (plus, minus, times, divided, as
// Operation numbers them) makes the equation true, as the two-number check reckons; no other
// box does.
bool sign_makes_equation_true(const SignEquation& equation, int box);
// The boards that answer with the number of the box (the sign and figure boards): whether box
// 1.. is right. On the operator board of a task with an equation every sign that makes it true
// is; on a figure board every figure that is what the asked one is (a square is a rectangle);
// otherwise the box of the correct answer.
bool box_number_is_right(const TaskRecord& record, int box, int correct);
// The signs of the current board's boxes that are right, as the boxes show them ("+ oder *");
// "" where none is, and on a board without signs.
std::string right_signs(const Program& program);
// The right boxes of the current figure board with their figures ("Kästchen 2: Quadrat oder
// Kästchen 5: Rechteck"); "" on another board.
std::string right_figures(const Program& program);

} // namespace kubolux
