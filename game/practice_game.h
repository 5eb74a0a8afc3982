// A practice game (the switch ÜBEN): one child's answers from the results files, the tasks the
// picker makes of them, and the line that says at the end how the tasks the child found hard came
// back.
#pragma once

#include "game/practice.h"
#include "records/results_file.h"
#include "state/results.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

struct Program;

// The seconds since the epoch of a time as the record writes it ("2027-01-15T09:20:00+01:00");
// nullopt for a text that is no such time.
std::optional<std::int64_t> seconds_of_iso_time(std::string_view text);

// The tasks one child answered in the games (games under that name only; skipped tasks left
// out), each at the time it ended: its game's start plus the seconds of the game's tasks up to
// it. A game whose start is no time is passed over.
std::vector<PracticeAnswer> answers_of_child(std::span<const RecordedGame> games,
                                             std::string_view name);

// A child's answers from several results files. A file that is not there holds none; one that
// cannot be read is passed over, with why.
struct ChildRecord {
    std::vector<PracticeAnswer> answers;
    std::vector<std::string> unread; // why a file was passed over, naming it
};
ChildRecord read_child_record(std::span<const std::filesystem::path> files,
                              std::string_view name);

// Where this user's games are recorded: results.sqlite in the user's data folder, and, where the
// settings name a class folder, the file of this machine and user there.
std::vector<std::filesystem::path> results_files_of_user(const Program& program);

struct PracticeGame {
    std::vector<int> codes;     // the tasks' codes, in the order they are played
    std::vector<int> were_hard; // the variants among them answered wrong before, each once
};

// The tasks the picker gives for the answers, and which of them were answered wrong before.
PracticeGame plan_practice_game(std::span<const PracticeAnswer> answers,
                                std::span<const int> enabled, int count, std::int64_t now_seconds,
                                RandomSource& random);

// The codes of the variants of settings.level and settings.difficulty that the task selection
// leaves on.
std::vector<int> enabled_codes(const Program& program);

// At START with ÜBEN on: the practice game of the child named, from the child's record, with a
// line in the terminal for each results file that could not be read (the game then practises
// without it). Without a name the terminal (and, with VORLESEN, the voice) says that practising
// needs one, and there is no game.
std::optional<PracticeGame> start_practice_game(Program& program);

// A task as it was played: its code, and right or not.
struct PlayedTask {
    int code = 0;
    bool right = false;
};

// What the end of a practice game says of the variants that were hard: how many came again, and
// how many of them the child now has right (its last answer in this game right). Shown in the
// terminal, and in words for reading aloud.
struct PracticeEnd {
    std::string shown;
    std::string spoken;
};
PracticeEnd practice_end(const PracticeGame& game, std::span<const PlayedTask> played);

} // namespace kubolux
