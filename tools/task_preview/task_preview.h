// The task preview kubolux-tasks: the tasks of a game (or of one task code) as the game makes
// them, task values with their options and boards, written as a worksheet or as JSON lines.
#pragma once

#include "figures/line_list.h"
#include "state/task_record.h"
#include "toolkit/user_folders.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kubolux {
struct Tables;
}

namespace kubolux::task_preview {

// Exit status for arguments the tool cannot use, and for output it cannot write.
inline constexpr int usage_error = 2;
inline constexpr int write_error = 2;
// Exit status for a task selection that leaves no variant of the level and difficulty on.
inline constexpr int nothing_selected = 1;

// What the command line asks for: a game of `count` tasks of a level and difficulty, the one
// task of `code` (then code > 0), or one task of each of `codes`, in their order.
struct Request {
    int level = 0;
    int difficulty = 0;
    int count = 12;
    int code = 0;
    std::vector<int> codes;
    std::optional<std::uint32_t> seed;
    bool json = false;
    bool spoken = false; // each task's question as it is read aloud, one line a task
    bool help = false;
    // Only the variants that the task selection of the user's settings leaves on, drawn as the
    // game draws them.
    bool selection = false;
    std::string pdf; // the file of a printable worksheet, "-" for standard output; empty for text
};

struct ParsedArguments {
    std::optional<Request> request; // empty when the arguments are unusable
    std::string error;              // why, for stderr
};

// Parses the arguments after the program name; checks ranges and that the codes are known.
ParsedArguments parse_arguments(std::span<const std::string> arguments);

// One task as the game's record and option lists hold it once its board is set up.
struct PreviewTask {
    int code = 0;
    std::string question; // exactly what the game prints into the terminal
    int answer = 0;
    int second_answer = 0;
    int target = 0;
    double decimal_answer = 0.0;
    AnswerMode answer_mode = AnswerMode::one_number;
    BoardKind board_kind = BoardKind::numbers;
    int option_count = 0;
    std::optional<Operation> operation_sign;
    std::optional<SignEquation> sign_equation;
    int decimals = 0;
    // Slots 1 to the option count of the lists that the task's board uses; empty otherwise.
    std::vector<int> options;
    std::vector<int> second_options;
    std::vector<double> decimal_options;
    // What the task shows in the main area as line lists, in main-area pixels, to be printed as
    // vectors (for figure boards the board: its boxes, then their figures); empty when it shows
    // nothing or no drawing was asked for.
    LineList drawing;
    // Figure boards: the number of the figure the task names (the answer is its box).
    int figure = 0;
};

// Makes the request's tasks as a game from the random state `seed` makes them, a game's variants
// drawn from the task selection `tables`; with `drawings`, keeps what each task shows.
std::vector<PreviewTask> preview_tasks(const Request& request, const Tables& tables,
                                       std::uint32_t seed, bool drawings = false);

// The signs of a sign board as a sheet prints them, box 1 first: "<", "=", ">" or "+", "−",
// "·", ":"; none for another board.
std::span<const char* const> board_signs(BoardKind board_kind);
// How the answer of a task reads in an answer key: the sign or the figure the child picks (on
// the operator board every sign that makes the equation true), the number or numbers otherwise.
std::string answer_text(const PreviewTask& task);
// The question as a sheet prints it: without its leading blank lines and its trailing blanks,
// lines kept, and ticked instead of clicked ("Klicke auf das Quadrat!" reads "Kreuze das Quadrat
// an!").
std::string question_lines(const std::string& question);

// One JSON object on one line, without the line end.
std::string json_line(const PreviewTask& task);
// Numbered questions with their options, then the answer key.
std::string worksheet(const Request& request, const std::vector<PreviewTask>& tasks);
std::string usage_text();
// The sheet's heading: "KUBOLUX – Aufgabe C", "KUBOLUX – Übungsblatt" for a list of codes, else
// "KUBOLUX – Level L, Stufe D".
std::string sheet_title(const Request& request);

// The whole tool without the Qt application: parses, makes the tasks and writes the output.
// The user's folders are read for --selection only. Returns the exit status.
int run_task_preview(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     const UserFolders& user_folders = {});

} // namespace kubolux::task_preview
