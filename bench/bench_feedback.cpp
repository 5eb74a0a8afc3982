// Benchmarks of the pictures: the drawing of the whole shrink at the end of the program, the faded
// picture under every board, one loading step of a video frame, a full-area frame decoded and
// shown, and one fade step of the ghost hunt.
#include "feedback/ghost_hunt.h"
#include "feedback/picture_drawing.h"
#include "feedback/picture_files.h"
#include "feedback/picture_sequence.h"

#include <benchmark/benchmark.h>

namespace kubolux {
namespace {

using namespace kubolux::testing;

void fill_store(Program& program) {
    for (int i = 0; i < 1280; ++i)
        for (int j = 0; j < 720; ++j)
            program.planes.store.set(i, j, rgb(i % 256, j % 256, (i + j) % 256));
    program.planes.picture_width = 1280;
    program.planes.picture_height = 720;
}

// The 101 steps of the shrink towards a 480 × 270 frame, without their waits (goal: at most
// 0.3 s, so that the 1.01 s of waits stay the time one sees).
void shrink_drawing(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    fill_store(program);
    const double step_left = (1280.0 - 480) / 202, step_top = (720.0 - 270) / 202;
    const double step_scale = -(1280.0 - 480) / (1280.0 * 101);
    for (auto _ : state) {
        AreaRect drawn{0, 0, 1280, 720};
        for (int i = 1; i <= 101; ++i)
            drawn = draw_stored_picture_scaled(program, static_cast<int>(i * step_left),
                                               static_cast<int>(i * step_top), 1280, 720,
                                               1 + i * step_scale, 1 + i * step_scale, drawn);
    }
}
BENCHMARK(shrink_drawing)->Unit(benchmark::kMillisecond);

// The faded picture over the main area, as before every board of a game, from a picture of the
// area's size.
void faded_picture(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    fill_store(program);
    for (auto _ : state)
        draw_picture_faded(program, 0, 0, 1280, 720);
}
BENCHMARK(faded_picture)->Unit(benchmark::kMillisecond);

// One loading step: a 480 × 270 JPEG frame read into the player, its header checked (goal: at
// most 5 ms, so that a click during loading is answered within a tick).
void frame_loading_step(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    const std::vector<QColor> colours = {QColor(200, 40, 40), QColor(40, 200, 40)};
    write_sequence(s.folder, "video_1", colours, 480, 270);
    s.folder.write("video_1/obj-anz.txt", "1500");
    start_picture_sequence(program, "video_1");
    for (auto _ : state) {
        state.PauseTiming();
        if (program.player.loaded >= 2) {
            program.player.loaded = 0; // the two frames on disk, again and again
            program.player.frame_bytes = 0;
        }
        state.ResumeTiming();
        step_picture_sequence(program);
    }
    if (program.player.state != SequenceState::loading)
        state.SkipWithError("the player stopped loading");
}
BENCHMARK(frame_loading_step)->Unit(benchmark::kMillisecond);

// One full-area frame of a teacher's recording, a 1280 × 720 JPEG of about 150 KB: decoded from
// its file, as the end sequence reads a video's first frame (and as the player decoded every
// frame while loading before it kept them compressed).
void full_area_frame_from_file(benchmark::State& state) {
    ScriptedProgram s;
    write_filmed_frame(s.folder, "video_1/videob_1.jpg", 1280, 720, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(load_frame_picture(s.toolkit, "video_1", 1));
}
BENCHMARK(full_area_frame_from_file)->Unit(benchmark::kMillisecond);

// The same frame shown in its turn during a playback: decoded from the bytes the player holds
// and drawn on the window (goal: well within the 40 ms of a frame at 25 frames a second).
void full_area_frame_shown(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    write_filmed_frame(s.folder, "video_1/videob_1.jpg", 1280, 720, 1);
    const StoredPicture frame =
        store_picture(*s.toolkit.files().read_first_bytes("video_1/videob_1.jpg", 1 << 24));
    if (frame.width != 1280)
        state.SkipWithError("the frame was not stored");
    state.counters["frame_KB"] = static_cast<double>(frame.bytes.size()) / 1000;
    Pixmap shown;
    for (auto _ : state) {
        decode_picture(frame, shown);
        s.toolkit.draw_pixmap_on_window(shown, 10, 180);
    }
}
BENCHMARK(full_area_frame_shown)->Unit(benchmark::kMillisecond);

// One fade step of a 200 × 260 ghost.
void ghost_fade_step(benchmark::State& state) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    fill_store(program);
    write_picture(s.folder, "Bilder/geist.bmp", 200, 260, QColor(60, 60, 60));
    load_ghost_picture(program);
    int cycle = 0;
    for (auto _ : state) {
        draw_ghost_fade(program, GhostPlace{500, 300, 0.7}, 200, 260, cycle);
        cycle = (cycle + 1) % 151;
    }
}
BENCHMARK(ghost_fade_step)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kubolux
