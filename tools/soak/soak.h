// The soak: many whole games on the scripted toolkit with seeded random input, each followed by
// checks of what must always hold. A finding names its seed, so one command replays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kubolux::soak {

struct SoakOptions {
    int games = 10'000;
    std::uint32_t seed = 1;
    int first_game = 0; // the number of the first game, for replaying one
    // A data folder to play on (its pictures and sounds); empty: a fresh temporary folder.
    std::filesystem::path data_folder;
};

struct SoakResult {
    int games = 0;
    int tasks = 0;
    std::vector<std::string> findings;
};

// The seed of game number `game` of a soak started with `seed`.
std::uint32_t game_seed(std::uint32_t seed, int game);

// Every file below a folder, by its path relative to the folder, with its size and time of last
// change.
using FolderState =
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;

// Plays one game of its seed: the main screen, perhaps an editor, START with a random level,
// difficulty and task count, random answers, clicks, keys and perhaps a closed window, then ENDE.
// Adds what broke an invariant to `findings`; returns the tasks asked. Without a data folder it
// plays on a fresh temporary one.
int soak_one_game(std::uint32_t seed, const std::filesystem::path& data_folder,
                  std::vector<std::string>& findings);
// The same on a data folder whose state before the game is `folder_before`; leaves there its
// state after the game.
int soak_one_game(std::uint32_t seed, const std::filesystem::path& data_folder,
                  FolderState& folder_before, std::vector<std::string>& findings);

SoakResult run_soak(const SoakOptions& options, std::ostream& log);

// Runs `play` inside the application the games need for their pictures and fonts, and returns
// what it returned.
using InApplication = std::function<int(const std::function<int()>& play)>;

// The command line: [--games N] [--seed S] [--first G] [--data DIR] [--shards N]. The games are
// shared out, in runs of consecutive games, among N processes playing at once (by default one
// for each core the soak may run on), each on its own copy of the data folder; one summary
// counts them all. Returns the exit status: 0 without findings, 1 with, 2 for bad arguments.
int run_soak_command(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err, const InApplication& in_application);

} // namespace kubolux::soak
