// The record of results as the game keeps it: each game a child plays with its totals as they
// stand, each task with what it asked and what the child answered, and the seam through which
// the game hands them on to where they are kept.
#pragma once

#include <string>

namespace kubolux {

// The name a game is recorded under when the child gave none.
inline constexpr const char* no_child_name = "ohne Namen";
// The answer recorded for a task the child skipped.
inline constexpr const char* skipped_answer = "übersprungen";

// How a game ended, as far as it has come: after its last task, at GAME OVER, or before either
// (the window was closed, the program stopped, a selection error).
enum class GameEnding { cut_short, finished, game_over };

enum class TaskOutcome { right, wrong, skipped };

struct GameResult {
    std::string started; // local date and time, ISO 8601: "2027-01-15T09:20:00+01:00"
    std::string name;    // the child's, no_child_name without one
    int level = 0;
    int difficulty = 0;
    int tasks_set = 0;
    int right = 0;
    int wrong = 0;
    int skipped = 0;
    std::string grade; // as the grade area shows it ("1", "2 +", "3"); "" while it shows none
    int seconds = 0;   // the time used: the sum of the tasks' whole seconds
    GameEnding ending = GameEnding::cut_short;
};

struct TaskResult {
    int number = 0; // 1..N within its game
    int code = 0;
    std::string question;     // as the terminal showed it, without its leading blank lines
    std::string right_answer; // as the board shows it (a figure by its name)
    std::string given_answer; // the box the child picked, as it showed; skipped_answer
    TaskOutcome outcome = TaskOutcome::skipped;
    int seconds = 0;
};

// Where the results go. The game hands on each game as it starts, then after each task that
// task with the game's totals as they stand; each call is kept whole or not at all. A call
// returns "" or a line for the terminal about the record: that it stopped for now and why, or
// that it works again.
class ResultsLog {
  public:
    virtual ~ResultsLog() = default;
    virtual std::string start_game(const GameResult& game) = 0;
    virtual std::string add_task(const GameResult& game, const TaskResult& task) = 0;
};

} // namespace kubolux
