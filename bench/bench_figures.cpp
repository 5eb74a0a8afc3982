// Benchmarks of the figures: one figure board and one wheel of fortune, drawn into the main area.
#include "figures/diagrams.h"
#include "game/answer_board.h"
#include "test_support.h"

#include <benchmark/benchmark.h>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// The three figure boards in turn, each drawn over the main area as a task would.
void figure_board(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    program.game.task_index = 1;
    program.random.seed(12345);
    constexpr BoardKind kinds[] = {BoardKind::plane_figures, BoardKind::solids,
                                   BoardKind::angles_and_lines};
    std::size_t next = 0;
    for (auto _ : state) {
        program.record.board_kind = kinds[next];
        program.record.correct_answer[1] = 1;
        draw_answer_board(program);
        next = (next + 1) % std::size(kinds);
        benchmark::DoNotOptimize(program.record.correct_answer[1]);
    }
}
BENCHMARK(figure_board)->Unit(benchmark::kMicrosecond);

// The chance task's wheel: all ten layouts in turn, line list and painting with its labels.
void wheel_of_fortune(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    program.toolkit.begin_drawing(program.screen.main_area);
    int layout = 1;
    for (auto _ : state) {
        LineList lines;
        draw_wheel_of_fortune(lines, 250, 200, 90, 0.0, 360.0, layout);
        draw_lines(program.toolkit, lines);
        layout = layout % wheel_layout_count + 1;
        benchmark::DoNotOptimize(lines.strokes().data());
    }
}
BENCHMARK(wheel_of_fortune)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kubolux
