// The task preview: argument parsing, the tasks as the game makes them (the task values, their
// options and their figure boards), and the worksheet and JSON output.
#include "tools/task_preview/task_preview.h"

#include "game/answer_board.h"
#include "game/answer_input.h"
#include "game/answer_options.h"
#include "game/figure_board.h"
#include "game/game_loop.h"
#include "game/spoken_text.h"
#include "settings/task_selection_setting.h"
#include "settings/user_settings_file.h"
#include "state/game_state.h"
#include "state/random_source.h"
#include "state/tables.h"
#include "tasks/task_generator.h"
#include "toolkit/files.h"
#include "toolkit/text_format.h"
#include "tools/task_preview/worksheet_pdf.h"
#include "tools/tool_arguments.h"
#include "tools/tool_output.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <system_error>

namespace kubolux::task_preview {

namespace {

// ---- Arguments ------------------------------------------------------------------------------

// A whole decimal number, beyond long long cut to its range; nothing for anything else ("",
// "12x", "1e3", ...).
std::optional<long long> parse_number(const std::string& text) {
    // from_chars takes a leading minus but no plus sign and no blanks, so "-5" is a number here
    // while "+5" and " 5" are not.
    long long value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The result must end at the end of the text: "12x" stops at the x and is refused. An
    // overflowing number passes this test, since from_chars still reads over all its digits.
    if (text.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    // On overflow from_chars leaves value at 0, so the direction is taken from the sign: a text of
    // twenty nines gives LLONG_MAX, the same with a minus LLONG_MIN. Callers then report it as out
    // of range and not as no number.
    if (error == std::errc::result_out_of_range)
        return text[0] == '-' ? LLONG_MIN : LLONG_MAX;
    return value;
}

// Why a number of the command line is out of its range; "" when it is in.
std::string out_of_range(const std::string& option, const std::string& text, long long value,
                         int low, int high) {
    // Compares the full long long, not the int the request gets, and quotes the text as typed. So
    // a number far beyond int is still named as the user wrote it.
    if (value >= low && value <= high)
        return "";
    return option + " " + text + " liegt nicht zwischen " + std::to_string(low) + " und " +
           std::to_string(high);
}

// The empty request is what marks a failure: run_task_preview tests it and then prints the
// message.
ParsedArguments failure(std::string message) { return {std::nullopt, std::move(message)}; }

// The variant codes of a level and difficulty that the catalogue lacks, as text; "" when none.
std::string missing_codes(int level, int difficulty) {
    // A table of its own, so the user's task selection plays no part in this check.
    Tables tables;
    reset_variant_tables(tables);
    std::string missing;
    const int count = tables.variant_count(level, difficulty);
    for (int variant = 1; variant <= count; ++variant) {
        const int code = task_code(level, difficulty, variant);
        if (!is_known_task_code(code))
            missing += (missing.empty() ? "" : " ") + std::to_string(code);
    }
    return missing;
}

// "C1,C2,...": known task codes, at most a game's tasks; "" or why they are not.
std::string parse_codes(const std::string& text, std::vector<int>& codes) {
    // A second --codes on the command line replaces the list of the first.
    codes.clear();
    std::size_t start = 0;
    // With <= the empty item after a last comma is still looked at: in "C1," the comma is at 2,
    // start becomes 3, the size of the text, and the item "" is refused as no number. Without a
    // trailing comma start ends one past the size and the loop stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const auto number = parse_number(item);
        // The int range is tested before the cast, so a huge number cannot be cut down to a code
        // that happens to exist.
        if (!number || *number < INT_MIN || *number > INT_MAX ||
            !is_known_task_code(static_cast<int>(*number)))
            return "--codes: Eine Aufgabe „" + item + "“ gibt es nicht";
        codes.push_back(static_cast<int>(*number));
        start = comma + 1;
    }
    // Counted after the loop, so an unknown code is reported before a list that is too long. A
    // code given twice counts twice and yields two tasks.
    if (codes.size() > static_cast<std::size_t>(max_tasks))
        return "--codes nennt mehr als " + std::to_string(max_tasks) + " Aufgaben";
    return "";
}

// ---- Running the tasks ----------------------------------------------------------------------

// What the game keeps from task to task, without a screen: the random source, the task record,
// the option lists, the game state and the task selection.
struct PreviewGame {
    // Variants, tasks, options, the box order and the board figures are drawn one after the other
    // from this source. One draw more or less, or in another order, changes what a given seed
    // prints from there on.
    RandomSource random;
    TaskRecord record;
    OptionLists options;
    GameState game;
    // Held by reference: the tables belong to the caller of preview_tasks and must outlive this
    // object.
    const Tables& tables;

