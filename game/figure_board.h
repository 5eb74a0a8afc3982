// The figure boards: six figures in boxes instead of numbers, in a rotated order, for the tasks
// that ask the child to click a named figure.
#pragma once

#include "state/task_record.h"

namespace kubolux {

class LineList;
struct Program;
struct RandomSource;

// Box q (1..6 from the left) of a figure board spans x = 150q − 110 .. 150q − 10, y = 5 .. 105.
constexpr int figure_box_left(int box) { return 150 * box - 110; }
inline constexpr int figure_box_top = 5;
inline constexpr int figure_box_side = 100;

// The box that shows figure 1..6 when the first figure stands in box first_position.
constexpr int figure_box_of(int first_position, int figure) {
    const int box = first_position + figure - 1;
    return box > 6 ? box - 6 : box;
}

// Figure 1..6 of a figure board for box q, given x = 150q (the figures place themselves
// from it), in a form drawn from the random source where the figure has several; nothing for
// another kind or figure.
void draw_board_figure(RandomSource& random, LineList& lines, BoardKind board_kind, int figure,
                       int x);

// Draws the figure board of the current board kind (plane figures, solids, angles and lines)
// into the current drawing target: draws the first position, rewrites the current task's
// correct answer from the figure number to the number of the box that shows the figure, then
// fills and frames the six boxes and draws each figure, drawing its form where it has several.
// Another board kind draws nothing and draws no number.
void draw_figure_board(Program& program);

// The German name of figure 1..6 of a figure board, as a teacher's answer key gives it;
// "" for another kind or figure.
const char* figure_name(BoardKind board_kind, int figure);

} // namespace kubolux
