// The answer inputs: the waiting loop with its reminders, the click strips, the checks and the
// feedback of right and wrong answers.
#include "game/answer_input.h"

#include "feedback/picture_drawing.h"
#include "feedback/sound_feedback.h"
#include "game/answer_board.h"
#include "game/figure_board.h"
#include "game/spoken_text.h"
#include "state/program.h"
#include "state/rules.h"
#include "toolkit/focus_frame.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kubolux {

namespace {

constexpr int strip_positions = 6;
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb click_mark_colour = rgb(255, 0, 0);

// The timer of the waiting loop: 100 s before the first reminder, 10 s more for each stage.
constexpr int first_reminder_ms = 100000;
constexpr int reminder_step_ms = 10000;
// How often the loop looks whether the question has been heard, while the task's time waits
// for it.
constexpr int reading_check_ms = 100;

// The fill of the box picked first on a two-number board, while the other row's pick is awaited.
constexpr Rgb first_pick_fill = rgb(150, 215, 255);

// What a wrong answer prints before the pause in which the child reads it.
std::string solution_was(const std::string& solution) { return "\n Lösung war: " + solution; }

// The first position j = 0..5 whose strip [pitch·j − reach, pitch·(j + 1)] × [top, bottom]
// holds the point, or -1.
int strip_at(int x, int y, int pitch, int reach, int top, int bottom) {
    if (y < top || y > bottom)
        return -1;
    for (int j = 0; j < strip_positions; ++j)
        if (pitch * j - reach <= x && x <= pitch * (j + 1))
            return j;
    return -1;
}

// The keys that move the focus frame over the board's boxes and pick one. A pick is a click at
// the middle of the box, so it counts, sounds and shows exactly as a click there would.
class KeyboardAnswer {
  public:
    explicit KeyboardAnswer(Program& program)
        : program_(program), boxes_(board_boxes(program)), board_kind_(program.record.board_kind),
          frame_(program.toolkit, program.screen.main_area) {
        if (!boxes_.empty())
            frame_.draw(boxes_[0]);
    }
    ~KeyboardAnswer() { frame_.erase(); }
    KeyboardAnswer(const KeyboardAnswer&) = delete;
    KeyboardAnswer& operator=(const KeyboardAnswer&) = delete;

    // The box that a key picks, or -1; keys that only move the frame or type give -1 too.
    int take_key(int code) {
        if (boxes_.empty())
            return -1;
        if (code == left_key || code == right_key) {
            move_along_row(code == right_key ? 1 : -1);
            return -1;
        }
        if (code == up_key || code == down_key) {
            move_to_row(code == up_key ? 1 : 2);
            return -1;
        }
        if (const int sign = sign_box(code); sign >= 0)
            return sign < static_cast<int>(boxes_.size()) ? sign : -1;
        if (code == enter_key || code == ' ') {
            // A typed number that no box shows picks nothing, and the terminal says so.
            const bool unmatched = !typed_.empty() && !typed_matches_;
            if (unmatched)
                program_.toolkit.print(terminal,
                                       "\n " + shown_typed() + " steht in keinem Kästchen.");
            typed_.clear();
            return unmatched ? -1 : framed_;
        }
        if (board_kind_ == BoardKind::numbers)
            type(code);
        return -1;
    }

    Point middle_of(int box) const {
        const BoardBox& b = boxes_[static_cast<std::size_t>(box)];
        return {b.left + b.width / 2, b.top + b.height / 2};
    }

    void hide() { frame_.erase(); }
    void show() {
        if (!boxes_.empty())
            frame_.draw(boxes_[static_cast<std::size_t>(framed_)]);
    }

  private:
    // Frames the box and reads its value aloud, for a child who picks by ear.
    void frame(int box) {
        framed_ = box;
        show();
        read_box_aloud(program_, boxes_[static_cast<std::size_t>(box)], box);
    }

    void move_along_row(int step) {
        if (const int box = box_along_row(boxes_, framed_, step); box >= 0)
            frame(box);
    }

    // The box of the other row nearest below or above the framed one.
    void move_to_row(int row) {
        if (const int box = nearest_box_in_row(boxes_, framed_, row); box >= 0)
            frame(box);
    }

