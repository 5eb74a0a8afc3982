// The program object: all state of one run of KUBOLUX, grouped by owner, over one toolkit.
// A test builds a fresh one over a scripted toolkit.
#pragma once

#include "state/feedback_choice.h"
#include "state/game_state.h"
#include "state/picture_planes.h"
#include "state/picture_sequence_player.h"
#include "state/random_source.h"
#include "state/results.h"
#include "state/screen.h"
#include "state/sound_parameters.h"
#include "state/tables.h"
#include "state/user_settings.h"
#include "state/task_record.h"
#include "toolkit/toolkit.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace kubolux {

struct Program {
    explicit Program(Toolkit& toolkit_in) : toolkit(toolkit_in) {}
    // The player's frames go with the program, and its callback leaves the toolkit, which
    // outlives the program.
    ~Program() {
        if (player.callback_id != 0)
            toolkit.remove_periodic_callback(player.callback_id);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Toolkit& toolkit;
    RandomSource random;
    ScreenAreas screen;
    GameSettings settings;
    GameState game;
    TaskRecord record;
    OptionLists options;
    Tables tables;
    SoundParameters sound;
    FeedbackChoice feedback;
    PicturePlanes planes;
    Pixmap work_pixmap;
    PictureSequencePlayer player;
    UserSettings user;
    // The record of results: where the games go (none while nothing is recorded), and the game
    // that runs now as far as it is recorded.
    std::unique_ptr<ResultsLog> results;
    GameResult game_result;

    // Seeds the random source from the clock.
    void seed_random_from_clock() {
        random.seed(static_cast<std::uint32_t>(toolkit.clock_seconds()));
    }
};

// Whether the sound switch is on.
inline bool sound_on(const Program& program) { return program.settings.sound_on(); }

// The entries of the per-task arrays that belong to one task: its answers in the task record and
// its three option lists. Taken from a const program they are read-only.
template <typename ProgramType> struct TaskEntries {
    template <typename T>
    using Entry = std::conditional_t<std::is_const_v<ProgramType>, const T&, T&>;

    Entry<int> correct_answer;
    Entry<int> second_answer;
    Entry<int> target_result;
    Entry<double> decimal_answer;
    Entry<OptionSlots<int>> numbers;
    Entry<OptionSlots<int>> second_numbers;
    Entry<OptionSlots<double>> decimals;
};

// The entries of a task index; nothing outside 1..24, so that no read or write leaves the
// arrays. ProgramType is Program or const Program.
template <typename ProgramType>
std::optional<TaskEntries<ProgramType>> task_entries(ProgramType& program, int task_index) {
    if (!is_task_index(task_index))
        return std::nullopt;
    const auto i = static_cast<std::size_t>(task_index);
    return TaskEntries<ProgramType>{.correct_answer = program.record.correct_answer[i],
                                    .second_answer = program.record.second_answer[i],
                                    .target_result = program.record.target_result[i],
                                    .decimal_answer = program.record.decimal_answer[i],
                                    .numbers = program.options.numbers[i],
                                    .second_numbers = program.options.second_numbers[i],
                                    .decimals = program.options.decimals[i]};
}

// The entries of the current task, game.task_index.
template <typename ProgramType>
std::optional<TaskEntries<ProgramType>> current_task(ProgramType& program) {
    return task_entries(program, program.game.task_index);
}

} // namespace kubolux
