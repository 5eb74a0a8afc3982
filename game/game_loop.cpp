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
#include "game/game_results.h"
#include "game/practice_game.h"
#include "game/spoken_text.h"
#include "state/program.h"
#include "state/rules.h"
#include "tasks/task_generator.h"
#include "toolkit/text_format.h"

#include <limits>
#include <optional>

namespace kubolux {

namespace {

constexpr Rgb black = 0x000000;

// ---- The case table -------------------------------------------------------------------------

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
        read_two_number_answer(program, i);
        return;
    }
}

void print_solution(Program& program, SolutionLine solution) {
    const auto task = current_task(program);
    if (!task)
        return;
    Toolkit& toolkit = program.toolkit;
    switch (solution) {
    case SolutionLine::none:
        return;
    case SolutionLine::integer:
        // A sign board's answer is its sign, not the number of its box.
        if (program.record.board_kind == BoardKind::comparison ||
            program.record.board_kind == BoardKind::operators)
            toolkit.print(terminal, " \n LSG = " + right_signs(program) + " ");
        else
            toolkit.print(terminal, format_text(" \n LSG = %d ", task->correct_answer));
        return;
    case SolutionLine::two_numbers:
        toolkit.print(terminal, "\n LSG = " + two_number_solution(program));
        return;
    case SolutionLine::decimal:
        toolkit.print(terminal,
                      " \n LSG = " + decimal_text(task->decimal_answer, program.record.decimals) +
                          " ");
        return;
    case SolutionLine::decimal_wide:
        toolkit.print(terminal,
                      " LSG = " + decimal_text(task->decimal_answer, program.record.decimals) +
                          " ");
        return;
    }
}

// What the task shows before its board: the question in the terminal, in the font of its level
// where it has one, and its figure in the main area.
void show_task(Program& program, const Task& task) {
    Toolkit& toolkit = program.toolkit;
    if (task.font != nullptr)
        toolkit.select_font(task.font);
    toolkit.print(terminal, task.question);
    if (!task.figure.empty()) {
        toolkit.begin_drawing(program.screen.main_area);
        draw_lines(toolkit, task.figure);
    }
}

// ---- The running grade and the bars ----------------------------------------------------------

// One row of the grade table: its text shows while from ≤ share < below; a row may print a line
// into the terminal as well.
struct GradeBand {
    double from;
    double below;
    const char* text;
    const char* printed = nullptr;
};

// The next double after 1: the band from 1 below it holds the share 1 alone.
constexpr double just_above_one = 1.0 + std::numeric_limits<double>::epsilon();

// Every row that holds is drawn, in this order at the same place, so where bands overlap the
// later text is drawn over the earlier one. Below 0.6 the area stays an empty yellow box.
// clang-format off
constexpr GradeBand grade_bands[] = {
    {0.95, 1.0,            " 1"},
    {1.0,  just_above_one, " 1  ", "\n\n Note: 1 SUPER! "},
    {0.8,  0.95,           " 2  "},
    {0.9,  0.95,           " 2 +"},
    {0.6,  0.8,            " 3  "},
    {0.7,  0.8,            " 3 +"},
};
// clang-format on

void draw_running_grade(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const double share = program.game.share_right;
    toolkit.begin_drawing(program.screen.grade_area);
    toolkit.fill_rect(0, 0, 40, bar_height, rgb(255, 255, 0));
    for (const GradeBand& band : grade_bands) {
        if (share < band.from || share >= band.below)
            continue;
        toolkit.text(10, 5, band.text, black);
        if (band.printed != nullptr)
            toolkit.print(terminal, band.printed);
    }
    toolkit.show();
    toolkit.begin_drawing(program.screen.main_area);
}

void draw_bars(Program& program) {
    const GameState& game = program.game;
    const int n = program.settings.task_count;
    draw_status_bar(program, StatusBar::right, game.right_answers * short_bar_width / n,
                    rgb(100, 255, 100));
    draw_status_bar(program, StatusBar::wrong, game.wrong_answers * short_bar_width / n,
                    rgb(255, 100, 0));
    draw_status_bar(program, StatusBar::progress, game.task_index * progress_bar_width / n,
                    rgb(0, 0, 255));
}

// What the status panel shows after a task: the time bar, the running grade, the avatar (with the
// sound on) and the three bars, each in the games long enough for it; then the main area is the
// drawing target again.
void show_status_after_task(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const GameSettings& settings = program.settings;
    const int n = settings.task_count;
    draw_time_bar(program, settings.elapsed_game_time, settings.time_budget);
    toolkit.select_font("9x15");
    if (shows_running_grade(n))
        draw_running_grade(program);
    if (shows_avatar(n) && sound_on(program))
        show_avatar(program, 0, 0, program.game.share_right);
    if (shows_bars(n))
        draw_bars(program);
    toolkit.begin_drawing(program.screen.main_area);
}