    OptionWork option_work() { return {random, record, options, game}; }
};

// What the board of the task shows: number boards of modes 0 and 6 one list, mode 1 two,
// modes 4 and 5 the decimal list; other boards none.
void copy_options(const PreviewGame& program, int index, PreviewTask& task) {
    if (task.board_kind != BoardKind::numbers)
        return;
    // A negative count gives no options, and one above option_slots is cut to it, which bounds the
    // indexes of the loop below.
    const int count = std::clamp(task.option_count, 0, option_slots);
    const auto& numbers = program.options.numbers[static_cast<std::size_t>(index)];
    const auto& second = program.options.second_numbers[static_cast<std::size_t>(index)];
    const auto& decimals = program.options.decimals[static_cast<std::size_t>(index)];
    const AnswerMode mode = task.answer_mode;
    // Options count from 1, like the boxes that show them; entry 0 of the lists is not read.
    for (int k = 1; k <= count; ++k) {
        if (mode == AnswerMode::one_number || mode == AnswerMode::count ||
            mode == AnswerMode::two_numbers)
            task.options.push_back(numbers[static_cast<std::size_t>(k)]);
        // Taken at the same k as the first number, so the two rows are equally long.
        // right_pairs_text still tries every first number with every second one.
        if (mode == AnswerMode::two_numbers)
            task.second_options.push_back(second[static_cast<std::size_t>(k)]);
        if (has_decimal_options(mode))
            task.decimal_options.push_back(decimals[static_cast<std::size_t>(k)]);
    }
}

// The six boxes of a figure board, filled and framed, for its figures to be printed in.
LineList figure_boxes_on_paper() {
    constexpr Rgb frame = rgb(180, 180, 0);
    // The boxes come first in a figure board's drawing; preview_tasks appends the task's own
    // picture and then the figures after them.
    LineList boxes;
    for (int box = 1; box <= 6; ++box) {
        // All six boxes stand in the top row, so the left edge alone differs from box to box. y
        // grows downwards.
        const Point top_left{figure_box_left(box), top_row_top};
        const Point bottom_right{top_left.x + figure_box_side, top_left.y + figure_box_side};
        boxes.add_fill(top_left, bottom_right, box_fill_colour);
        boxes.add_line(top_left, {bottom_right.x, top_left.y}, frame);
        boxes.add_line({bottom_right.x, top_left.y}, bottom_right, frame);
        boxes.add_line(bottom_right, {top_left.x, bottom_right.y}, frame);
        boxes.add_line({top_left.x, bottom_right.y}, top_left, frame);
    }
    return boxes;
}

// Call it once the options are built and, on a figure board, once the answer has been turned into
// its box: it copies what the record holds at that moment. The caller sets figure and drawing
// afterwards.
PreviewTask read_task(const PreviewGame& program, int code, std::string question) {
    const int index = program.game.task_index;
    const auto i = static_cast<std::size_t>(index);
    const TaskRecord& record = program.record;
    PreviewTask task;
    task.code = code;
    task.question = std::move(question);
    task.answer = record.correct_answer[i];
    task.second_answer = record.second_answer[i];
    task.target = record.target_result[i];
    task.decimal_answer = record.decimal_answer[i];
    // The answers above are kept per task, but from here on the record has one value for the
    // current task, so it must be read before take_task takes the next one.
    task.answer_mode = record.answer_mode;
    task.board_kind = record.board_kind;
    task.option_count = record.option_count;
    task.operation_sign = record.operation_sign;
    task.sign_equation = record.sign_equation;
    task.decimals = record.decimals;
    // Comes last because copy_options goes by the board kind, answer mode and option count just
    // set in task.
    copy_options(program, index, task);
    return task;
}

// ---- Output ---------------------------------------------------------------------------------

void append_json_string(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += format_text("\\u%04x", static_cast<unsigned>(c));
            else
                out += c; // UTF-8 passes through
        }
    }
    out += '"';
}