    // The box a sign key names on the comparison and operator boards, or -1.
    int sign_box(int code) const {
        if (board_kind_ == BoardKind::comparison) {
            switch (code) {
            case '<':
                return 0;
            case '=':
                return 1;
            case '>':
                return 2;
            default:
                return -1;
            }
        }
        if (board_kind_ == BoardKind::operators) {
            switch (code) {
            case '+':
                return 0;
            case '-':
                return 1;
            case '*':
            case 'x':
            case 'X':
                return 2;
            case ':':
            case '/':
                return 3;
            default:
                return -1;
            }
        }
        return -1;
    }

    // The typed number as the child reads it, with a decimal comma.
    std::string shown_typed() const {
        std::string shown = typed_;
        std::replace(shown.begin(), shown.end(), '.', ',');
        return shown;
    }

    // Digits, a sign and a decimal point or comma build the typed number, echoed on the
    // terminal's last line as it grows (a line of its own after a deletion); the frame goes to
    // the first box that shows it.
    void type(int code) {
        Toolkit& toolkit = program_.toolkit;
        if (code == backspace_key) {
            if (typed_.empty())
                return;
            typed_.pop_back();
            toolkit.print(terminal, "\n Eingabe: " + shown_typed());
        } else if ((code >= '0' && code <= '9') || code == '-' || code == '.' || code == ',') {
            if (typed_.size() >= 12)
                return;
            const char typed = code == ',' ? '.' : static_cast<char>(code);
            toolkit.print(terminal, std::string(typed_.empty() ? "\n Eingabe: " : "") +
                                        (typed == '.' ? ',' : typed));
            typed_ += typed;
        } else {
            return;
        }
        typed_matches_ = false;
        const std::optional<double> wanted = number_in_text(typed_);
        if (!wanted)
            return;
        for (int box = 0; box < static_cast<int>(boxes_.size()); ++box)
            if (number_in_text(boxes_[static_cast<std::size_t>(box)].text) == wanted) {
                typed_matches_ = true;
                frame(box);
                return;
            }
    }