// ---- The game -------------------------------------------------------------------------------

// The variants of a level and difficulty that the task selection leaves on.
int enabled_variant_count(const Tables& tables, int level, int difficulty) {
    const int count = tables.variant_count(level, difficulty);
    int enabled = 0;
    for (int k = 1; k <= count; ++k) {
        const int* slot = tables.selection_slot(level, difficulty, k);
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
        print_no_variant_enabled(program);
        toolkit.wait(selection_error_seconds);
        return 0;
    }
    if (variant > count) {
        toolkit.print(terminal, format_text("\n \n Fehler Auswahl! \n Für diese Auswahl %d "
                                            "existiert keine Aufgabe \n Spiel wurde abgebrochen.",
                                            variant));
        toolkit.wait(selection_error_seconds);
        return 0;
    }
    return variant;
}

// The variant of the current task of a practice game: its code's, where that is one of this
// level and difficulty; else one drawn.
int planned_variant(Program& program, const PracticeGame& practice) {
    const GameSettings& settings = program.settings;
    const auto k = static_cast<std::size_t>(program.game.task_index - 1);
    if (k < practice.codes.size()) {
        const int variant = practice.codes[k] - task_code(settings.level, settings.difficulty, 0);
        if (variant >= 1 &&
            variant <= program.tables.variant_count(settings.level, settings.difficulty))
            return variant;
    }
    return choose_variant(program);
}

void end_game(Program& program, const PracticeGame* practice,
              std::span<const PlayedTask> played) {
    Toolkit& toolkit = program.toolkit;
    GameState& game = program.game;
    game.error_free_ratio = error_free_ratio(program.settings.task_count, game.wrong_answers);
    if (is_champions_game(program.settings.task_count, game.right_answers, game.wrong_answers,
                          game.task_index) &&
        sound_on(program)) {
        toolkit.begin_drawing(program.screen.main_area);
        show_champion(program);
        program.feedback.video_number = -1;
    }
    if (is_level_done(share_of_right_answers(program), game.task_index) && sound_on(program))
        show_level_done(program);
    std::string spoken = spoken_game_end(game.right_answers, program.settings.task_count);
    if (practice != nullptr) {
        const PracticeEnd end = practice_end(*practice, played);
        toolkit.print(terminal, "\n\n " + end.shown);
        spoken += " " + end.spoken;
    }
    print_restart_prompt(program);
    read_aloud(program, spoken);
}

} // namespace

void print_restart_prompt(Program& program) {
    program.toolkit.print(terminal, "\n\n neu starten? \n  ");
}

bool any_variant_enabled(const Program& program) {
    return enabled_variant_count(program.tables, program.settings.level,
                                 program.settings.difficulty) > 0;
}

void print_no_variant_enabled(Program& program) {
    const int count =
        program.tables.variant_count(program.settings.level, program.settings.difficulty);
    program.toolkit.print(terminal, format_text("\n \n Fehler Auswahl!\n Es wurden keine Aufgaben "
                                                "im Bereich bis %d ausgewählt.\n Bitte in der "
                                                "Aufgabenauswahl mindestens eine Aufgabe "
                                                "einschalten.",
                                                count));
}

int draw_variant(Program& program) {
    return draw_variant(program.random, program.tables, program.settings.level,
                        program.settings.difficulty, program.game);
}

int draw_variant(RandomSource& random, const Tables& tables, int level, int difficulty,
                 GameState& game) {
    const int count = tables.variant_count(level, difficulty);
    const int enabled = enabled_variant_count(tables, level, difficulty);
    if (enabled == 0)
        return 0;
    const auto slot = [&](int k) {
        const int* value = tables.selection_slot(level, difficulty, k);
        return value == nullptr ? 0 : *value;
    };
    int variant = 1;
    if (count > 1) {
        // With one variant enabled, every task takes it; otherwise never the first one again.
        const bool avoid_first = game.task_index > 1 && enabled > 1;
        do {
            variant = slot(random.r(count) + 1);
        } while (variant == 0 || (avoid_first && variant == game.first_variant));
    }
    if (game.task_index == 1)
        game.first_variant = variant;
    return variant;
}

void preset_task_record(Program& program) {
    TaskRecord& record = program.record;
    if (const auto task = current_task(program))
        task->second_answer = no_second_answer;
    record.board_kind = BoardKind::numbers;
    record.answer_mode = AnswerMode::one_number;
    record.option_count = preset_option_count;
    record.sign_equation.reset();
}

