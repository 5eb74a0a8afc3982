// The player in the real Qt window on the offscreen platform: the 10 ms tick runs only while
// frames load or play, and the frames show on the window.
#include "feedback/picture_files.h"
#include "feedback/picture_sequence.h"
#include "toolkit/qt_toolkit.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

TEST(QtPictureSequence, TheIdleScreenRunsNoTimerAndAVideoPlaysOnTheWindow) {
    testing::TempFolder folder;
    QtToolkit toolkit(folder.path());
    Program program(toolkit);
    set_up_main_screen(program);
    const auto main_area_image = [&] {
        return toolkit.window_widget()
            ->findChild<QWidget*>(QStringLiteral("area%1").arg(program.screen.main_area))
            ->grab()
            .toImage();
    };
    EXPECT_EQ(toolkit.running_timer_count(), 0);
    testing::write_sequence(folder, "video_5",
                            {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)});
    start_picture_sequence(program, "video_5");
    EXPECT_EQ(toolkit.running_timer_count(), 1); // the 10 ms tick, while frames load
    toolkit.wait(0.2);
    EXPECT_EQ(program.player.state, SequenceState::ready);
    EXPECT_EQ(toolkit.running_timer_count(), 0);

    // Centred on the main area: frame 1 at once, then the window's grey once it is over.
    ASSERT_TRUE(play_picture_sequence(program, 626, 526, 25));
    EXPECT_EQ(testing::strongest_channel(main_area_image().pixel(640, 360) & 0xFFFFFF), 0);
    wait_picture_sequence(program);
    EXPECT_EQ(main_area_image().pixelColor(640, 360), QColor(224, 224, 224));
    EXPECT_EQ(toolkit.running_timer_count(), 0);
}

} // namespace
} // namespace kubolux
