// Resident memory of the program: at the idle main screen, after a game whose video was loaded
// while it ran, and after a hundred games in one run, on the game's own data folder.
#include "game/game_driver.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

namespace kubolux {
namespace {

using namespace kubolux::testing;

double resident_mebibytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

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
    toolkit.set_updown_value("udStufe", 7);
    toolkit.set_updown_value("udSchwierigkeit", 3);
    toolkit.set_updown_value("udAnzahlAufgaben", 12);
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

} // namespace
} // namespace kubolux