void take_task(TaskRecord& record, int task_index, const Task& task) {
    if (is_task_index(task_index)) {
        const auto i = static_cast<std::size_t>(task_index);
        record.correct_answer[i] = task.correct_answer;
        record.second_answer[i] = task.second_answer;
        record.target_result[i] = task.target_result;
        record.decimal_answer[i] = task.decimal_answer;
    }
    record.question = task.question;
    record.board_kind = task.board_kind;
    record.answer_mode = task.answer_mode;
    record.option_count = task.option_count;
    record.sign_equation = task.sign_equation;
    if (task.operation_sign)
        record.operation_sign = task.operation_sign;
    if (task.decimals)
        record.decimals = *task.decimals;
}

std::optional<Task> set_up_task(Program& program, int variant) {
    const int level = program.settings.level;
    const int difficulty = program.settings.difficulty;
    std::optional<Task> task = generate_task(program.random, task_code(level, difficulty, variant));
    if (!task)
        return std::nullopt;
    program.tables.time_limits[level][difficulty] = stored_time_limit(level, difficulty);
    take_task(program.record, program.game.task_index, *task);
    show_task(program, *task);
    build_options(option_work(program), *task);
    return task;
}

std::optional<Task> prepare_task(Program& program, int variant) {
    std::optional<Task> task = set_up_task(program, variant);
    if (task) {
        draw_answer_board(program);
        read_question_aloud(program);
        // The time to answer starts once the question has been heard (answer input).
        program.game.time_waits_for_reading = program.settings.read_aloud;
    }
    return task;
}

void answer_task(Program& program, const Task& task) {
    read_answer(program, task.input);
    // The task has ended, however: what is still read of it stops.
    program.toolkit.stop_speech();
    if (program.toolkit.window_open())
        print_solution(program, task.solution);
}

std::string shown_grade(int task_count, double share) {
    if (!shows_running_grade(task_count))
        return "";
    std::string_view shown;
    for (const GradeBand& band : grade_bands)
        if (share >= band.from && share < band.below)
            shown = band.text;
    const std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return "";
    return std::string(shown.substr(first, shown.find_last_not_of(' ') + 1 - first));
}

double share_of_right_answers(const Program& program) {
    return share_of_right_answers(program.settings.task_count, program.game.right_answers);
}

void run_game(Program& program, const PracticeGame* practice) {
    Toolkit& toolkit = program.toolkit;
    GameSettings& settings = program.settings;
    GameState& game = program.game;
    TaskRecord& record = program.record;
    const int n = settings.task_count;

    program.seed_random_from_clock();
    game.right_answers = 0;
    game.wrong_answers = 0;
    record.decimals = 0;
    toolkit.print(terminal, "\n\n\n\n \n \n  ");
    record_game_start(program);
    std::vector<PlayedTask> played;

    for (game.task_index = 1; game.task_index <= n; ++game.task_index) {
        // A closed window ends the game at once: no further task is made or drawn.
        if (!toolkit.window_open())
            return;
        const int i = game.task_index;
        const int variant =
            practice != nullptr ? planned_variant(program, *practice) : choose_variant(program);
        if (variant == 0)
            break;
        preset_task_record(program);

        game.error_free_ratio = error_free_ratio(n, game.wrong_answers);
        if (is_game_over(game.error_free_ratio)) {
            show_game_over(program);
            break;
        }
        if (plays_keep_it_up(game.error_free_ratio, i, n) && sound_on(program))
            play_keep_it_up_sound(program);
        game.task_start_time = toolkit.clock_seconds();

        const int right_before = game.right_answers;
        if (const std::optional<Task> task = prepare_task(program, variant))
            answer_task(program, *task);
        const int seconds = static_cast<int>(toolkit.clock_seconds() - game.task_start_time);
        record_task_end(program, variant, seconds);
        played.push_back({task_code(settings.level, settings.difficulty, variant),
                          game.right_answers > right_before});
        if (!toolkit.window_open())
            return;

        const bool in_time = settings.elapsed_game_time <= settings.time_budget;
        settings.elapsed_game_time += seconds;
        game.share_right = share_of_right_answers(program);
        show_status_after_task(program);
        // The time bar turns to TIME OVER once; the next question would stop what is said.
        if (in_time && settings.elapsed_game_time > settings.time_budget) {
            read_aloud(program, spoken_time_over);
            wait_until_heard(program);
        }
    }
    if (toolkit.window_open())
        end_game(program, practice, played);
}

} // namespace kubolux