// The shortest text that reads back as the same double; null for what JSON cannot hold.
std::string json_number(double value) {
    if (!std::isfinite(value))
        return "null";
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // 32 are enough and to_chars cannot run out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero; the end of the text is result.ptr.
    return std::string(buffer, result.ptr);
}

// An empty vector gives "[]". The format must return a std::string, since the separator before it
// is a bare literal that cannot be joined to another one with +.
template <typename T, typename Format>
std::string json_list(const std::vector<T>& values, Format format) {
    std::string out = "[";
    for (std::size_t k = 0; k < values.size(); ++k)
        out += (k == 0 ? "" : ",") + format(values[k]);
    return out + "]";
}

// On paper a child ticks the figure it would click: "Klicke auf X!" reads "Kreuze X an!".
std::string ticked_instead_of_clicked(const std::string& question) {
    const std::string click = "Klicke auf ";
    // Without the phrase at is npos, and a search from npos finds nothing either, so both tests
    // below send the question back unchanged. Otherwise the first exclamation mark after the
    // phrase counts, not an earlier one.
    const std::size_t at = question.find(click);
    const std::size_t mark = question.find('!', at);
    if (at == std::string::npos || mark == std::string::npos)
        return question;
    // In "Klicke auf den Kreis!" at is 0, the phrase has 11 characters and the mark is at 20, so 9
    // are cut out: "den Kreis". The result is "Kreuze den Kreis an!", and text before the phrase
    // and after the mark is kept.
    std::string named = question.substr(at + click.size(), mark - at - click.size());
    // Blanks before the mark would otherwise stand doubled before "an". If nothing but blanks was
    // named, npos + 1 is 0 and all of it goes.
    named.erase(named.find_last_not_of(' ') + 1);
    return question.substr(0, at) + "Kreuze " + named + " an" + question.substr(mark);
}

// The question as a sheet prints it, each line after the first indented.
std::string question_text(const std::string& question, const std::string& indent) {
    // Leading line breaks are dropped so that the text starts beside its number; a question of
    // nothing else gives "". Leading blanks stay.
    const std::size_t start = question.find_first_not_of('\n');
    if (start == std::string::npos)
        return "";
    std::string text = ticked_instead_of_clicked(question.substr(start));
    // Trailing blanks and line breaks go before the split, so no indented empty lines follow the
    // question. For a text of blanks alone npos + 1 is 0, which empties it.
    text.erase(text.find_last_not_of(" \n") + 1);
    std::string out;
    std::size_t line_start = 0;
    // <= lets the last line through, which has no line break after it; its line_end is the size,
    // so the next start lies beyond it and ends the loop.
    while (line_start <= text.size()) {
        const std::size_t line_end = std::min(text.find('\n', line_start), text.size());
        std::string line = text.substr(line_start, line_end - line_start);
        line.erase(line.find_last_not_of(' ') + 1);
        // An empty out stands for "no line yet", so the first line gets neither break nor indent.
        // Empty lines in the middle of a question are kept, as the indent alone.
        out += (out.empty() ? "" : "\n" + indent) + line;
        line_start = line_end + 1;
    }
    return out;
}

// Reads the user's task selection into the program's table, as the game does at its start.
// False, with the reason on err, when it leaves no variant of the request's level and
// difficulty on.
bool selects_a_variant(Tables& tables, const Request& request, const UserFolders& user_folders,
                       std::ostream& err) {
    // Changes the tables in place, so the caller must have reset them first; preview_tasks then
    // draws its variants from what is left on.
    apply_task_selection(read_user_settings(Files(user_folders.settings)), tables);
    // Slots count from 1 and 0 means switched off. One variant left on is enough, as the request
    // may ask for more tasks than there are variants.
    for (int k = 1; k <= tables.variant_count(request.level, request.difficulty); ++k)
        if (*tables.selection_slot(request.level, request.difficulty, k) != 0)
            return true;
    const std::filesystem::path file = user_folders.settings / user_settings_file;
    err << "kubolux-tasks: Alle Aufgaben von Level " << request.level << ", Stufe "
        << request.difficulty << " sind in der Aufgabenauswahl ausgeschaltet („" << file.string()
        << "“)\n";
    return false;
}

} // namespace

