// Benchmarks of the seam: a full pass over the main area, and the main screen's start-up.
#include "test_support.h"

#include <benchmark/benchmark.h>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// Writes and reads back every pixel of the 1280 × 720 main area through the toolkit.
void main_area_pixel_pass(benchmark::State& state) {
    ScriptedProgram s;
    set_up_main_screen(*s.program);
    Toolkit& toolkit = s.toolkit;
    toolkit.begin_drawing(s.program->screen.main_area);
    std::uint32_t sum = 0;
    Rgb colour = 0;
    for (auto _ : state) {
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                toolkit.set_pixel(x, y, colour + static_cast<Rgb>(x));
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                sum += toolkit.pixel(x, y);
        benchmark::DoNotOptimize(sum);
        ++colour;
    }
    state.SetItemsProcessed(state.iterations() * 1280 * 720);
}
BENCHMARK(main_area_pixel_pass)->Unit(benchmark::kMillisecond);

void main_screen_start_up(benchmark::State& state) {
    for (auto _ : state) {
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        benchmark::DoNotOptimize(s.program->screen.main_area);
    }
}
BENCHMARK(main_screen_start_up)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kubolux
