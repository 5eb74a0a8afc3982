// The figure boards: six figures in boxes instead of numbers, in a rotated order, for the tasks
// that ask the child to click a named figure.
#pragma once

#include "figures/line_list.h"
#include "state/random_source.h"
#include "state/task_record.h"

#include <vector>

namespace kubolux {

struct BoardBox;
struct Program;

// The box that shows figure 1..6 when the first figure stands in box first_position.
constexpr int figure_box_of(int first_position, int figure) {
    const int box = first_position + figure - 1;
    return box > 6 ? box - 6 : box;
}

// The figure in box 1..6 when the first figure stands in box first_position.
constexpr int figure_in_box(int first_position, int box) {
    const int figure = box - first_position + 1;
    return figure < 1 ? figure + 6 : figure;
}

// Figure 1..6 of a figure board for a box, given x = its left + figure_box_reach (150q
// for box q; the figures place themselves from it), in a form drawn from the random source
// where the figure has several; nothing for another kind or figure.
void draw_board_figure(RandomSource& random, LineList& lines, BoardKind board_kind, int figure,
                       int x);

// The box (1..6) that figure 1 stands in on a new figure board, drawn from the random source.
inline int draw_first_figure_box(RandomSource& random) { return random.r(6) + 1; }

// The six figures of a figure board in figure order, each placed in its box (figure_box_left)
// when figure 1 stands in box first_position, in forms drawn from the random source where a
// figure has several; none, and no draw, for another kind or a first position outside 1..6.
std::vector<LineList> board_figures(RandomSource& random, BoardKind board_kind,
                                    int first_position);

// The current task's correct answer, a figure number 1..6, becomes the number of the box that
// shows that figure when figure 1 stands in box first_position, which the record keeps.
// Outside task indices 1..24 the answer is not touched.
void move_answer_to_figure_box(Program& program, int first_position);

// Draws the figure board of the current board kind (plane figures, solids, angles and lines)
// into the current drawing target, figure 1 in box first_position (1..6) and the others after
// it: fills and frames each of the six boxes (board_boxes, from the left) and draws its figure,
// drawing its form where it has several. Another board kind, another number of boxes or a
// first position outside 1..6 draws nothing and makes no random draw.
void draw_figure_board(Program& program, const std::vector<BoardBox>& boxes, int first_position);

// Whether figure `shown` of a figure board is also what figure `asked` is: every figure is
// itself; among the plane figures the square is a rectangle, a trapezoid, a kite and a rhombus,
// the rectangle a trapezoid and the rhombus a trapezoid and a kite; among the solids the
// tetrahedron is a (three-sided) pyramid. False for figures outside 1..6 and on other boards.
bool figure_is_a(BoardKind board_kind, int shown, int asked);

// The German name of figure 1..6 of a figure board, as a teacher's answer key gives it;
// "" for another kind or figure.
const char* figure_name(BoardKind board_kind, int figure);

} // namespace kubolux
