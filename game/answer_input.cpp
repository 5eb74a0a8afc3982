// The answer inputs: the waiting loop with its reminders, the click strips, the checks and the
// feedback of right and wrong answers.
#include "game/answer_input.h"

#include "feedback/picture_drawing.h"
#include "feedback/sound_feedback.h"
#include "game/answer_board.h"
#include "state/program.h"
#include "toolkit/text_format.h"

#include <cstdlib>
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

// The rectangle that keeps the two-number board while the second pick is awaited.
constexpr int kept_left = 10;
constexpr int kept_right = 1000;
constexpr int kept_top = 10;
constexpr int kept_bottom = 700;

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

// The visible frame around the box that Enter or Space picks: a ring a few pixels outside the
// box's bevel, drawn over the board and taken away again by putting back what it covered.
class FocusFrame {
  public:
    static constexpr Rgb colour = rgb(0, 60, 220);
    static constexpr int gap = 2;       // between the bevel and the ring
    static constexpr int thickness = 3; // of the ring

    explicit FocusFrame(Program& program) : program_(program) {}

    void draw(const BoardBox& box) {
        erase();
        Toolkit& toolkit = program_.toolkit;
        toolkit.begin_drawing(program_.screen.main_area);
        Canvas& canvas = toolkit.canvas(program_.screen.main_area);
        const int outside = 1 + gap + thickness;
        const int left = box.left - outside, right = box.left + box.width + outside;
        const int top = box.top - outside, bottom = box.top + box.height + outside;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const bool in_ring = x < left + thickness || x > right - thickness ||
                                     y < top + thickness || y > bottom - thickness;
                if (!in_ring || !canvas.contains(x, y))
                    continue;
                covered_.push_back({x, y, canvas.pixel(x, y)});
                canvas.set_pixel(x, y, colour);
            }
        toolkit.show(program_.screen.main_area);
    }

    void erase() {
        if (covered_.empty())
            return;
        Canvas& canvas = program_.toolkit.canvas(program_.screen.main_area);
        for (const Covered& pixel : covered_)
            canvas.set_pixel(pixel.x, pixel.y, pixel.colour);
        covered_.clear();
        program_.toolkit.show(program_.screen.main_area);
    }

  private:
    struct Covered {
        int x;
        int y;
        Rgb colour;
    };
    Program& program_;
    std::vector<Covered> covered_;
};

