// Saving a rectangle of the main area and putting it back: both ends included on saving, the
// upper ends excluded on restoring, nothing outside the rectangle touched.
#include "feedback/picture_drawing.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

TEST(ScreenRegion, RestoringPutsBackWhatWasSavedInsideTheRectangleOnly) {
    testing::ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    Canvas& area = s.toolkit.canvas(program.screen.main_area);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            area.set_pixel(x, y, rgb(x % 256, y % 256, 7));
    save_screen_region(program, 10, 1000, 10, 700);
    area.clear(rgb(1, 2, 3));
    restore_screen_region(program, 10, 1000, 10, 700);

    struct Case {
        int x, y;
        bool restored;
    };
    const Case cases[] = {{10, 10, true},     {999, 699, true},  {500, 300, true},
                          {1000, 500, false}, {500, 700, false}, {9, 10, false},
                          {10, 9, false},     {1279, 719, false}};
    for (const Case& c : cases)
        EXPECT_EQ(area.pixel(c.x, c.y), c.restored ? rgb(c.x % 256, c.y % 256, 7) : rgb(1, 2, 3))
            << c.x << "," << c.y;

    // A rectangle reaching past the area keeps only what the area has.
    save_screen_region(program, 1270, 1400, 710, 800);
    restore_screen_region(program, 1270, 1400, 710, 800);
    EXPECT_EQ(area.pixel(1279, 719), rgb(1, 2, 3));
}

} // namespace
} // namespace kubolux