    Program& program_;
    std::vector<BoardBox> boxes_;
    BoardKind board_kind_;
    FocusFrame frame_;
    int framed_ = 0;
    std::string typed_;
    bool typed_matches_ = false;
};

// The task's time starts now, if it waited for its question to be heard.
void start_time_after_reading(Program& program) {
    GameState& game = program.game;
    if (!game.time_waits_for_reading)
        return;
    game.time_waits_for_reading = false;
    game.task_start_time = program.toolkit.clock_seconds();
}

// The loop of wait_for_answer; returns when it has an answer, Escape or the close.
template <typename TakeClick> void take_answer(Program& program, TakeClick take_click) {
    Toolkit& toolkit = program.toolkit;
    program.game.wait_stage = 0;
    program.game.picked_position = -1;
    KeyboardAnswer keyboard(program);
    // The frame is off the board while a pick is taken, so that nothing keeps it.
    const auto pick_at = [&](int x, int y) {
        keyboard.hide();
        if (take_click(x, y))
            return true;
        keyboard.show();
        return false;
    };
    while (toolkit.window_open()) {
        if (!toolkit.speaking())
            start_time_after_reading(program);
        const int timer =
            toolkit.start_timer(first_reminder_ms + reminder_step_ms * program.game.wait_stage);
        const int reading_check =
            program.game.time_waits_for_reading ? toolkit.start_timer(reading_check_ms) : 0;
        const Event event = toolkit.next_event();
        toolkit.stop_timer(timer);
        if (reading_check != 0)
            toolkit.stop_timer(reading_check);
        if (event.kind == Event::Kind::Closed)
            return;
        if (reading_check != 0 && event.is_timer(reading_check))
            continue;
        if (event.is_timer(timer)) {
            if (sound_on(program))
                play_wait_sound(program);
            continue;
        }
        if (event.is_key(f1_key) || event.is_click_on(terminal)) {
            read_question_aloud(program);
            continue;
        }
        if (event.is_click()) {
            const Point mouse = toolkit.mouse_position();
            const Point origin = program.screen.main_area_origin;
            if (pick_at(mouse.x - origin.x, mouse.y - origin.y))
                return;
            continue;
        }
        if (event.is_key(escape_key))
            return;
        if (event.kind == Event::Kind::Key) {
            const int box = keyboard.take_key(event.key);
            if (box >= 0) {
                const Point middle = keyboard.middle_of(box);
                if (pick_at(middle.x, middle.y))
                    return;
            }
        }
    }
}

// Waits for a click that take_click accepts (it gets main-area coordinates and says whether
// the click hit a box), for a key that picks a box the same way, for Escape, or for the window
// to close. The reminder timer lives for one event wait only, so none survives the input and
// every event restarts the 100 s. F1 and a click on the terminal read the question aloud again.
// A task whose time waits for its question to be heard starts it once the reading has ended, or
// at the answer if that comes first.
template <typename TakeClick> void wait_for_answer(Program& program, TakeClick take_click) {
    take_answer(program, take_click);
    start_time_after_reading(program);
}

// ---- Marks after a wrong answer -----------------------------------------------------------

// How many boxes the top row has; a two-number board lists them before the bottom row's.
int top_row_size(const std::vector<BoardBox>& boxes) {
    return static_cast<int>(
        std::count_if(boxes.begin(), boxes.end(), [](const BoardBox& b) { return b.row == 1; }));
}

// Whether box `box` (its index in board_boxes) of the current board shows a right answer: the
// correct answer, on a decimal board a box that reads as it, on a two-number board the pair
// the task was built from, on the operator board every sign that makes the equation true.
bool box_is_right(const Program& program, const std::vector<BoardBox>& boxes, int box) {
    const auto task = current_task(program);
    if (!task || box < 0 || box >= static_cast<int>(boxes.size()))
        return false;
    const TaskRecord& record = program.record;
    if (record.board_kind != BoardKind::numbers)
        return box_number_is_right(record, box + 1, task->correct_answer);
    const auto slot = [](int j) { return static_cast<std::size_t>(j + 1); };
    switch (record.answer_mode) {
    case AnswerMode::decimal:
    case AnswerMode::level_ten_decimal:
        return shown_alike(task->decimals[slot(box)], task->decimal_answer, record.decimals);
    case AnswerMode::two_numbers: {
        const int top_row = top_row_size(boxes);
        return box < top_row ? task->numbers[slot(box)] == task->correct_answer
                             : task->second_numbers[slot(box - top_row)] == task->second_answer;
    }
    default:
        return task->numbers[slot(box)] == task->correct_answer;
    }
}

// A badge in the upper right corner of a marked box, a tick for a right box and a cross for a
// picked one, so that right and wrong differ in shape as well as in colour.
constexpr int badge_radius = 9;
constexpr int badge_inset = 11;

void draw_thick_line(Toolkit& toolkit, int x0, int y0, int x1, int y1, Rgb colour) {
    for (int d = -1; d <= 1; ++d) {
        toolkit.line(x0 + d, y0, x1 + d, y1, colour);
        toolkit.line(x0, y0 + d, x1, y1 + d, colour);
    }
}

void draw_mark_badge(Toolkit& toolkit, const BoardBox& box, bool right, Rgb colour) {
    const int cx = box.left + box.width - badge_inset;
    const int cy = box.top + badge_inset;
    toolkit.fill_circle(cx, cy, badge_radius, colour);
    if (right) {
        draw_thick_line(toolkit, cx - 5, cy, cx - 2, cy + 4, white);
        draw_thick_line(toolkit, cx - 2, cy + 4, cx + 5, cy - 4, white);
    } else {
        draw_thick_line(toolkit, cx - 4, cy - 4, cx + 4, cy + 4, white);
        draw_thick_line(toolkit, cx - 4, cy + 4, cx + 4, cy - 4, white);
    }
}

// Frames the right boxes of the current board in green and the picked ones that are not right
// in red, where the focus frame stood, each with its badge, and puts them on the screen at once:
// they show during the pause after a wrong answer, until the board is cleared. Picked boxes
// beside the board (a click right of the last box) have no frame.
void mark_right_and_picked_boxes(Program& program, const std::vector<int>& picked) {
    constexpr Rgb right_colour = rgb(0, 170, 0);
    constexpr Rgb picked_colour = rgb(230, 0, 0);
    Toolkit& toolkit = program.toolkit;
    const std::vector<BoardBox> boxes = board_boxes(program);
    toolkit.begin_drawing(program.screen.main_area);
    Canvas& canvas = toolkit.canvas(program.screen.main_area);
    for (int box = 0; box < static_cast<int>(boxes.size()); ++box) {
        const bool right = box_is_right(program, boxes, box);
        if (!right && std::find(picked.begin(), picked.end(), box) == picked.end())
            continue;
        const Rgb colour = right ? right_colour : picked_colour;
        const BoardBox& marked = boxes[static_cast<std::size_t>(box)];
        for_each_ring_pixel(canvas, marked, [&](int x, int y) { canvas.set_pixel(x, y, colour); });
        draw_mark_badge(toolkit, marked, right, colour);
    }
    toolkit.show(program.screen.main_area);
    toolkit.flush();
}

// ---- Feedback ---------------------------------------------------------------------------------

// Counts the answer picked at its position on the board and gives its feedback, after the
// reading of the question stops (the task's time has started by then); the record of results
// takes the position. A wrong answer frames the right boxes and the picked ones (their indices in
// board_boxes), prints and reads the solution and leaves the child the reading time of a
// solution, or as long as it takes to hear it. Every sound follows the sound switch.
void rate_answer(Program& program, bool right, int position, const std::vector<int>& picked,
                 const std::string& solution) {
    Toolkit& toolkit = program.toolkit;
    start_time_after_reading(program);
    toolkit.stop_speech();
    program.game.picked_position = position;
    if (right) {
        ++program.game.right_answers;
        if (sound_on(program))
            play_right_sound(program);
    } else {
        ++program.game.wrong_answers;
        mark_right_and_picked_boxes(program, picked);
        if (sound_on(program))
            play_wrong_sound(program);
        toolkit.print(terminal, solution_was(solution));
        read_solution_aloud(program);
        toolkit.wait(wrong_answer_reading_seconds);
        // The next board would stop the solution before it has been heard.
        wait_until_heard(program);
    }
    toolkit.flush();
}

// The boards of one row: the picked box is the one at the picked position.
void rate_answer(Program& program, bool right, int position, const std::string& solution) {
    rate_answer(program, right, position, {position}, solution);
}

void clear_main_area(Program& program) {
    program.toolkit.begin_drawing(program.screen.main_area);
    program.toolkit.clear(white);
}

// The faded reward picture over the whole main area, ready for the next board. It paints every
// pixel of the area, so the board before it needs no clearing.
void draw_faded_reward(Program& program) {
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
}

} // namespace

