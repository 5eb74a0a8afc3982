// The main screen in the real Qt window on the offscreen platform: its widgets where the layout
// puts them, TON clicked through Qt, and a screenshot of the window with a board.
#include "feedback/rewards.h"
#include "game/game_loop.h"
#include "test_support.h"
#include "toolkit/qt_toolkit.h"
#include "toolkit/text_format.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The parts of the generated data folder that start-up and the first picture of a game read,
// copied so that the test writes nothing into the build's data folder.
void copy_start_up_files(const testing::TempFolder& folder) {
    const std::filesystem::path data = KUBOLUX_TEST_DATA_DIR;
    for (const char* file : {"avatar/logo_14.bmp", "sound/soundparameter.txt",
                             "video_3/videob_0.jpg", "video_3/videob_0.bmp"}) {
        std::error_code error;
        if (!std::filesystem::exists(data / file, error))
            continue;
        std::filesystem::create_directories((folder.path() / file).parent_path());
        std::filesystem::copy_file(data / file, folder.path() / file, error);
    }
}

struct QtMainScreen : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<QtToolkit> toolkit;
    std::unique_ptr<Program> program;

    void SetUp() override {
        copy_start_up_files(folder);
        toolkit = std::make_unique<QtToolkit>(folder.path());
        program = std::make_unique<Program>(*toolkit);
        set_up_main_screen(*program);
        toolkit->window_widget()->show();
        toolkit->flush();
    }
    QWidget& window() { return *toolkit->window_widget(); }
    QImage area_image(int area) {
        return window().findChild<QWidget*>(q("area" + std::to_string(area)))->grab().toImage();
    }
};

TEST_F(QtMainScreen, WindowControlsTerminalAndAreasAreWhereTheLayoutPutsThem) {
    const QString title =
        q(format_text("KUBOLUX screen %dx%d", toolkit->screen_width(), toolkit->screen_height()));
    EXPECT_EQ(window().windowTitle(), title);
    EXPECT_EQ(window().size(), QSize(1305, 915));

    struct ButtonCase {
        const char* name;
        const char* label;
        int width;
    };
    const ButtonCase buttons[] = {{"btEdit", "Aufgabenauswahl?", 130},
                                  {"btStart", "START", 70},
                                  {"btEnde", "ENDE", 70},
                                  {"btton", "TON", 50},
                                  {"btparam", "OPTIONEN", 90}};
    EXPECT_EQ(window().findChildren<QPushButton*>().size(), 5);
    for (const ButtonCase& button : buttons) {
        SCOPED_TRACE(button.name);
        const auto* widget = window().findChild<QPushButton*>(button.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text(), button.label);
        EXPECT_EQ(widget->width(), button.width);
        EXPECT_EQ(widget->y(), window().findChild<QPushButton*>("btStart")->y());
    }

    struct SpinCase {
        const char* name;
        int min, max, value, width;
    };
    const SpinCase spins[] = {{"udStufe", 1, 12, 1, 35},
                              {"udSchwierigkeit", 1, 3, 1, 30},
                              {"udAnzahlAufgaben", 1, 24, 12, 40}};
    EXPECT_EQ(window().findChildren<QSpinBox*>().size(), 3);
    for (const SpinCase& spin : spins) {
        SCOPED_TRACE(spin.name);
        const auto* widget = window().findChild<QSpinBox*>(spin.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->minimum(), spin.min);
        EXPECT_EQ(widget->maximum(), spin.max);
        EXPECT_EQ(widget->value(), spin.value);
        EXPECT_EQ(widget->width(), spin.width);
    }

    const auto* terminal = window().findChild<QPlainTextEdit*>("term");
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->x(), 10);
    EXPECT_EQ(terminal->width(), 927);
    EXPECT_LT(terminal->geometry().bottom(), 180); // above the main graphic area

    ASSERT_EQ(toolkit->area_count(), 9);
    for (int area = 0; area < toolkit->area_count(); ++area) {
        const AreaSettings& settings = toolkit->area_settings(area);
        const auto* widget = window().findChild<QWidget*>(q("area" + std::to_string(area)));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(),
                  QRect(settings.x, settings.y, settings.width, settings.height));
        // No control covers an area.
        for (const QWidget* control : window().findChildren<QPushButton*>())
            EXPECT_FALSE(control->geometry().intersects(widget->geometry()))
                << control->objectName().toStdString() << " over area " << area;
    }
}

TEST_F(QtMainScreen, TonClickedInTheWindowSwitchesTheSoundOff) {
    // Clicks as a child makes them, once the control-bar loop waits for events.
    QTimer::singleShot(0, [&] {
        window().findChild<QPushButton*>("btton")->click();
        window().findChild<QPushButton*>("btEnde")->click();
    });
    run_control_bar_loop(*program);
    EXPECT_EQ(program->settings.sound_switch, -1);
    const QImage sound = area_image(program->screen.sound_switch_area);
    EXPECT_EQ(sound.pixelColor(2, 2), QColor(255, 100, 100));
}

TEST_F(QtMainScreen, AScreenshotShowsTheLogoAndABoard) {
    GameSettings& settings = program->settings;
    settings.level = 1;
    settings.difficulty = 1;
    settings.task_count = 12;
    program->feedback.video_number = 3;
    show_video_picture(*program);
    program->random.seed(7);
    program->game.task_index = 1;
    toolkit->print("term", "\n\n\n\n \n \n  ");
    prepare_task(*program, 3);
    toolkit->flush();

    const QImage shot = window().grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1305, 915));
    // The first answer box: its yellow fill just inside its bevelled frame.
    EXPECT_EQ(shot.pixelColor(10 + 15, 180 + 8), QColor(255, 255, 0));
    const std::filesystem::path file =
        std::filesystem::path(KUBOLUX_TEST_OUTPUT_DIR) / "kubolux-window.png";
    EXPECT_TRUE(shot.save(q(file.string())));
}

} // namespace
} // namespace kubolux