// The order is the order of the boxes: the sign of box 1 is at index 0. Answers and
// sign_makes_equation_true count by it, so it must not be changed here alone. The arrays are
// static because the returned span points into them. Boards without signs get an empty span, which
// answer_text relies on.
std::span<const char* const> board_signs(BoardKind board_kind) {
    static constexpr const char* comparison[] = {"<", "=", ">"};
    static constexpr const char* operators[] = {"+", "−", "·", ":"};
    switch (board_kind) {
    case BoardKind::comparison:
        return comparison;
    case BoardKind::operators:
        return operators;
    default:
        return {};
    }
}

// Every sign of the operator board that makes the equation true, in box order: "+ oder ·".
std::string right_signs_text(const SignEquation& equation) {
    // Each sign is tried, not just the task's own answer, because several can fit: with 2 and 2
    // giving 4, boxes 1 and 3 are both right, and the text is "+ oder ·".
    const std::span<const char* const> signs = board_signs(BoardKind::operators);
    std::string text;
    for (int box = 1; box <= static_cast<int>(signs.size()); ++box)
        if (sign_makes_equation_true(equation, box))
            text += (text.empty() ? "" : " oder ") + std::string(signs[box - 1]);
    return text;
}

namespace {

// Every box of a figure board whose figure is what the task asks for, with its figure: a square
// is a rectangle too.
std::string right_figures_text(const PreviewTask& task) {
    // The box of figure 1, from the box of the figure asked for.
    int first_position = 1;
    // Undoes what preview_tasks did when it turned the figure into a box: it looks for the start
    // position that puts the figure asked for into the answer box. Position 6 is not tested but
    // taken when 1 to 5 do not fit. Needs a task whose figure is set.
    while (first_position < 6 && figure_box_of(first_position, task.figure) != task.answer)
        ++first_position;
    std::string text;
    for (int box = 1; box <= 6; ++box) {
        const int figure = figure_in_box(first_position, box);
        if (figure_is_a(task.board_kind, figure, task.figure))
            text += (text.empty() ? "" : " oder ") +
                    format_text("Kästchen %d: %s", box, figure_name(task.board_kind, figure));
    }
    return text;
}

// Every pair of the two rows of options that gives the target, the pair of the task among them;
// the task's pair alone where the sheet has no options.
std::string right_pairs_text(const PreviewTask& task) {
    // With 3 and 4 in the first row, 5 and 6 in the second, a plus sign and the target 9, the text
    // is "3 und 6 oder 4 und 5". An empty row leaves it empty, and the task's own pair is given
    // instead.
    std::string text;
    for (const int first : task.options)
        for (const int second : task.second_options)
            if (two_numbers_give_target(first, second, task.operation_sign, task.target))
                text += (text.empty() ? "" : " oder ") + format_text("%d und %d", first, second);
    return text.empty() ? format_text("%d und %d", task.answer, task.second_answer) : text;
}

} // namespace

// The order of the cases matters. An operator board with its equation comes first, since it can
// have several right signs; sign boards come before the plain number, which would print the box
// instead of the sign.
std::string answer_text(const PreviewTask& task) {
    if (task.board_kind == BoardKind::operators && task.sign_equation)
        return right_signs_text(*task.sign_equation);
    const std::span<const char* const> signs = board_signs(task.board_kind);
    // The answer is a box number from 1: on the comparison board 2 gives "=". Boards without signs
    // have a size of 0 here, so they fall through for any answer.
    if (task.answer >= 1 && task.answer <= static_cast<int>(signs.size()))
        return signs[static_cast<std::size_t>(task.answer - 1)];
    // The figure is 0 unless preview_tasks set it for a figure board. The answer itself is a box
    // by now and does not tell which figure was asked for.
    if (is_figure_board(task.board_kind) && task.figure > 0)
        return right_figures_text(task);
    if (task.answer_mode == AnswerMode::two_numbers)
        return right_pairs_text(task) + format_text(" (Ergebnis %d)", task.target);
    if (has_decimal_options(task.answer_mode))
        return decimal_text(task.decimal_answer, task.decimals);
    return std::to_string(task.answer);
}

