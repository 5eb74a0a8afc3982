// Tests of the counting dots: their rows, colours and radius on the main area.
#include "figures/counting_dots.h"

#include "app/main_screen.h"
#include "state/program.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// Draws counting dots into a line list, paints that list on the scripted toolkit's main area and
// reads single pixels back. Each case gives the x positions that must show blue, cyan or orange
// and those that must stay white. The main screen is set up once, before the loop, because its
// main_area handle picks the canvas the cases share.
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb blue = rgb(0, 0, 255);
constexpr Rgb cyan = rgb(0, 255, 255);
constexpr Rgb orange = rgb(255, 100, 0);

TEST(CountingDots, LieInRowsOfRadiusTen) {
    struct Case {
        int first;
        int added;
        DotLayout layout;
        std::vector<int> blue_x;   // y = 100
        std::vector<int> cyan_x;   // y = 100
        std::vector<int> orange_x; // y = 150
        std::vector<int> empty_x;  // y = 100, between or after the dots
    };
    // In the first case the blue dots stand 30 apart and the cyan ones start 60 after the last
    // blue one, 110 to 170, so 140 must be white.
    const Case cases[] = {
        {3, 2, DotLayout::continued_row, {50, 80, 110}, {170, 200}, {}, {140, 230}},
        {2, 0, DotLayout::continued_row, {50, 80}, {}, {}, {110, 140}},
        {3, 2, DotLayout::second_row, {50, 80, 110}, {}, {50, 80}, {140, 170}},
        {3, 2, DotLayout{}, {}, {}, {}, {50, 80, 170}},
    };
    ScriptedProgram scripted;
    Program& program = *scripted.program;
    set_up_main_screen(program);
    const int main_area = program.screen.main_area;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.first << "," << c.added << "," << static_cast<int>(c.layout));
        // Wipes the dots of the previous case, which could otherwise fail the white checks.
        scripted.toolkit.canvas(main_area).clear(white);
        scripted.toolkit.begin_drawing(main_area);
        LineList dots;
        draw_counting_dots(dots, c.first, c.added, c.layout);
        draw_lines(scripted.toolkit, dots);
        const Canvas& canvas = scripted.toolkit.canvas(main_area);
        for (const int x : c.blue_x) {
            EXPECT_EQ(canvas.pixel(x, 100), blue) << x;
            // Radius 10 reaches x + 10 but not 11 below the centre.
            EXPECT_EQ(canvas.pixel(x + 10, 100), blue) << x;
            EXPECT_EQ(canvas.pixel(x, 111), white) << x;
        }
        for (const int x : c.cyan_x)
            EXPECT_EQ(canvas.pixel(x, 100), cyan) << x;
        for (const int x : c.orange_x) {
            EXPECT_EQ(canvas.pixel(x, 150), orange) << x;
            EXPECT_EQ(canvas.pixel(x, 140), orange) << x;
        }
        for (const int x : c.empty_x)
            EXPECT_EQ(canvas.pixel(x, 100), white) << x;
        // Without a second row, the place of its first dot has to stay white.
        if (c.orange_x.empty()) {
            EXPECT_EQ(canvas.pixel(50, 150), white);
        }
    }
}

} // namespace
} // namespace kubolux
