// The game's side of the record of results: what a game and a task are recorded as.
#include "game/game_results.h"

#include "game/answer_board.h"
#include "game/figure_board.h"
#include "game/game_loop.h"
#include "records/results_file.h"
#include "records/results_log.h"
#include "state/program.h"
#include "state/rules.h"
#include "toolkit/text_format.h"

namespace kubolux {

namespace {

// Takes the place of a box's text when the index lies outside the current board's boxes.
constexpr const char* beside_the_boxes = "neben den Kästchen";

// Trims spaces only, so line breaks at either end stay; text made of spaces alone gives "".
std::string without_blanks_around(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The question without the blank lines it starts with and the blanks it ends with.
std::string question_as_shown(const std::string& question) {
    const std::size_t first = question.find_first_not_of('\n');
    if (first == std::string::npos)
        return "";
    std::string text = question.substr(first);
    // When only blanks and line breaks are left, find_last_not_of gives npos, npos + 1 wraps to 0
    // and the erase empties the text.
    text.erase(text.find_last_not_of(" \n") + 1);
    return text;
}

// Both answer texts use this same test, so the right pair and the given pair are recorded in the
// same form.
bool shows_two_rows(const TaskRecord& record) {
    return record.board_kind == BoardKind::numbers && record.answer_mode == AnswerMode::two_numbers;
}

// The text of box 0.. of the current board as it shows; a figure by its name.
std::string box_text(const Program& program, int box) {
    const TaskRecord& record = program.record;
    const std::vector<BoardBox> boxes = board_boxes(program);
    // Checked before the figure case as well, because figure_in_box corrects by six only once and
    // needs a box in 1..6.
    if (box < 0 || box >= static_cast<int>(boxes.size()))
        return beside_the_boxes;
    // The index counts from 0 and figure_in_box from 1. With figure 1 in box 3, index 0 is box 1:
    // 1 - 3 + 1 = -1, plus 6 gives figure 5.
    if (is_figure_board(record.board_kind))
        return figure_name(record.board_kind, figure_in_box(record.first_figure_box, box + 1));
    return without_blanks_around(boxes[static_cast<std::size_t>(box)].text);
}

} // namespace

std::string right_answer_text(const Program& program) {
    const auto task = current_task(program);
    if (!task)
        return "";
    const TaskRecord& record = program.record;
    // Off the number board correct_answer is a box number from 1, so one is taken off to get the
    // index.
    if (record.board_kind != BoardKind::numbers)
        return box_text(program, task->correct_answer - 1);
    if (shows_two_rows(record))
        return format_text("%d ; %d", task->correct_answer, task->second_answer);
    if (has_decimal_options(record.answer_mode))
        return without_blanks_around(decimal_box_text(record.decimals, task->decimal_answer)
                                         .value_or(format_text("%g", task->decimal_answer)));
    return std::to_string(task->correct_answer);
}

std::string given_answer_text(const Program& program) {
    if (shows_two_rows(program.record))
        return format_text("%d ; %d", program.game.first_picked, program.game.second_picked);
    return box_text(program, program.game.picked_position);
}

void record_game_start(Program& program) {
    const GameSettings& settings = program.settings;
    GameResult& game = program.game_result;
    // The zeroed counters are what record_task_end compares with the game state's counters, which
    // run_game sets to 0 before it calls this.
    game = GameResult{};
    game.started = iso_local_time(program.toolkit.clock_seconds());
    game.name = settings.child_name.empty() ? no_child_name : settings.child_name;
    game.level = settings.level;
    game.difficulty = settings.difficulty;
    game.tasks_set = settings.task_count;
    if (program.results)
        tell_recording_news(program, program.results->start_game(game));
}

void record_task_end(Program& program, int variant, int seconds) {
    const GameState& state = program.game;
    GameResult& game = program.game_result;
    TaskResult task;
    task.number = state.task_index;
    task.code = task_code(program.settings.level, program.settings.difficulty, variant);
    task.question = question_as_shown(program.record.question);
    task.seconds = seconds;
    // Each task moves one counter at most: right, wrong, or neither when it was skipped.
    task.outcome = state.right_answers > game.right   ? TaskOutcome::right
                   : state.wrong_answers > game.wrong ? TaskOutcome::wrong
                                                      : TaskOutcome::skipped;
    // Leaves before any total changes, so game_result stays as it was after the task before.
    if (task.outcome == TaskOutcome::skipped && !program.toolkit.window_open())
        return;
    task.right_answer = right_answer_text(program);
    task.given_answer =
        task.outcome == TaskOutcome::skipped ? skipped_answer : given_answer_text(program);

    game.right = state.right_answers;
    game.wrong = state.wrong_answers;
    game.skipped += task.outcome == TaskOutcome::skipped;
    // The share is worked out afresh because run_game updates game.share_right only after this
    // call; 8 right of 10 gives 0.8 and the grade "2".
    game.grade = shown_grade(program.settings.task_count, share_of_right_answers(program));
    game.seconds += seconds;
    game.ending =
        ending_after_task(program.settings.task_count, state.task_index, state.wrong_answers);
    // The totals above are kept even when there is no results log to hand them to.
    if (program.results)
        tell_recording_news(program, program.results->add_task(game, task));
}

} // namespace kubolux