// Same trimming and same "Kreuze ... an" wording as on the text worksheet, but the lines after the
// first start at the left edge.
std::string question_lines(const std::string& question) { return question_text(question, ""); }

// Works in two steps: the loop reads each option and checks its own value, then the combinations
// are checked, which needs all options known whatever their order. The first error ends it. An
// option given twice keeps its last value.
ParsedArguments parse_arguments(std::span<const std::string> arguments) {
    Request request;
    bool has_level = false, has_difficulty = false, has_count = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        std::string name = arguments[k];
        // A value can be joined to the option or follow as the next argument; an empty optional
        // means it is still to be fetched. From here on name must be the bare option, as the
        // comparisons and messages below use it.
        std::optional<std::string> value = tools::split_option_value(name);
        if (name == "--json" || name == "--spoken" || name == "--selection" || name == "--help" ||
            name == "-h") {
            // The conditional below yields the field itself and not a copy of its value, so the
            // assignment sets that flag. "-h" matches none of the three names and ends at help,
            // like "--help".
            if (value)
                return failure(tools::takes_no_value(name));
            (name == "--json"        ? request.json
             : name == "--spoken"    ? request.spoken
             : name == "--selection" ? request.selection
                                     : request.help) = true;
            continue;
        }
        if (name == "--pdf") {
            if (!value) {
                if (k + 1 >= arguments.size())
                    return failure(tools::needs_a_file(name));
                value = arguments[++k];
            }
            // An empty name is refused because an empty pdf field means "no PDF" in the checks
            // below and in run_task_preview.
            if (value->empty())
                return failure(tools::needs_a_file(name));
            request.pdf = *value;
            continue;
        }
        // Tested before a value is fetched, so an unknown option at the end of the line is called
        // unknown, not short of a value.
        if (name != "--level" && name != "--difficulty" && name != "--count" && name != "--seed" &&
            name != "--code" && name != "--codes")
            return failure(tools::unknown_argument(name));
        if (!value) {
            if (k + 1 >= arguments.size())
                return failure(tools::needs_a_value(name));
            // The next argument is taken as it stands, even with a leading minus: "--level -5" is
            // answered with the allowed range.
            value = arguments[++k];
        }
        // Handled before the number is read, since its value is a list.
        if (name == "--codes") {
            std::string codes_error = parse_codes(*value, request.codes);
            if (!codes_error.empty())
                return failure(codes_error);
            continue;
        }
        const auto number = parse_number(*value);
        const bool seed = name == "--seed";
        // The seed has its own test because its range goes beyond int. After it the cast to 32
        // bits further down loses nothing.
        if (!number || (seed && (*number < 0 || *number > 0xFFFFFFFFll)))
            return failure(name + ": „" + *value + "“ ist keine ganze Zahl" +
                           (seed ? " von 0 bis 4294967295" : ""));
        // Beyond int no value of these options means anything.
        const int whole = static_cast<int>(std::clamp<long long>(*number, INT_MIN, INT_MAX));
        // Stays empty for --code and --seed, which have their own tests; one check after the chain
        // serves the other three. A value out of range is stored cut to int, but the request is
        // then dropped with the failure.
        std::string range;
        if (name == "--level") {
            range = out_of_range(name, *value, *number, 1, level_count);
            request.level = whole;
            has_level = true;
        } else if (name == "--difficulty") {
            range = out_of_range(name, *value, *number, 1, difficulty_count);
            request.difficulty = whole;
            has_difficulty = true;
        } else if (name == "--count") {
            range = out_of_range(name, *value, *number, 1, max_tasks);
            request.count = whole;
            has_count = true;
        } else if (name == "--code") {
            // The comparison with the number as read catches what the clamp changed: 5000000000
            // becomes 2147483647 and is refused, whatever code that may be.
            request.code = whole;
            if (!is_known_task_code(request.code) || whole != *number)
                return failure("Eine Aufgabe " + *value + " gibt es nicht");
        } else {
            request.seed = static_cast<std::uint32_t>(*number);
        }
        if (!range.empty())
            return failure(range);
    }
    // Comes before the checks of combinations, so --help works beside options that exclude each
    // other. A bad argument anywhere on the line still fails first, in the loop.
    if (request.help)
        return {request, ""};
    if (request.json && !request.pdf.empty())
        return failure("--pdf geht nicht zusammen mit --json");
    if (request.spoken && (request.json || !request.pdf.empty()))
        return failure("--spoken geht nicht zusammen mit --json oder --pdf");

    // Named codes do not go through draw_variant, where the selection takes effect, so --selection
    // would do nothing for them.
    if (request.selection && (!request.codes.empty() || request.code != 0))
        return failure("--selection gehört zu --level und --difficulty, nicht zu --code oder "
                       "--codes");
    if (!request.codes.empty()) {
        if (has_level || has_difficulty || has_count || request.code != 0)
            return failure("--codes geht nicht zusammen mit --code, --level, --difficulty oder "
                           "--count");
        // Level and difficulty of the first code merely fill the fields: the codes may be of
        // different levels, and preview_tasks goes by each code. The count must equal the length
        // of the list, as it bounds the index into it.
        const TaskCodeParts first = decode_task_code(request.codes.front());
        request.level = first.level;
        request.difficulty = first.difficulty;
        request.count = static_cast<int>(request.codes.size());
        return {request, ""};
    }
    if (request.code != 0) {
        if (has_level || has_difficulty || has_count)
            return failure("--code geht nicht zusammen mit --level, --difficulty oder --count");
        const TaskCodeParts parts = decode_task_code(request.code);
        request.level = parts.level;
        request.difficulty = parts.difficulty;
        request.count = 1;
        return {request, ""};
    }
    // Asks the flags, since the fields themselves cannot tell a given value from the one they
    // started with.
    if (!has_level || !has_difficulty)
        return failure("Bitte --level und --difficulty angeben, oder --code");
    // Checked before anything is drawn: a variant without a task would make preview_tasks stop
    // partway, and whether it did would depend on the seed.
    const std::string missing = missing_codes(request.level, request.difficulty);
    if (!missing.empty())
        return failure("Unbekannte Aufgaben in Level " + std::to_string(request.level) +
                       ", Stufe " + std::to_string(request.difficulty) + ": " + missing);
    return {request, ""};
}

