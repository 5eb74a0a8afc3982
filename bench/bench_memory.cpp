// Resident memory of the program: at the idle main screen, after a game whose video was loaded
// while it ran, and after a hundred games in one run, on the game's own data folder, on the
// scripted toolkit and in the real window's process; and the memory a video holds once loaded,
// for the shipped videos and a teacher's minute at full size.
#include "feedback/picture_files.h"
#include "feedback/picture_sequence.h"
#include "game/game_driver.h"
#include "resident_memory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// A game of twelve tasks of level 7 with the sound on, answered right: its video loads while the
// child thinks.
void play_a_game(ScriptedToolkit& toolkit, Program& program) {
    for (int task = 0; task < 12; ++task)
        toolkit.act(
            [&program](ScriptedToolkit& t) {
                const int i = program.game.task_index;
                for (int box = 0; box < 6; ++box)
                    if (program.options.numbers[i][box + 1] == program.record.correct_answer[i]) {
                        t.click(main_x(120 * box + 60), main_y(25));
                        return;
                    }
                t.key(escape_key);
            },
            2);
    toolkit.set_updown_value(level_updown, 7);
    toolkit.set_updown_value(difficulty_updown, 3);
    toolkit.set_updown_value(task_count_updown, 12);
    run_start_sequence(program);
}

void resident_memory(benchmark::State& state) {
    for (auto _ : state) {
        ScriptedToolkit toolkit(KUBOLUX_BENCH_DATA_DIR);
        auto program = std::make_unique<Program>(toolkit);
        set_up_main_screen(*program);
        state.counters["idle_MiB"] = resident_mebibytes();
        play_a_game(toolkit, *program);
        state.counters["video_frames"] = static_cast<double>(program->player.frames.size());
        state.counters["after_a_game_MiB"] = resident_mebibytes();
        const double after_ten = [&] {
            for (int game = 1; game < 10; ++game)
                play_a_game(toolkit, *program);
            return resident_mebibytes();
        }();
        for (int game = 10; game < 100; ++game)
            play_a_game(toolkit, *program);
        state.counters["after_100_games_MiB"] = resident_mebibytes();
        // What the last ninety games added: 0 when nothing is kept from one game to the next.
        state.counters["growth_games_10_to_100_MiB"] = resident_mebibytes() - after_ten;
    }
}
BENCHMARK(resident_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window's process, as a child has it: the real Qt toolkit, offscreen, over the game's data
// folder, plays a game of 3 tasks, one of 24, then three of 3 again in one run; each counter is the
// process's resident memory after that game (its own process, so nothing of this one counts).
void window_process_memory(benchmark::State& state) {
    for (auto _ : state) {
        const std::string command = std::string("'") + KUBOLUX_WINDOW_MEMORY + "' '" +
                                    KUBOLUX_BENCH_DATA_DIR + "' 5 3 24 3 3 3 2>/dev/null";
        FILE* output = popen(command.c_str(), "r");
        if (output == nullptr) {
            state.SkipWithError("the window's process did not start");
            return;
        }
        char line[256];
        while (std::fgets(line, sizeof line, output) != nullptr) {
            std::istringstream fields(line);
            std::string label;
            double mebibytes = 0;
            if (fields >> label >> mebibytes)
                state.counters[label + "_MiB"] = mebibytes;
        }
        if (pclose(output) != 0)
            state.SkipWithError("the window's process failed");
    }
}
BENCHMARK(window_process_memory)->Iterations(1)->Unit(benchmark::kSecond);

// Loads a whole sequence into the player and reports what it holds: the frames that will play,
// the bytes the player counts against its budget, and what the process's resident memory grew.
void measure_loaded_video(benchmark::State& state, Program& program, const std::string& folder) {
    reset_picture_sequence(program);
    const double before = resident_mebibytes();
    start_picture_sequence(program, folder);
    load_rest_of_picture_sequence(program);
    state.counters["frames_play"] = program.player.frame_count;
    state.counters["held_MiB"] = static_cast<double>(program.player.frame_bytes) / (1 << 20);
    state.counters["resident_added_MiB"] = resident_mebibytes() - before;
}

// The shipped video with the largest files, as the end sequence loads it.
void shipped_video_memory(benchmark::State& state) {
    for (auto _ : state) {
        ScriptedToolkit toolkit(KUBOLUX_BENCH_DATA_DIR);
        Program program(toolkit);
        set_up_main_screen(program);
        std::string largest;
        std::uintmax_t largest_bytes = 0;
        for (int video = 1; video <= 10; ++video) {
            const std::string folder = "video_" + std::to_string(video);
            std::uintmax_t bytes = 0;
            for (const auto& entry :
                 std::filesystem::directory_iterator(toolkit.files().resolve(folder)))
                if (entry.path().filename().string().starts_with("videob_"))
                    bytes += entry.file_size();
            if (bytes > largest_bytes) {
                largest_bytes = bytes;
                largest = folder;
            }
        }
        state.SetLabel(largest);
        measure_loaded_video(state, program, largest);
    }
}
BENCHMARK(shipped_video_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A teacher's minute of full-area frames: 1500 JPEG frames of 1280 × 720 at about 150 KB each
// (a second of distinct frames, linked over again so that the folder is quick to make).
void full_area_minute_memory(benchmark::State& state) {
    for (auto _ : state) {
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        for (int frame = 1; frame <= 25; ++frame)
            write_filmed_frame(s.folder, "video_1/videob_" + std::to_string(frame) + ".jpg", 1280,
                               720, frame);
        for (int frame = 26; frame <= 1500; ++frame)
            std::filesystem::create_hard_link(
                s.folder.path() /
                    ("video_1/videob_" + std::to_string((frame - 1) % 25 + 1) + ".jpg"),
                s.folder.path() / ("video_1/videob_" + std::to_string(frame) + ".jpg"));
        s.folder.write("video_1/obj-anz.txt", "1500\r\n");
        state.counters["frame_KB"] = static_cast<double>(std::filesystem::file_size(
                                         s.folder.path() / "video_1/videob_1.jpg")) /
                                     1000;
        measure_loaded_video(state, program, "video_1");
    }
}
BENCHMARK(full_area_minute_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kubolux
