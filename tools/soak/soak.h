// The soak: many whole games on the scripted toolkit with seeded random input, each followed by
// checks of what must always hold. A finding names its seed, so one command replays it.
#pragma once

#include <cstdint>
#include <filesystem>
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

// Plays one game of its seed: the main screen, perhaps an editor, START with a random level,
// difficulty and task count, random answers, clicks, keys and perhaps a closed window, then ENDE.
// Adds what broke an invariant to `findings`; returns the tasks asked.
int soak_one_game(std::uint32_t seed, const std::filesystem::path& data_folder,
                  std::vector<std::string>& findings);

SoakResult run_soak(const SoakOptions& options, std::ostream& log);

// The command line: [--games N] [--seed S] [--first G] [--data DIR]. Returns the exit status:
// 0 without findings, 1 with, 2 for bad arguments.
int run_soak_command(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err);

} // namespace kubolux::soak