// For each task it settles the code, makes the task, puts it into the record, builds its options,
// places the figures of a figure board and copies the result out. It returns fewer tasks than
// asked when no variant can be drawn or a code yields no task, so callers count the result and not
// the request.
std::vector<PreviewTask> preview_tasks(const Request& request, const Tables& tables,
                                       std::uint32_t seed, bool drawings) {
    PreviewGame program{.random = {seed}, .record = {}, .options = {}, .game = {}, .tables = tables};
    GameState& game = program.game;
    TaskRecord& record = program.record;
    const bool one_code = request.code != 0;
    const bool listed_codes = !request.codes.empty();
    const int task_count = one_code ? 1 : request.count;

    std::vector<PreviewTask> tasks;
    // The loop counts in the game state itself, because read_task takes the current task from
    // there. Tasks count from 1, hence the - 1 for the list of codes.
    for (game.task_index = 1; game.task_index <= task_count; ++game.task_index) {
        int code = request.code;
        if (listed_codes) {
            // Each task of its own code, so of its own level and difficulty.
            code = request.codes[static_cast<std::size_t>(game.task_index - 1)];
        } else if (!one_code) {
            const int variant = draw_variant(program.random, tables, request.level,
                                             request.difficulty, game);
            // Variants count from 1, so 0 stands for none drawn. The tasks made so far are kept.
            if (variant == 0)
                break;
            code = task_code(request.level, request.difficulty, variant);
        }
        std::optional<Task> task = generate_task(program.random, code);
        if (!task)
            break;
        // Must come before the lines below: the board kind and the answer they read are those that
        // the record now holds for this task.
        take_task(record, game.task_index, *task);
        build_options(program.option_work(), *task);
        // A figure board's figures are its options: the sheet shows the board, whose figures
        // stand in an order drawn anew, the answer following its figure into its box.
        const bool figure_board = is_figure_board(record.board_kind);
        // A reference, so that the box written through it further down lands in the record, where
        // read_task picks it up. The figure is saved first, as that write replaces it.
        int& answer = record.correct_answer[static_cast<std::size_t>(game.task_index)];
        const int figure = figure_board ? answer : 0;
        LineList drawing = figure_board ? figure_boxes_on_paper() : LineList{};
        drawing.append(task->figure);
        if (figure_board) {
            const int first_position = draw_first_figure_box(program.random);
            record.first_figure_box = first_position;
            answer = figure_box_of(first_position, figure);
            for (const LineList& lines :
                 board_figures(program.random, record.board_kind, first_position))
                drawing.append(lines);
        }
        // The question is moved out of the task here, so the task's text must not be used after
        // this line.
        tasks.push_back(read_task(program, code, std::move(task->question)));
        // The drawing is built in any case and dropped here if not wanted. Its figures draw from
        // the random source, so skipping them would give a PDF and a text sheet of the same seed
        // different tasks.
        if (drawings)
            tasks.back().drawing = std::move(drawing);
        tasks.back().figure = figure;
    }
    return tasks;
}

