// What is read aloud: a task's question in words a child understands, the value of a box of its
// board, the solution after a wrong answer and the end of a game, and the reading of them when
// the switch VORLESEN is on.
#pragma once

#include "state/task_record.h"

#include <string>
#include <string_view>

namespace kubolux {

struct BoardBox;
struct Program;
struct Task;

// The words spoken for a question as the terminal shows it, on its board: numbers as numerals
// (decimals with a point or a comma, "eins Komma fünf"), "+" plus, "-" minus, "*" and "·" mal,
// ":" geteilt durch, "=" ist, "<" and ">" ist kleiner als and ist größer als, the missing number
// "?" or "??" as "wie viel" ("3 + ?? = 7": "drei plus wie viel ist sieben?"), units after a
// number as words (km Kilometer, h Stunden, EUR Euro, T Tausender, ...), a time "17.59 Uhr" as
// "siebzehn Uhr neunundfünfzig", a number series as its numbers, the gap in it as "Lücke" and
// its open end as "und dann?". The sign boards name the gap and the signs to choose from, the
// two-number board its two rows. The result holds only words, blanks and the marks , . ? !
// (a hyphen only between letters).
std::string spoken_question(std::string_view question, BoardKind board_kind,
                            AnswerMode answer_mode = AnswerMode::one_number);
// The question of a task, on its board.
std::string spoken_question(const Task& task);
// The question of the current task, as the task record holds it.
std::string spoken_task(const Program& program);
// The words for a box of the current board (index from the left, as board_boxes lists them):
// its number, its sign as the comparison and operator boards name them ("ist kleiner als",
// "plus"), or the figure it shows.
std::string spoken_box(const Program& program, const BoardBox& box, int index);

// The solution of the current task after a wrong answer, as its board shows it: "Die Lösung war
// zweiundvierzig.", its sign ("plus oder mal", "kleiner als"), its box with the figure in it
// ("Kästchen drei, Quadrat"), the pair of a two-number board ("vierzig plus achtundzwanzig").
std::string spoken_solution(const Program& program);
// The end of a game: how many tasks were right, and how to play again.
std::string spoken_game_end(int right_answers, int task_count);
inline constexpr const char* spoken_time_over = "Die Zeit ist um.";

// With VORLESEN on, speaks the current task's question, the value of a box of its board, or
// its solution.
void read_question_aloud(Program& program);
void read_box_aloud(Program& program, const BoardBox& box, int index);
void read_solution_aloud(Program& program);

} // namespace kubolux
