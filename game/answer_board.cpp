// The answer board: where every box of a board stands, and the number and sign boards drawn from
// it; the figures of the figure boards are drawn by their own source.
#include "game/answer_board.h"

#include "game/figure_board.h"
#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace kubolux {

namespace {

constexpr Rgb black_text = rgb(0, 0, 0);
constexpr Rgb blue_text = rgb(0, 0, 255);

// The text of a box begins this far below its top (the count board's blue numbers: at its top).
constexpr int text_drop = 5;

constexpr std::array<const char*, 3> comparison_signs = {"  <", "  =", "  >"};
constexpr std::array<const char*, 4> operator_signs = {"  +", "  -", "  *", "  :"};

// The options of a number board are slots 1..n; n is kept within the slots there are.
int shown_option_count(const Program& program) {
    return std::clamp(program.record.option_count, 0, option_slots);
}

// Box j of a number or sign row.
BoardBox row_box(int pitch, int j, int width, int top, int row, std::string text, int text_top,
                 Rgb text_colour) {
    return {.left = pitch * j + box_inset,
            .top = top,
            .width = width,
            .height = box_height,
            .row = row,
            .text = std::move(text),
            .text_top = text_top,
            .text_colour = text_colour};
}

// Box q (1..6) of a figure board; its figure is drawn apart.
BoardBox figure_box(int q) {
    return {.left = figure_box_left(q),
            .top = top_row_top,
            .width = figure_box_side,
            .height = figure_box_side,
            .row = 1,
            .text = "",
            .text_top = top_row_top,
            .text_colour = black_text};
}

// One row of integers at the narrow pitch, slot j + 1 in box j.
void add_integer_row(std::vector<BoardBox>& boxes, const Program& program,
                     const OptionSlots<int>& slots, int top, int row, int text_top, Rgb colour) {
    for (int j = 0; j < shown_option_count(program); ++j)
        boxes.push_back(row_box(narrow_box_pitch, j, number_box_width, top, row,
                                format_text("%4i", slots[static_cast<std::size_t>(j + 1)]),
                                text_top, colour));
}

// One row of decimals at the wide pitch, slot j + 1 in box j.
void add_decimal_row(std::vector<BoardBox>& boxes, const Program& program,
                     const OptionSlots<double>& slots) {
    for (int j = 0; j < shown_option_count(program); ++j)
        boxes.push_back(row_box(
            wide_box_pitch, j, decimal_box_width, top_row_top, 1,
            decimal_box_text(program.record.decimals, slots[static_cast<std::size_t>(j + 1)])
                .value_or(""),
            top_row_top + text_drop, black_text));
}

// The comparison and operator boards: one box a sign, whatever the option count.
template <std::size_t count>
void add_signs(std::vector<BoardBox>& boxes, const std::array<const char*, count>& signs) {
    for (std::size_t j = 0; j < count; ++j)
        boxes.push_back(row_box(narrow_box_pitch, static_cast<int>(j), number_box_width,
                                top_row_top, 1, signs[j], top_row_top + text_drop, black_text));
}

void add_number_board(std::vector<BoardBox>& boxes, const Program& program,
                      const TaskEntries<const Program>& task) {
    constexpr int text_top = top_row_top + text_drop;
    switch (program.record.answer_mode) {
    case AnswerMode::one_number:
        add_integer_row(boxes, program, task.numbers, top_row_top, 1, text_top, black_text);
        return;
    case AnswerMode::count:
        add_integer_row(boxes, program, task.numbers, top_row_top, 1, top_row_top, blue_text);
        return;
    case AnswerMode::two_numbers:
        // The top row is complete before the bottom row starts.
        add_integer_row(boxes, program, task.numbers, top_row_top, 1, text_top, black_text);
        add_integer_row(boxes, program, task.second_numbers, bottom_row_top, 2,
                        bottom_row_top + text_drop, blue_text);
        return;
    case AnswerMode::decimal:
    case AnswerMode::level_ten_decimal:
        add_decimal_row(boxes, program, task.decimals);
        return;
    default:
        return;
    }
}

} // namespace

std::optional<std::string> decimal_box_text(int decimals, double value) {
    switch (decimals) {
    case 0:
        return format_values("%3.0f", {value});
    case 1:
        return format_values("%4.1f", {value});
    case 2:
        return format_values("%5.2f", {value});
    case 3:
        return format_values("%6.3f", {value});
    default:
        return std::nullopt;
    }
}

bool shown_alike(double first, double second, int decimals) {
    const std::optional<std::string> first_text = decimal_box_text(decimals, first);
    if (!first_text)
        return first == second;
    return *first_text == decimal_box_text(decimals, second);
}

std::vector<BoardBox> board_boxes(const Program& program) {
    std::vector<BoardBox> boxes;
    const auto task = current_task(program);
    if (!task)
        return boxes;
    switch (program.record.board_kind) {
    case BoardKind::numbers:
        add_number_board(boxes, program, *task);
        break;
    case BoardKind::comparison:
        add_signs(boxes, comparison_signs);
        break;
    case BoardKind::operators:
        add_signs(boxes, operator_signs);
        break;
    case BoardKind::plane_figures:
    case BoardKind::solids:
    case BoardKind::angles_and_lines:
        for (int q = 1; q <= 6; ++q)
            boxes.push_back(figure_box(q));
        break;
    default:
        break;
    }
    return boxes;
}

void draw_board_box(Program& program, const BoardBox& box, Rgb fill) {
    Toolkit& toolkit = program.toolkit;
    toolkit.fill_rect(box.left, box.top, box.width, box.height, fill);
    draw_bevel_frame(program, box.left, box.left + box.width, box.top, box.top + box.height);
    if (!box.text.empty())
        toolkit.text(box.left, box.text_top, box.text, box.text_colour);
}

void draw_bevel_frame(Program& program, int left, int right, int top, int bottom) {
    Toolkit& toolkit = program.toolkit;
    // Shadow on the lower and right edges, light on the upper and left ones.
    toolkit.line(left, bottom, right, bottom, rgb(200, 200, 0));
    toolkit.line(right, top, right, bottom, rgb(200, 200, 0));
    toolkit.line(left, bottom + 1, right, bottom + 1, rgb(180, 180, 0));
    toolkit.line(right + 1, top, right + 1, bottom, rgb(180, 180, 0));
    toolkit.line(left, top, left, bottom, rgb(255, 255, 50));
    toolkit.line(left, top, right, top, rgb(255, 255, 50));
    toolkit.line(left - 1, top, left - 1, bottom, rgb(255, 255, 80));
    toolkit.line(left, top - 1, right, top - 1, rgb(255, 255, 80));
}

void draw_answer_board(Program& program) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    toolkit.select_font("arial28");
    const std::vector<BoardBox> boxes = board_boxes(program);
    if (!boxes.empty() && is_figure_board(program.record.board_kind)) {
        // The figures stand in an order drawn anew for each board; the answer follows its
        // figure into its box.
        const int first_position = draw_first_figure_box(program.random);
        program.record.first_figure_box = first_position;
        move_answer_to_figure_box(program, first_position);
        draw_figure_board(program, boxes, first_position);
    } else {
        for (const BoardBox& box : boxes)
            draw_board_box(program, box);
    }
    toolkit.show(program.screen.main_area);
}

} // namespace kubolux
