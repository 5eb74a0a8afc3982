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

// Draws the offset and fills slot 1 of the list the builder fills (or only slot 1, keeping the
// offset of the task before).
void start_list(Program& program, const OptionRecipe& recipe, bool decimal) {
    if (decimal) {
        start_decimal_options(program);
    } else if (recipe.fresh_offset) {
        start_options(program);
    } else if (is_task_index(program.game.task_index)) {
        const int i = program.game.task_index;
        program.options.numbers[i][1] = program.record.correct_answer[i];
    }
}

bool is_decimal_builder(OptionBuilder builder) {
    return builder == OptionBuilder::decimal_near || builder == OptionBuilder::digit ||
           builder == OptionBuilder::tenfold || builder == OptionBuilder::scaled_decimal;
}

void run_builder(Program& program, OptionBuilder builder) {
    switch (builder) {
    case OptionBuilder::none:
        return;
    case OptionBuilder::near:
        build_near_options(program);
        return;
    case OptionBuilder::upward:
        build_upward_options(program);
        return;
    case OptionBuilder::count:
        build_count_options(program);
        return;
    case OptionBuilder::decimal_near:
        build_near_decimal_options(program);
        return;
    case OptionBuilder::digit:
        build_digit_options(program);
        return;
    case OptionBuilder::tenfold:
        build_tenfold_options(program);
        return;
    case OptionBuilder::scaled_decimal:
        build_scaled_decimal_options(program);
        return;
    }
}

// The builders of a row, in the order the row names them.
void build_options(Program& program, const OptionRecipe& recipe) {
    if (recipe.builder == OptionBuilder::none)
        return;
    const bool decimal = is_decimal_builder(recipe.builder);
    start_list(program, recipe, decimal);
    run_builder(program, recipe.builder);
    if (decimal) {
        make_decimal_options_distinct(program);
        shuffle_decimal_options(program);
        return;
    }
    if (recipe.builder != OptionBuilder::count)
        make_options_distinct(program);
    if (recipe.after_distinct != nullptr)
        recipe.after_distinct(program);
    if (recipe.order == OptionOrder::sort)
        sort_options(program);
    else
        shuffle_options(program);
    if (recipe.second_list) {
        start_second_options(program);
        build_near_second_options(program);
        make_second_options_distinct(program);
        sort_second_options(program);
    }
}

template <typename Setting> void set_if_given(Setting& setting, std::optional<Setting> value) {
    if (value)
        setting = *value;
}

void read_answer(Program& program, AnswerInput input) {
    const int i = program.game.task_index;
    switch (input) {
    case AnswerInput::number:
        read_number_answer(program, i);
        return;
    case AnswerInput::decimal:
        read_decimal_answer(program, i);
        return;
    case AnswerInput::figure:
        read_figure_answer(program, i);
        return;
    case AnswerInput::two_number:
        program.game.click_count = 0;
        program.game.first_picked = 0;
        program.game.second_picked = 0;
        read_two_number_answer(program, i);
        draw_answer_board(program);
        read_two_number_answer(program, i);
        return;
    }
}

void print_solution(Program& program, SolutionLine solution) {
    const int i = program.game.task_index;
    if (!is_task_index(i))
        return;
    const TaskRecord& record = program.record;
    Toolkit& toolkit = program.toolkit;
    switch (solution) {
    case SolutionLine::none:
        return;
    case SolutionLine::integer:
        toolkit.print("term", format_text(" \n LSG = %d ", record.correct_answer[i]));
        return;
    case SolutionLine::two_numbers:
        toolkit.print("term", format_text("\n LSG = %d ; %d", record.correct_answer[i],
                                          record.second_answer[i]));
        return;
    case SolutionLine::decimal:
        toolkit.print("term", format_text(" \n LSG = %2.3f ", record.decimal_answer[i]));
        return;
    case SolutionLine::decimal_wide:
        toolkit.print("term", format_text(" LSG = %6.3f ", record.decimal_answer[i]));
        return;
    }
}

// The row of the current level and difficulty; nullptr outside 1..12 × 1..3, which runs no row.
const CaseRow* current_row(const Program& program) {
    return find_case_row(program.settings.level, program.settings.difficulty);
}

// The row the current task runs after its generator.
CaseRow row_after_generator(const Program& program, const CaseRow& row, int variant) {
    if (row.after_generator == nullptr)
        return row;
    const int code = task_code(program.settings.level, program.settings.difficulty, variant);
    return row.after_generator(program.record, code);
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
    record.board_kind = BoardKind::numbers;
    record.answer_mode = AnswerMode::one_number;
    record.option_count = 6;
}

void set_up_task(Program& program, int variant) {
    const CaseRow* row = current_row(program);
    if (row == nullptr)
        return;
    const int level = program.settings.level;
    const int difficulty = program.settings.difficulty;
    TaskRecord& record = program.record;
    program.tables.time_limits[level][difficulty] = stored_time_limits[level][difficulty];
    if (row->font != nullptr)
        program.toolkit.select_font(row->font);
    set_if_given(record.option_count, row->option_count_before);
    set_if_given(record.board_kind, row->board_kind_before);
    generate_task(program, task_code(level, difficulty, variant));
    const CaseRow after = row_after_generator(program, *row, variant);
    set_if_given(record.board_kind, after.board_kind_after);
    set_if_given(record.answer_mode, after.answer_mode_after);
    build_options(program, after.options);
}

void prepare_task(Program& program, int variant) {
    if (current_row(program) == nullptr)
        return;
    set_up_task(program, variant);
    draw_answer_board(program);
}

void answer_task(Program& program, int variant) {
    const CaseRow* row = current_row(program);
    if (row == nullptr)
        return;
    const CaseRow after = row_after_generator(program, *row, variant);
    read_answer(program, after.input);
    if (program.toolkit.window_open())
        print_solution(program, after.solution);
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
        // A closed window ends the game at once: no further task is made or drawn.
        if (!toolkit.window_open())
            return;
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
        if (!toolkit.window_open())
            return;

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
    if (toolkit.window_open())
        end_game(program);
}

} // namespace kubolux
