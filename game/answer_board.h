// The answer board: the row (or two rows) of yellow boxes in which the child clicks the answer.
#pragma once

#include "state/task_record.h"
#include "toolkit/canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace kubolux {

struct Program;

// ---- Where the boxes are ----------------------------------------------------------------------
// In main-area pixels. board_boxes() lays every board out from these, and the click strips of
// the answer inputs stand on them too.

// Box pitch: number boards of answer modes 0, 1, 6 and the sign boards use the narrow pitch,
// the decimal boards and the figure boards the wide one.
inline constexpr int narrow_box_pitch = 120;
inline constexpr int wide_box_pitch = 150;
// The boxes of a number or sign board: box j (0-based) begins 10 pixels into its pitch.
inline constexpr int box_inset = 10;
inline constexpr int top_row_top = 5;
inline constexpr int bottom_row_top = 70;
inline constexpr int number_box_width = 100;
inline constexpr int decimal_box_width = 130;
inline constexpr int box_height = 40;
// The figure boards: box q (1..6 from the left) is the square of side 100 from x = 150q − 110,
// on the top row.
inline constexpr int figure_box_reach = 110;
inline constexpr int figure_box_side = 100;
constexpr int figure_box_left(int box) { return wide_box_pitch * box - figure_box_reach; }

// The fill of every box.
inline constexpr Rgb box_fill_colour = rgb(255, 255, 0);

// The click strips of the answer inputs (game/answer_input.h) are not the boxes: strip j covers
// x = pitch·j .. pitch·(j + 1), for the figures from figure_box_reach further left; the top
// row's strips reach from top_row_top down to y = 50, 5 pixels below its boxes, the bottom
// row's from 51 to 100, 10 short of its boxes' bottom, the figures' from top_row_top to 100.
inline constexpr int top_strip_bottom = 50;
inline constexpr int bottom_strip_bottom = 100;

// The text of a decimal box: 0 decimals "%3.0f", 1 "%4.1f", 2 "%5.2f", 3 "%6.3f", with a
// decimal comma; nothing for a number of decimals without a format (the box is drawn without its
// number).
std::optional<std::string> decimal_box_text(int decimals, double value);
// Whether two decimal values print alike on the decimal board with this number of decimals:
// the one equality of decimal options, for the builders, the distinct step and the decimal
// input, so that no two boxes look the same while only one of them counts as right. Without a
// format for the decimals the values must be equal.
bool shown_alike(double first, double second, int decimals);

// One box of the current board in main-area pixels: its filled rectangle (the bevelled frame
// lies one pixel around it), its row (1 top, 2 bottom) and the text it shows ("" for a figure
// and for a decimal without a format) with its left end at (left, text_top).
struct BoardBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int row = 1;
    std::string text;
    int text_top = 0;
    Rgb text_colour = 0x000000;
};

// The boxes of the current task's board (game.task_index), in the order a number or sign board
// draws them (a figure board: from the left); empty for a task index outside 1..24 or a board
// kind outside 0..6.
std::vector<BoardBox> board_boxes(const Program& program);

// Draws the board of the current task over what the main area shows, then shows the area.
// Reads game.task_index and the board settings of the task record; a task index outside
// 1..24 or a board kind outside 0..6 draws nothing but still shows the area. The figure boards
// (kinds 4 to 6) rewrite the task's correct answer into the number of the box to click.
void draw_answer_board(Program& program);
// Fills one box (yellow, or with the given fill), frames it and writes its text, in the current
// drawing target.
void draw_board_box(Program& program, const BoardBox& box, Rgb fill = box_fill_colour);
// The bevelled border of one box, in pixels of the current drawing target.
void draw_bevel_frame(Program& program, int left, int right, int top, int bottom);

} // namespace kubolux