int number_strip_at(int x, int y) {
    return strip_at(x, y, narrow_box_pitch, 0, top_row_top, top_strip_bottom);
}

int decimal_strip_at(int x, int y) {
    return strip_at(x, y, wide_box_pitch, 0, top_row_top, top_strip_bottom);
}

int figure_strip_at(int x, int y) {
    return strip_at(x, y, wide_box_pitch, figure_box_reach, top_row_top, bottom_strip_bottom);
}

TwoNumberHit two_number_strip_at(int x, int y) {
    if (const int top = number_strip_at(x, y); top >= 0)
        return {top, 1};
    if (const int bottom =
            strip_at(x, y, narrow_box_pitch, 0, top_strip_bottom + 1, bottom_strip_bottom);
        bottom >= 0)
        return {bottom, 2};
    return {};
}

void read_number_answer(Program& program, int task_index) {
    const auto task = task_entries(program, task_index);
    if (!task)
        return;
    wait_for_answer(program, [&](int x, int y) {
        const int position = number_strip_at(x, y);
        if (position < 0)
            return false;
        const int correct = task->correct_answer;
        if (program.record.board_kind == BoardKind::numbers) {
            const int chosen = task->numbers[static_cast<std::size_t>(position + 1)];
            rate_answer(program, chosen == correct, position, std::to_string(correct));
            return true;
        }
        // Sign boards answer with the number of the box; the solution names the signs.
        rate_answer(program, box_number_is_right(program.record, position + 1, correct), position,
                    right_signs(program));
        return true;
    });
    draw_faded_reward(program);
}

void read_decimal_answer(Program& program, int task_index) {
    const auto task = task_entries(program, task_index);
    if (!task)
        return;
    program.toolkit.flush();
    wait_for_answer(program, [&](int x, int y) {
        const int position = decimal_strip_at(x, y);
        if (position < 0)
            return false;
        const double chosen = program.record.board_kind == BoardKind::numbers
                                  ? task->decimals[static_cast<std::size_t>(position + 1)]
                                  : position + 1;
        // The box that shows the answer is right, as the child reads it.
        const double correct = task->decimal_answer;
        rate_answer(program, shown_alike(chosen, correct, program.record.decimals), position,
                    decimal_text(correct, program.record.decimals));
        return true;
    });
    draw_faded_reward(program);
}

