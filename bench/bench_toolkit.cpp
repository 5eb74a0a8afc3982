// Benchmarks of the seam: a full pass over the main area, the main screen's start-up, and the
// two halves of fonts and pictures, Qt's against stb's: rasterising glyphs, decoding a video
// frame.
#include "test_support.h"
#include "toolkit/font_rasteriser.h"
#include "toolkit/picture_file.h"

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

// Argument 0: Qt's, 1: stb's.
const char* backend_name(std::int64_t backend) { return backend == 0 ? "Qt" : "stb"; }

// Rasterises the printable ASCII characters and the umlauts, as a font does on first use.
void glyph_rasterising(benchmark::State& state) {
    const FontChoice choice = choose_font("Arial,points=20"); // 27 pixels
    const std::unique_ptr<GlyphRasteriser> rasteriser =
        state.range(0) == 0 ? make_qt_glyph_rasteriser(choice)
                            : make_stb_glyph_rasteriser(choice, font_folders());
    std::u32string characters = U"äöüÄÖÜß";
    for (char32_t code = 32; code < 127; ++code)
        characters += code;
    for (auto _ : state)
        for (const char32_t code : characters)
            benchmark::DoNotOptimize(rasteriser->rasterise(code, choice.pixel_size));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(characters.size()));
    state.SetLabel(backend_name(state.range(0)));
}
BENCHMARK(glyph_rasterising)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Decodes a frame of the game's first video (480 × 270) into the memory of the frame before.
void jpeg_decode(benchmark::State& state) {
    const PictureDecoder& decoder =
        state.range(0) == 0 ? qt_picture_decoder() : stb_picture_decoder();
    const std::optional<std::string> bytes =
        Files(KUBOLUX_BENCH_DATA_DIR).read_first_bytes("video_1/videob_1.jpg", 1u << 24);
    const StoredPicture frame = store_picture(bytes.value_or(""), decoder);
    if (frame.empty()) {
        state.SkipWithError("no video frame in the data folder");
        return;
    }
    Pixmap shown;
    for (auto _ : state) {
        decode_picture(frame, shown, decoder);
        benchmark::DoNotOptimize(shown.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * frame.width * frame.height);
    state.SetLabel(backend_name(state.range(0)));
}
BENCHMARK(jpeg_decode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kubolux