// The question goes out in the game's own wording, not the ticked one of the sheets. Its line
// breaks are escaped, so the object stays on one line. Every key is written for every task; a list
// without entries is [].
std::string json_line(const PreviewTask& task) {
    const auto integer = [](int value) { return std::to_string(value); };
    std::string out = "{\"code\":" + std::to_string(task.code) + ",\"question\":";
    append_json_string(out, task.question);
    out += ",\"answer\":" + std::to_string(task.answer);
    out += ",\"second_answer\":" + std::to_string(task.second_answer);
    out += ",\"target\":" + std::to_string(task.target);
    out += ",\"decimal_answer\":" + json_number(task.decimal_answer);
    // The settings as the numbers they stand for; 0 for no operation sign.
    out += ",\"answer_mode\":" + std::to_string(static_cast<int>(task.answer_mode));
    out += ",\"board_kind\":" + std::to_string(static_cast<int>(task.board_kind));
    out += ",\"option_count\":" + std::to_string(task.option_count);
    out += ",\"operation_sign\":" +
           std::to_string(task.operation_sign ? static_cast<int>(*task.operation_sign) : 0);
    out += ",\"decimals\":" + std::to_string(task.decimals);
    out += ",\"options\":" + json_list(task.options, integer);
    out += ",\"second_options\":" + json_list(task.second_options, integer);
    out += ",\"decimal_options\":" + json_list(task.decimal_options, json_number);
    return out + "}";
}

std::string worksheet(const Request& request, const std::vector<PreviewTask>& tasks) {
    std::string out = sheet_title(request);
    // A sheet of listed codes has code 0 too and so shows its count. The number is that of the
    // tasks made, which can be below the one asked for.
    if (request.code == 0)
        out += tasks.size() == 1 ? std::string(" – 1 Aufgabe")
                                 : format_text(" – %d Aufgaben", static_cast<int>(tasks.size()));
    out += "\n\n";
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const PreviewTask& task = tasks[k];
        // Three characters wide up to 99, so " 7." and "12." line up and the indent is three
        // blanks for both.
        const std::string number = format_text("%2d.", static_cast<int>(k + 1));
        const std::string indent(number.size(), ' ');
        out += number + question_text(task.question, indent) + "\n";
        // Prints nothing for an empty list, so all three calls below can be made for any task, and
        // a sign or figure board gets no options line.
        const auto list = [&](const char* label, const auto& values, auto format) {
            if (values.empty())
                return;
            out += indent + " " + label + ":";
            for (const auto& value : values)
                out += "   " + format(value);
            out += "\n";
        };
        const auto integer = [](int value) { return std::to_string(value); };
        const auto decimal = [&](double value) { return decimal_text(value, task.decimals); };
        const bool two_lists = !task.second_options.empty();
        list(two_lists ? "Auswahl 1" : "Auswahl", task.options, integer);
        list("Auswahl 2", task.second_options, integer);
        list("Auswahl", task.decimal_options, decimal);
        out += "\n";
    }
    // The solutions follow after all tasks, numbered like them, so they can be cut off or folded
    // away.
    out += "Lösungen\n";
    for (std::size_t k = 0; k < tasks.size(); ++k)
        out += format_text("%2d. ", static_cast<int>(k + 1)) + answer_text(tasks[k]) + "\n";
    return out;
}