void read_figure_answer(Program& program, int task_index) {
    const auto task = task_entries(program, task_index);
    if (!task)
        return;
    Toolkit& toolkit = program.toolkit;
    wait_for_answer(program, [&](int x, int y) {
        // A red mark shows the child where the click landed, hit or not.
        toolkit.begin_drawing(program.screen.main_area);
        toolkit.fill_rect(x - 2, y - 2, 4, 4, click_mark_colour);
        toolkit.show(program.screen.main_area);
        const int position = figure_strip_at(x, y);
        if (position < 0)
            return false;
        // The solution names every box that is right and the figure it shows.
        rate_answer(program,
                    box_number_is_right(program.record, position + 1, task->correct_answer),
                    position, right_figures(program));
        return true;
    });
    // The window shows the cleared area until the picture is drawn.
    clear_main_area(program);
    toolkit.flush();
    draw_faded_reward(program);
}

void read_two_number_answer(Program& program, int task_index) {
    const auto task = task_entries(program, task_index);
    if (!task)
        return;
    Toolkit& toolkit = program.toolkit;
    GameState& game = program.game;
    game.click_count = 0;
    game.first_picked = 0;
    game.second_picked = 0;
    toolkit.flush();
    toolkit.print(terminal, "\n Klicke zuerst ein Kästchen in der 1. Reihe an, dann eins in der 2. "
                            "Reihe.");
    const std::vector<BoardBox> boxes = board_boxes(program);
    const int top_row = top_row_size(boxes);
    // The box picked in each row (its index in boxes), -1 until there is one. A second pick in
    // the same row takes the place of the first.
    std::array<int, 2> picked = {-1, -1};
    while (picked[0] < 0 || picked[1] < 0) {
        bool taken = false;
        wait_for_answer(program, [&](int x, int y) {
            const TwoNumberHit hit = two_number_strip_at(x, y);
            const int box = hit.row == 1 ? hit.position : top_row + hit.position;
            if (hit.position < 0 || box >= static_cast<int>(boxes.size()) ||
                boxes[static_cast<std::size_t>(box)].row != hit.row)
                return false;
            start_time_after_reading(program);
            const auto slot = static_cast<std::size_t>(hit.position + 1);
            const int number = hit.row == 1 ? task->numbers[slot] : task->second_numbers[slot];
            (hit.row == 1 ? game.first_picked : game.second_picked) = number;
            int& picked_in_row = picked[static_cast<std::size_t>(hit.row - 1)];
            toolkit.begin_drawing(program.screen.main_area);
            if (picked_in_row >= 0)
                draw_board_box(program, boxes[static_cast<std::size_t>(picked_in_row)]);
            picked_in_row = box;
            game.click_count = (picked[0] >= 0) + (picked[1] >= 0);
            const int other_row = hit.row == 1 ? 2 : 1;
            if (game.click_count == 2) {
                // The pair is complete: its first pick goes back to yellow for the marks, and the
                // terminal keeps the question in sight for the solution.
                draw_board_box(program, boxes[static_cast<std::size_t>(
                                            picked[static_cast<std::size_t>(other_row - 1)])]);
            } else {
                // The first pick stays marked until the other row has its pick.
                draw_board_box(program, boxes[static_cast<std::size_t>(box)], first_pick_fill);
                toolkit.print(terminal,
                              format_text("\n %d. Reihe: %d – jetzt ein Kästchen in der %d. Reihe",
                                          hit.row, number, other_row));
            }
            toolkit.show(program.screen.main_area);
            toolkit.flush();
            taken = true;
            return true;
        });
        if (!taken)
            break; // Escape or a closed window: the task is skipped
    }
    check_two_number_answer(program);
    draw_faded_reward(program);
}

std::string two_number_equation(int first, int second, std::optional<Operation> operation_sign,
                                int target) {
    const char* sign = "?";
    if (operation_sign) {
        switch (*operation_sign) {
        case Operation::plus:
            sign = "+";
            break;
        case Operation::minus:
            sign = "-";
            break;
        case Operation::times:
            sign = "*";
            break;
        case Operation::divided:
            sign = ":";
            break;
        }
    }
    return format_text("%d %s %d = %d", first, sign, second, target);
}

