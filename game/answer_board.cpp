// The answer board: the yellow boxes of the number and sign boards; the figure boards are drawn
// by their own source.
#include "game/answer_board.h"

#include "game/figure_board.h"
#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace kubolux {

namespace {

constexpr Rgb black_text = rgb(0, 0, 0);
constexpr Rgb blue_text = rgb(0, 0, 255);

// Box geometry of one row: the top edge, the height and the text offset below the top.
constexpr int top_row_top = 5;
constexpr int bottom_row_top = 70;
constexpr int box_height = 40;
constexpr int text_drop = 5;

// The options of a number board are slots 1..n; n is kept within the slots there are.
int shown_option_count(const Program& program) {
    return std::clamp(program.record.option_count, 0, option_slots);
}

// Fills one box of width × 40 at (left, top) and frames it.
void draw_box(Program& program, int left, int top, int width) {
    program.toolkit.fill_rect(left, top, width, box_height, box_fill_colour);
    draw_bevel_frame(program, left, left + width, top, top + box_height);
}

// One row of integer boxes at the narrow pitch, slot j + 1 in box j.
void draw_integer_row(Program& program, const std::array<int, option_slots + 1>& slots, int top,
                      int text_y, Rgb colour) {
    Toolkit& toolkit = program.toolkit;
    const int count = shown_option_count(program);
    for (int j = 0; j < count; ++j) {
        const int left = narrow_box_pitch * j + 10;
        draw_box(program, left, top, 100);
        toolkit.text(left, text_y, format_text("%4i", slots[static_cast<std::size_t>(j + 1)]),
                     colour);
    }
}

void draw_number_board(Program& program, int task_index) {
    const TaskRecord& record = program.record;
    const auto slot = static_cast<std::size_t>(task_index);
    const OptionLists& options = program.options;
    switch (record.answer_mode) {
    case AnswerMode::one_number:
        draw_integer_row(program, options.numbers[slot], top_row_top, top_row_top + text_drop,
                         black_text);
        return;
    case AnswerMode::two_numbers:
        // The top row is complete before the bottom row starts.
        draw_integer_row(program, options.numbers[slot], top_row_top, top_row_top + text_drop,
                         black_text);
        draw_integer_row(program, options.second_numbers[slot], bottom_row_top,
                         bottom_row_top + text_drop, blue_text);
        return;
    case AnswerMode::count:
        draw_integer_row(program, options.numbers[slot], top_row_top, top_row_top, blue_text);
        return;
    case AnswerMode::decimal:
    case AnswerMode::level_ten_decimal: {
        const int count = shown_option_count(program);
        for (int j = 0; j < count; ++j) {
            const int left = wide_box_pitch * j + 10;
            draw_box(program, left, top_row_top, 130);
            const std::optional<std::string> text = decimal_box_text(
                record.decimals, options.decimals[slot][static_cast<std::size_t>(j + 1)]);
            if (text)
                program.toolkit.text(left, top_row_top + text_drop, *text, black_text);
        }
        return;
    }
    default:
        return;
    }
}

// The comparison and operator boards: one box a sign, whatever the option count.
template <std::size_t count>
void draw_sign_board(Program& program, const std::array<const char*, count>& signs) {
    for (std::size_t j = 0; j < count; ++j) {
        const int left = narrow_box_pitch * static_cast<int>(j) + 10;
        draw_box(program, left, top_row_top, 100);
        program.toolkit.text(left, top_row_top + text_drop, signs[j], black_text);
    }
}

// The boxes of one row of integers at the narrow pitch, slot j + 1 in box j.
void add_integer_row(std::vector<BoardBox>& boxes, const Program& program,
                     const std::array<int, option_slots + 1>& slots, int top, int row) {
    for (int j = 0; j < shown_option_count(program); ++j)
        boxes.push_back({narrow_box_pitch * j + 10, top, 100, box_height, row,
                         format_text("%4i", slots[static_cast<std::size_t>(j + 1)])});
}

} // namespace

std::optional<std::string> decimal_box_text(int decimals, double value) {
    switch (decimals) {
    case 0:
        return format_text("%3.0f", value);
    case 1:
        return format_text("%4.1f", value);
    case 2:
        return format_text("%5.2f", value);
    case 3:
        return format_text("%6.3f", value);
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
    const int task_index = program.game.task_index;
    if (!is_task_index(task_index))
        return boxes;
    const auto task = static_cast<std::size_t>(task_index);
    const TaskRecord& record = program.record;
    const OptionLists& options = program.options;
    const auto add_signs = [&](std::initializer_list<const char*> signs) {
        int j = 0;
        for (const char* sign : signs)
            boxes.push_back({narrow_box_pitch * j++ + 10, top_row_top, 100, box_height, 1, sign});
    };
    switch (record.board_kind) {
    case BoardKind::numbers:
        switch (record.answer_mode) {
        case AnswerMode::one_number:
        case AnswerMode::count:
            add_integer_row(boxes, program, options.numbers[task], top_row_top, 1);
            break;
        case AnswerMode::two_numbers:
            add_integer_row(boxes, program, options.numbers[task], top_row_top, 1);
            add_integer_row(boxes, program, options.second_numbers[task], bottom_row_top, 2);
            break;
        case AnswerMode::decimal:
        case AnswerMode::level_ten_decimal:
            for (int j = 0; j < shown_option_count(program); ++j)
                boxes.push_back(
                    {wide_box_pitch * j + 10, top_row_top, 130, box_height, 1,
                     decimal_box_text(record.decimals,
                                      options.decimals[task][static_cast<std::size_t>(j + 1)])
                         .value_or("")});
            break;
        default:
            break;
        }
        break;
    case BoardKind::comparison:
        add_signs({"  <", "  =", "  >"});
        break;
    case BoardKind::operators:
        add_signs({"  +", "  -", "  *", "  :"});
        break;
    case BoardKind::plane_figures:
    case BoardKind::solids:
    case BoardKind::angles_and_lines:
        // Box q = 1..6 is the 100 × 100 square from x = 150·q − 110.
        for (int q = 1; q <= 6; ++q)
            boxes.push_back({wide_box_pitch * q - 110, top_row_top, 100, 100, 1, ""});
        break;
    default:
        break;
    }
    return boxes;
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
    const int task_index = program.game.task_index;
    if (is_task_index(task_index)) {
        switch (program.record.board_kind) {
        case BoardKind::numbers:
            draw_number_board(program, task_index);
            break;
        case BoardKind::comparison:
            draw_sign_board<3>(program, {"  <", "  =", "  >"});
            break;
        case BoardKind::operators:
            draw_sign_board<4>(program, {"  +", "  -", "  *", "  :"});
            break;
        case BoardKind::plane_figures:
        case BoardKind::solids:
        case BoardKind::angles_and_lines:
            draw_figure_board(program);
            break;
        default:
            break;
        }
    }
    toolkit.show(program.screen.main_area);
}

} // namespace kubolux