std::string sheet_title(const Request& request) {
    if (request.code != 0)
        return format_text("KUBOLUX – Aufgabe %d", request.code);
    // Listed codes can mix levels and difficulties, so their title names none.
    if (!request.codes.empty())
        return "KUBOLUX – Übungsblatt";
    return format_text("KUBOLUX – Level %d, Stufe %d", request.level, request.difficulty);
}

// The limits and the default count are written out here by hand; a change to level_count,
// difficulty_count, max_tasks or the count of a fresh Request must be repeated in this text.
std::string usage_text() {
    return "Aufruf: kubolux-tasks --level L --difficulty D [--count N] [--seed S] [--selection]\n"
           "                     [--json | --pdf DATEI | --spoken]\n"
           "        kubolux-tasks --code C [--seed S] [--json | --pdf DATEI | --spoken]\n"
           "        kubolux-tasks --codes C1,C2,... [--seed S] [--json | --pdf DATEI | --spoken]\n"
           "Zeigt die Aufgaben eines KUBOLUX-Spiels (Level 1-12, Stufe 1-3, 1-24 Aufgaben, ohne\n"
           "--count 12), einer Aufgabe (--code) oder von bis zu 24 Aufgaben (--codes, je eine),\n"
           "als Arbeitsblatt oder als ein JSON-Objekt je Zeile.\n"
           "--seed S startet den Zufall bei S (0-4294967295); ohne --seed startet ihn die Uhr.\n"
           "--pdf DATEI schreibt ein druckbares A4-Arbeitsblatt mit den Bildern der Aufgaben,\n"
           "Kästchen zum Ankreuzen und den Lösungen auf der letzten Seite (--pdf - auf die\n"
           "Standardausgabe).\n"
           "--spoken schreibt jede Frage so, wie das Spiel sie vorliest, eine Zeile je Aufgabe.\n"
           "--selection nimmt nur die Aufgaben, die in der Aufgabenauswahl des Spiels\n"
           "eingeschaltet sind (\"Aufgabenauswahl?\", gespeichert in ~/.config/kubolux/kubolux.conf).\n";
}

int run_task_preview(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     const UserFolders& user_folders) {
    const ParsedArguments parsed = parse_arguments(arguments);
    if (!parsed.request) {
        err << "kubolux-tasks: " << parsed.error << "\n"
            << tools::help_hint("kubolux-tasks") << "\n";
        return usage_error;
    }
    const Request& request = *parsed.request;
    // Output that cannot be written is said, with the system's reason in German.
    const auto finish = [&err](const std::string& error) {
        // The writing functions return the reason as text, and "" means it worked; this turns it
        // into the exit status.
        if (error.empty())
            return 0;
        err << "kubolux-tasks: " << error << "\n";
        return write_error;
    };
    if (request.help)
        return finish(tools::write_to_standard_output(out, usage_text()));

    Tables tables;
    // The settings file is read with --selection alone; without it the sheet draws from the tables
    // as reset here, whatever the user has switched off.
    reset_variant_tables(tables);
    if (request.selection && !selects_a_variant(tables, request, user_folders, err))
        return nothing_selected;
    // Without a seed the clock seeds, as the game's start does.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Counts whole seconds, so two runs of the same request within one second print the same
    // tasks.
    const std::uint32_t seed = request.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));

    const std::vector<PreviewTask> tasks =
        preview_tasks(request, tables, seed, !request.pdf.empty());
    // Must come before the test for any file name, or a file called "-" would be written.
    if (request.pdf == "-")
        return finish(tools::write_to_standard_output(out, sheet_pdf(request, tasks)));
    if (!request.pdf.empty())
        return finish(tools::write_file(request.pdf, sheet_pdf(request, tasks)));
    std::string text;
    // parse_arguments has refused --json together with --spoken, so the order of these branches
    // decides nothing.
    if (request.json) {
        for (const PreviewTask& task : tasks)
            text += json_line(task) + "\n";
    } else if (request.spoken) {
        for (const PreviewTask& task : tasks)
            text += spoken_question(task.question, task.board_kind, task.answer_mode) + "\n";
    } else {
        text = worksheet(request, tasks);
    }
    return finish(tools::write_to_standard_output(out, text));
}

} // namespace kubolux::task_preview
