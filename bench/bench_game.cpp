// Benchmarks of a game: the task values alone, one task cycle, and a whole game of 24 tasks, on
// the scripted toolkit.
#include "game/game_driver.h"
#include "game/game_loop.h"
#include "tasks/task_generator.h"

#include <benchmark/benchmark.h>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// Generate, build the options, draw the board, take a right click, draw the faded picture.
void task_cycle(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    program.settings.level = 3;
    program.settings.difficulty = 1;
    program.settings.task_count = 1;
    program.random.seed(12345);
    for (auto _ : state) {
        program.game.task_index = 1;
        script_answers(
            s, 1, [](int) { return Answer::right; }, 0);
        if (const auto task =
                prepare_task(program, 1 + static_cast<int>(program.random.state % 10)))
            answer_task(program, *task);
        s.toolkit.clear_transcript();
    }
}
BENCHMARK(task_cycle)->Unit(benchmark::kMillisecond);

// Making the task values alone, without a screen: every variant once, from one random source.
void generate_every_task(benchmark::State& state) {
    const std::vector<int> codes = known_task_codes();
    RandomSource random{12345};
    for (auto _ : state)
        for (const int code : codes)
            benchmark::DoNotOptimize(generate_task(random, code));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}
BENCHMARK(generate_every_task)->Unit(benchmark::kMicrosecond);

// The same cycle for one representative task code of a level, answered right on its board (two
// clicks for a pair of numbers).
void task_cycle_of_code(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    const TaskCodeParts parts = decode_task_code(code);
    program.settings.level = parts.level;
    program.settings.difficulty = parts.difficulty;
    program.settings.task_count = 1;
    program.random.seed(12345);
    for (auto _ : state) {
        program.game.task_index = 1;
        script_board_answers(
            s, 1, [](int) { return Answer::right; }, 0);
        preset_task_record(program);
        if (const auto task = prepare_task(program, parts.variant))
            answer_task(program, *task);
        s.toolkit.clear_transcript();
    }
}
BENCHMARK(task_cycle_of_code)
    ->ArgName("code")
    ->Arg(1101)
    ->Arg(2302)
    ->Arg(3313)
    ->Arg(4305)
    ->Arg(5301)
    ->Arg(6304)
    ->Arg(7204)
    ->Arg(8306)
    ->Arg(9112)
    ->Arg(10306)
    ->Arg(11101)
    ->Arg(11205)
    ->Arg(12213)
    ->Arg(12301)
    ->Unit(benchmark::kMillisecond);

void whole_game(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        script_answers(s, 24, [](int i) { return i % 7 == 3 ? Answer::wrong : Answer::right; });
        state.ResumeTiming();
        start_game(s, 2, 3, 24);
        benchmark::DoNotOptimize(s.program->game.right_answers);
    }
}
BENCHMARK(whole_game)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kubolux
