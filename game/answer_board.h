// The answer board: the row (or two rows) of yellow boxes in which the child clicks the answer.
#pragma once

#include "state/task_record.h"

#include <optional>
#include <string>
#include <vector>

namespace kubolux {

struct Program;

inline constexpr int box_fill_colour = 0xFFFF00;

// Box pitch in pixels: number boards of answer modes 0, 1, 6 and the sign boards use the narrow
// pitch, the decimal boards and the figure boards the wide one.
inline constexpr int narrow_box_pitch = 120;
inline constexpr int wide_box_pitch = 150;

// The text of a decimal box: 0 decimals "%3.0f", 1 "%4.1f", 2 "%5.2f", 3 "%6.3f"; nothing for
// a number of decimals without a format (the box is drawn without its number).
std::optional<std::string> decimal_box_text(int decimals, double value);
// Whether two decimal values print alike on the decimal board with this number of decimals:
// the one equality of decimal options, for the builders, the distinct step and the decimal
// input, so that no two boxes look the same while only one of them counts as right. Without a
// format for the decimals the values must be equal.
bool shown_alike(double first, double second, int decimals);

// One box of the current board in main-area pixels: its filled rectangle (the bevelled frame
// lies one pixel around it), its row (1 top, 2 bottom) and the text it shows ("" for a figure).
struct BoardBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int row = 1;
    std::string text;
};

// The boxes of the current task's board (game.task_index), in the order the board draws them;
// empty for a task index outside 1..24 or a board kind outside 0..6.
std::vector<BoardBox> board_boxes(const Program& program);

// Draws the board of the current task over what the main area shows, then shows the area.
// Reads game.task_index and the board settings of the task record; a task index outside
// 1..24 or a board kind outside 0..6 draws nothing but still shows the area. The figure boards
// (kinds 4 to 6) rewrite the task's correct answer into the number of the box to click.
void draw_answer_board(Program& program);
// The bevelled border of one box, in pixels of the current drawing target.
void draw_bevel_frame(Program& program, int left, int right, int top, int bottom);

} // namespace kubolux
