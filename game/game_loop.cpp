// The game loop: variant draws, the case table of each level and difficulty, the running grade,
// the bars and the end of a game.
//
// Sections: the case table; one task; the running grade and the bars; the game.
#include "game/game_loop.h"

#include "feedback/rewards.h"
#include "feedback/sound_feedback.h"
#include "game/answer_board.h"
#include "game/answer_input.h"
#include "game/answer_options.h"
#include "state/program.h"
#include "tasks/task_generator.h"
#include "toolkit/text_format.h"

namespace kubolux {

namespace {

constexpr Rgb black = 0x000000;

// ---- The case table -------------------------------------------------------------------------

enum class Input { none, number, decimal, figure, two_number };

enum class Solution { none, integer, two_numbers, decimal, decimal_wide };

using Builder = void (*)(Program&);

// How a row of the case table reads the answer and which solution line follows it.
struct CaseRow {
    Input input = Input::number;
    Solution solution = Solution::integer;
};

void build_near_distinct_sorted(Program& program) {
    start_options(program);
    build_near_options(program);
    make_options_distinct(program);
    sort_options(program);
}

void build_near_distinct_shuffled(Program& program) {
    start_options(program);
    build_near_options(program);
    make_options_distinct(program);
    shuffle_options(program);
}

void build_second_near_distinct_sorted(Program& program) {
    start_second_options(program);
    build_near_second_options(program);
    make_second_options_distinct(program);
    sort_second_options(program);
}

void build_decimal_options(Program& program, Builder first_builder) {
    start_decimal_options(program);
    first_builder(program);
    make_decimal_options_distinct(program);
    shuffle_decimal_options(program);
}

// The settings of the row before the generator.
void apply_settings_before(Program& program, int level, int difficulty) {
    TaskRecord& record = program.record;
    if (level == 1)
        program.toolkit.select_font("Courier New,points=20,bold");
    if (level == 8 && difficulty == 2) {
        record.option_count = 6;
        record.board_kind = number_board;
    }
    if (level == 8 && difficulty == 3)
        record.board_kind = number_board;
}

// The settings after the generator and the builders, in the order of the row.
void build_row_options(Program& program, int level, int difficulty, int variant) {
    TaskRecord& record = program.record;
    switch (level) {
    case 1:
    case 2:
    case 3:
        if (difficulty == 1)
            build_near_distinct_sorted(program);
        else
            build_near_distinct_shuffled(program);
        return;
    case 4:
        if (difficulty == 3)
            build_near_distinct_sorted(program);
        else
            build_near_distinct_shuffled(program);
        return;
    case 5:
    case 6:
        build_near_distinct_sorted(program);
        return;
    case 7:
        if (difficulty == 1) {
            record.board_kind = operator_board;
        } else if (difficulty == 2) {
            build_near_distinct_sorted(program);
            build_second_near_distinct_sorted(program);
        } else {
            build_near_distinct_shuffled(program);
        }
        return;
    case 8:
        if (difficulty == 1) {
            start_options(program);
            build_upward_options(program);
            make_options_distinct(program);
            shuffle_options(program);
        } else if (difficulty == 2) {
            build_near_distinct_shuffled(program);
        } else {
            build_near_distinct_sorted(program);
            build_second_near_distinct_sorted(program);
        }
        return;
    case 9:
        build_decimal_options(program, build_near_decimal_options);
        record.answer_mode = decimal_mode;
        return;
    case 10:
        record.answer_mode = level_ten_decimal_mode;
        if (difficulty == 1) {
            build_decimal_options(program,
                                  variant == 4 ? build_digit_options : build_near_decimal_options);
        } else if (difficulty == 2) {
            build_decimal_options(program, build_near_decimal_options);
        } else {
            build_decimal_options(program, build_tenfold_options);
        }
        return;
    case 11:
        if (difficulty == 2)
            build_near_distinct_sorted(program);
        return;
    case 12:
        if (difficulty == 1) {
            build_near_distinct_sorted(program);
            record.board_kind = number_board;
        } else if (difficulty == 2) {
            if (record.answer_mode == one_number_mode) {
                // This row keeps the option offset of the task before.
                program.options.numbers[program.game.task_index][1] =
                    program.record.correct_answer[program.game.task_index];
                build_upward_options(program);
                make_options_distinct(program);
                shuffle_options(program);
            } else if (record.answer_mode == count_mode) {
                start_options(program);
                build_count_options(program);
                shuffle_options(program);
            }
        } else if (record.answer_mode == one_number_mode) {
            start_options(program);
            build_upward_options(program);
            make_options_distinct(program);
            shuffle_options(program);
        } else if (record.answer_mode == decimal_mode) {
            build_decimal_options(program, build_scaled_decimal_options);
        }
        return;
    default:
        return;
    }
}

CaseRow case_row(const Program& program, int level, int difficulty) {
    if (level == 5 && difficulty <= 2)
        return {Input::number, Solution::none};
    if (level == 7 && difficulty == 2)
        return {Input::two_number, Solution::two_numbers};
    if (level == 8 && difficulty == 3)
        return {Input::two_number, Solution::two_numbers};
    if (level == 9 || level == 10)
        return {Input::decimal, Solution::decimal};
    if (level == 11 && difficulty != 2)
        return {Input::figure, Solution::none};
    if (level == 12 && difficulty == 3 && program.record.answer_mode == decimal_mode)
        return {Input::decimal, Solution::decimal_wide};
    return {Input::number, Solution::integer};
}

bool row_exists(int level, int difficulty) {
    return level >= 1 && level <= level_count && difficulty >= 1 && difficulty <= difficulty_count;
}

void print_solution(Program& program, Solution solution) {
    const int i = program.game.task_index;
    const TaskRecord& record = program.record;
    Toolkit& toolkit = program.toolkit;
    switch (solution) {
    case Solution::none:
        return;
    case Solution::integer:
        toolkit.print("term", format_text(" \n LSG = %d ", record.correct_answer[i]));
        return;
    case Solution::two_numbers:
        toolkit.print("term", format_text("\n LSG = %d ; %d", record.correct_answer[i],
                                          record.second_answer[i]));
        return;
    case Solution::decimal:
        toolkit.print("term", format_text(" \n LSG = %2.3f ", record.decimal_answer[i]));
        return;
    case Solution::decimal_wide:
        toolkit.print("term", format_text(" LSG = %6.3f ", record.decimal_answer[i]));
        return;
    }
}

// ---- The running grade and the bars ----------------------------------------------------------

void draw_running_grade(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const double s = program.game.share_right;
    toolkit.begin_drawing(program.screen.grade_area);
    toolkit.fill_rect(0, 0, 40, 24, rgb(255, 255, 0));
    // Every row that holds is drawn, a later text over an earlier one.
    if (s >= 0.95 && s < 1)
        toolkit.text(10, 5, " 1", black);
    if (s == 1) {
        toolkit.text(10, 5, " 1  ", black);
        toolkit.print("term", format_text("\n\n Note: %d SUPER ! ", 1));
    }
    if (s >= 0.8 && s < 0.95)
        toolkit.text(10, 5, " 2  ", black);
    if (s >= 0.9 && s < 0.95)
        toolkit.text(10, 5, " 2 +", black);
    if (s >= 0.6 && s < 0.8)
        toolkit.text(10, 5, " 3  ", black);
    if (s >= 0.7 && s < 0.8)
        toolkit.text(10, 5, " 3 +", black);
    toolkit.show();
    toolkit.begin_drawing(program.screen.main_area);
}

void draw_bar(Program& program, int area, int width, Rgb colour) {
    program.toolkit.begin_drawing(area);
    program.toolkit.fill_rect(0, 0, width, 24, colour);
    program.toolkit.show();
}

void draw_bars(Program& program) {
    const ScreenAreas& screen = program.screen;
    const GameSettings& settings = program.settings;
    const GameState& game = program.game;
    const int n = settings.task_count;
    draw_bar(program, screen.right_bar_area, game.right_answers * 196 / n, rgb(100, 255, 100));
    draw_bar(program, screen.wrong_bar_area, game.wrong_answers * 196 / n, rgb(255, 100, 0));
    draw_bar(program, screen.progress_area, game.task_index * 315 / n, rgb(0, 0, 255));
}

// ---- The game -------------------------------------------------------------------------------

int enabled_variant_count(Program& program) {
    const GameSettings& settings = program.settings;
    const int count = program.tables.variant_count(settings.level, settings.difficulty);
    int enabled = 0;
    for (int k = 1; k <= count; ++k) {
        const int* slot = program.tables.selection_slot(settings.level, settings.difficulty, k);
        enabled += slot != nullptr && *slot != 0;
    }
    return enabled;
}

// The variant of the current task, 0 when the game must end; prints the selection errors.
int choose_variant(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const int count =
        program.tables.variant_count(program.settings.level, program.settings.difficulty);
    const int variant = draw_variant(program);
    if (variant == 0) {
        toolkit.print("term", format_text("\n \n Fehler Auswahl!\n Es wurden keine Aufgaben im "
                                          "Bereich bis %d ausgewählt.\n Programm wurde "
                                          "abgebrochen. ",
                                          count));
        toolkit.wait(3.5);
        return 0;
    }
    if (variant > count) {
        toolkit.print("term", format_text("\n \n Fehler Auswahl! \n Für diese Auswahl %d "
                                          "existiert keine Aufgabe \n Spiel wurde abgebrochen.",
                                          variant));
        toolkit.wait(3.5);
        return 0;
    }
    return variant;
}

double error_free_ratio(const Program& program) {
    const int n = program.settings.task_count;
    return n == 0 ? 0.0
                  : static_cast<double>(n - program.game.wrong_answers) / static_cast<double>(n);
}

void end_game(Program& program) {
    Toolkit& toolkit = program.toolkit;
    GameState& game = program.game;
    game.error_free_ratio = error_free_ratio(program);
    const int n = program.settings.task_count;
    // The champion answered every task, and every one right: a skipped task is no right answer.
    const bool all_answered_right = game.right_answers == n;
    if (game.error_free_ratio == 1.0 && all_answered_right && game.task_index == n + 1 &&
        game.task_index >= 20 && sound_on(program)) {
        toolkit.begin_drawing(program.screen.main_area);
        show_champion(program);
        toolkit.show(program.screen.main_area);
        program.feedback.video_number = -1;
    }
    if (game.error_free_ratio > 0.5 && game.task_index < 20 && sound_on(program))
        show_level_done(program);
    toolkit.print("term", "\n\n neu starten ? \n  ");
}

} // namespace

int task_code(int level, int difficulty, int variant) {
    return level * 1000 + difficulty * 100 + variant;
}

int draw_variant(Program& program) {
    const GameSettings& settings = program.settings;
    GameState& game = program.game;
    const int count = program.tables.variant_count(settings.level, settings.difficulty);
    const int enabled = enabled_variant_count(program);
    if (enabled == 0)
        return 0;
    const auto slot = [&](int k) {
        const int* value = program.tables.selection_slot(settings.level, settings.difficulty, k);
        return value == nullptr ? 0 : *value;
    };
    int variant = 1;
    if (count > 1) {
        // With one variant enabled, every task takes it; otherwise never the first one again.
        const bool avoid_first = game.task_index > 1 && enabled > 1;
        do {
            variant = slot(program.random.r(count) + 1);
        } while (variant == 0 || (avoid_first && variant == game.first_variant));
    }
    if (game.task_index == 1)
        game.first_variant = variant;
    return variant;
}

void preset_task_record(Program& program) {
    TaskRecord& record = program.record;
    if (is_task_index(program.game.task_index))
        record.second_answer[program.game.task_index] = no_second_answer;
    record.board_kind = number_board;
    record.answer_mode = one_number_mode;
    record.option_count = 6;
}

void prepare_task(Program& program, int variant) {
    const int level = program.settings.level;
    const int difficulty = program.settings.difficulty;
    if (!row_exists(level, difficulty))
        return;
    program.tables.time_limits[level][difficulty] = stored_time_limits[level][difficulty];
    apply_settings_before(program, level, difficulty);
    generate_task(program, task_code(level, difficulty, variant));
    build_row_options(program, level, difficulty, variant);
    draw_answer_board(program);
}

void answer_task(Program& program, int variant) {
    (void)variant;
    const int level = program.settings.level;
    const int difficulty = program.settings.difficulty;
    if (!row_exists(level, difficulty))
        return;
    const int i = program.game.task_index;
    const CaseRow row = case_row(program, level, difficulty);
    switch (row.input) {
    case Input::none:
        break;
    case Input::number:
        read_number_answer(program, i);
        break;
    case Input::decimal:
        read_decimal_answer(program, i);
        break;
    case Input::figure:
        read_figure_answer(program, i);
        break;
    case Input::two_number:
        program.game.click_count = 0;
        program.game.first_picked = 0;
        program.game.second_picked = 0;
        read_two_number_answer(program, i);
        draw_answer_board(program);
        read_two_number_answer(program, i);
        break;
    }
    print_solution(program, row.solution);
}

void run_game(Program& program) {
    Toolkit& toolkit = program.toolkit;
    ScreenAreas& screen = program.screen;
    GameSettings& settings = program.settings;
    GameState& game = program.game;
    TaskRecord& record = program.record;
    const int n = settings.task_count;

    program.seed_random_from_clock();
    game.right_answers = 0;
    game.wrong_answers = 0;
    record.decimals = 0;
    toolkit.print("term", "\n\n\n\n \n \n  ");

    for (game.task_index = 1; game.task_index <= n; ++game.task_index) {
        const int i = game.task_index;
        const int variant = choose_variant(program);
        if (variant == 0)
            break;
        preset_task_record(program);

        game.error_free_ratio = error_free_ratio(program);
        if (game.error_free_ratio <= 0.5) {
            show_game_over(program);
            break;
        }
        if (game.error_free_ratio > 0.9 && i > n - 5 && i > 5 && i < n - 2)
            play_keep_it_up_sound(program);
        game.task_start_time = toolkit.clock_seconds();

        prepare_task(program, variant);
        answer_task(program, variant);

        settings.elapsed_game_time +=
            static_cast<int>(toolkit.clock_seconds() - game.task_start_time);
        draw_time_bar(program, settings.elapsed_game_time, settings.time_budget);

        game.share_right = n < 1 ? 0.0 : static_cast<double>(game.right_answers) / n;
        toolkit.select_font("9x15");
        if (n > 5)
            draw_running_grade(program);
        if (n > 11 && sound_on(program))
            show_avatar(program, 0, 0, game.share_right);
        if (n > 1)
            draw_bars(program);
        toolkit.begin_drawing(screen.main_area);
    }
    end_game(program);
}

} // namespace kubolux