// The keys that move the focus frame over the board's boxes and pick one. A pick is a click at
// the middle of the box, so it counts, sounds and shows exactly as a click there would.
class KeyboardAnswer {
  public:
    explicit KeyboardAnswer(Program& program)
        : boxes_(board_boxes(program)), board_kind_(program.record.board_kind), frame_(program) {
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
            // A typed number that no box shows picks nothing.
            const bool unmatched = !typed_.empty() && !typed_matches_;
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
    void frame(int box) {
        framed_ = box;
        show();
    }

    void move_along_row(int step) {
        const int row = boxes_[static_cast<std::size_t>(framed_)].row;
        for (int box = framed_ + step; box >= 0 && box < static_cast<int>(boxes_.size());
             box += step)
            if (boxes_[static_cast<std::size_t>(box)].row == row) {
                frame(box);
                return;
            }
    }

    // The box of the other row nearest below or above the framed one.
    void move_to_row(int row) {
        const BoardBox& from = boxes_[static_cast<std::size_t>(framed_)];
        if (from.row == row)
            return;
        int best = -1;
        for (int box = 0; box < static_cast<int>(boxes_.size()); ++box) {
            const BoardBox& to = boxes_[static_cast<std::size_t>(box)];
            if (to.row != row)
                continue;
            if (best < 0 || std::abs(to.left - from.left) <
                                std::abs(boxes_[static_cast<std::size_t>(best)].left - from.left))
                best = box;
        }
        if (best >= 0)
            frame(best);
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

    // Digits, a sign and a decimal point or comma build the typed number; the frame goes to
    // the first box that shows it.
    void type(int code) {
        if (code == backspace_key) {
            if (!typed_.empty())
                typed_.pop_back();
        } else if ((code >= '0' && code <= '9') || code == '-' || code == '.' || code == ',') {
            if (typed_.size() < 12)
                typed_ += code == ',' ? '.' : static_cast<char>(code);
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

    std::vector<BoardBox> boxes_;
    BoardKind board_kind_;
    FocusFrame frame_;
    int framed_ = 0;
    std::string typed_;
    bool typed_matches_ = false;
};

// Waits for a click that take_click accepts (it gets main-area coordinates and says whether
// the click hit a box), for a key that picks a box the same way, for Escape, or for the window
// to close. The reminder timer lives for one event wait only, so none survives the input and
// every event restarts the 100 s.
template <typename TakeClick> void wait_for_answer(Program& program, TakeClick take_click) {
    Toolkit& toolkit = program.toolkit;
    program.game.wait_stage = 0;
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
        const int timer =
            toolkit.start_timer(first_reminder_ms + reminder_step_ms * program.game.wait_stage);
        const Event event = toolkit.next_event();
        toolkit.stop_timer(timer);
        if (event.kind == Event::Kind::Closed)
            return;
        if (event.is_timer(timer)) {
            if (sound_on(program))
                play_wait_sound(program);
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

// Counts the answer and gives its feedback; a wrong one prints the solution and leaves the
// child 4 s to read it.
void rate_answer(Program& program, bool right, const std::string& solution_message) {
    Toolkit& toolkit = program.toolkit;
    if (right) {
        ++program.game.right_answers;
        if (sound_on(program))
            play_right_sound(program);
    } else {
        ++program.game.wrong_answers;
        if (sound_on(program))
            play_wrong_sound(program);
        toolkit.print("term", solution_message);
        toolkit.wait(4);
    }
    toolkit.flush();
}

void clear_main_area(Program& program) {
    program.toolkit.begin_drawing(program.screen.main_area);
    program.toolkit.clear(white);
}

// The faded reward picture over the whole main area, ready for the next board.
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
        // Sign boards answer with the number of the box, number boards with its option.
        const int chosen = program.record.board_kind == BoardKind::numbers
                               ? task->numbers[static_cast<std::size_t>(position + 1)]
                               : position + 1;
        const int correct = task->correct_answer;
        rate_answer(program, chosen == correct, format_text("\n!! Lösung war : %d  !!", correct));
        return true;
    });
    clear_main_area(program);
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
        rate_answer(program, shown_alike(chosen, correct, program.record.decimals),
                    "\n!! Lösung war : " + decimal_text(correct, program.record.decimals) + "  !!");
        return true;
    });
    clear_main_area(program);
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
        const int correct = task->correct_answer;
        rate_answer(program, position + 1 == correct,
                    format_text("\n!! Lösung war : %d  !!", correct));
        return true;
    });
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
    toolkit.flush();
    wait_for_answer(program, [&](int x, int y) {
        const TwoNumberHit hit = two_number_strip_at(x, y);
        if (hit.position < 0)
            return false;
        const auto slot = static_cast<std::size_t>(hit.position + 1);
        if (hit.row == 1)
            game.first_picked = task->numbers[slot];
        else
            game.second_picked = task->second_numbers[slot];
        ++game.click_count;
        check_two_number_answer(program);
        save_screen_region(program, kept_left, kept_right, kept_top, kept_bottom);
        if (hit.row == 1)
            toolkit.print("term", format_text("\n 1. Reihe:  %d  ", game.first_picked));
        else
            toolkit.print("term", format_text("\n 2. Reihe:  %d  ", game.second_picked));
        toolkit.flush();
        return true;
    });
    if (game.click_count == 2)
        clear_main_area(program);
    draw_faded_reward(program);
    // After the first pick the board stays on screen for the second one.
    if (game.click_count < 2)
        restore_screen_region(program, kept_left, kept_right, kept_top, kept_bottom);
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
    const int target = task->target_result;
    // Any pair that gives the target is right, not only the stored one. Both sounds play
    // whatever the sound switch says.
    if (two_numbers_give_target(game.first_picked, game.second_picked, sign, target)) {
        ++game.right_answers;
        play_right_sound(program);
    } else {
        ++game.wrong_answers;
        play_wrong_sound(program);
    }
}

} // namespace kubolux