std::string two_number_solution(const Program& program) {
    const auto task = current_task(program);
    if (!task)
        return "";
    const GameState& game = program.game;
    const std::optional<Operation> sign = program.record.operation_sign;
    const int target = task->target_result;
    if (game.click_count == 2 &&
        two_numbers_give_target(game.first_picked, game.second_picked, sign, target))
        return two_number_equation(game.first_picked, game.second_picked, sign, target);
    return two_number_equation(task->correct_answer, task->second_answer, sign, target);
}

bool two_numbers_give_target(int x, int y, std::optional<Operation> operation_sign, int target) {
    if (!operation_sign)
        return false;
    // Worked in 64 bits so that no pair of options can overflow.
    const long long a = x;
    const long long b = y;
    switch (*operation_sign) {
    case Operation::plus:
        return a + b == target;
    case Operation::minus:
        return a - b == target;
    case Operation::times:
        return a * b == target;
    case Operation::divided:
        // A division is right only when it comes out exactly: 19 : 3 is not 6. A zero divisor
        // never gives the target (a 0 picked from the bottom row, or two picks from the top
        // row, leave the divisor at 0).
        return b != 0 && a == target * b;
    }
    return false;
}

void check_two_number_answer(Program& program) {
    GameState& game = program.game;
    const auto task = current_task(program);
    if (game.click_count != 2 || !task)
        return;
    const std::optional<Operation> sign = program.record.operation_sign;
    if (!sign || *sign < Operation::plus || *sign > Operation::divided)
        return; // no operation, or one the check does not know, counts nothing
    // Any pair that gives the target is right, not only the stored one.
    const bool right =
        two_numbers_give_target(game.first_picked, game.second_picked, sign, task->target_result);
    // The boxes that show the picked numbers: the top row's, then the bottom row's.
    std::vector<int> picked;
    const int top_row = top_row_size(board_boxes(program));
    for (int j = 0; j < top_row; ++j) {
        const auto slot = static_cast<std::size_t>(j + 1);
        if (task->numbers[slot] == game.first_picked)
            picked.push_back(j);
        if (task->second_numbers[slot] == game.second_picked)
            picked.push_back(top_row + j);
    }
    rate_answer(program, right, -1, picked, two_number_solution(program));
}

bool sign_makes_equation_true(const SignEquation& equation, int box) {
    if (box < static_cast<int>(Operation::plus) || box > static_cast<int>(Operation::divided))
        return false;
    return two_numbers_give_target(equation.left, equation.right, static_cast<Operation>(box),
                                   equation.result);
}

std::string right_signs(const Program& program) {
    const std::vector<BoardBox> boxes = board_boxes(program);
    std::string signs;
    for (int box = 0; box < static_cast<int>(boxes.size()); ++box) {
        if (!box_is_right(program, boxes, box))
            continue;
        const std::string& text = boxes[static_cast<std::size_t>(box)].text;
        const std::size_t sign = text.find_first_not_of(' ');
        signs +=
            (signs.empty() ? "" : " oder ") + text.substr(sign == std::string::npos ? 0 : sign);
    }
    return signs;
}

bool box_number_is_right(const TaskRecord& record, int box, int correct) {
    if (record.board_kind == BoardKind::operators && record.sign_equation)
        return sign_makes_equation_true(*record.sign_equation, box);
    if (is_figure_board(record.board_kind) && box >= 1 && box <= 6)
        return figure_is_a(record.board_kind, figure_in_box(record.first_figure_box, box),
                           figure_in_box(record.first_figure_box, correct));
    return box == correct;
}

std::string right_figures(const Program& program) {
    const auto task = current_task(program);
    if (!task || !is_figure_board(program.record.board_kind))
        return "";
    std::string figures;
    for (int box = 1; box <= 6; ++box) {
        if (!box_number_is_right(program.record, box, task->correct_answer))
            continue;
        const int figure = figure_in_box(program.record.first_figure_box, box);
        figures +=
            (figures.empty() ? "" : " oder ") +
            format_text("Kästchen %d: %s", box, figure_name(program.record.board_kind, figure));
    }
    return figures;
}

} // namespace kubolux
