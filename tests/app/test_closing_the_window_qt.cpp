// Closing the real Qt window (offscreen) in a few states ends the program at once: on the main
// screen, at a task waiting for its answer, in the pause after a wrong answer, in the parameter
// dialogue and in the ghost hunt.
#include "app/small_data_folder.h"
#include "toolkit/qt_toolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kubolux {
namespace {

using namespace kubolux::testing;

struct Case {
    const char* state;
    // Steps of the child, each after so many milliseconds of real time; the window is closed
    // after the last one.
    std::vector<std::pair<int, std::function<void(QWidget& window, Program& program)>>> steps;
    int close_after_ms;
    const char* shown; // what the terminal shows once the state is reached
};

void press(QWidget& window, const char* name) { window.findChild<QPushButton*>(name)->click(); }

// A click on a box of the board that does not hold the answer.
void click_wrong_box(QWidget& window, Program& program) {
    const int i = program.game.task_index;
    for (int box = 0; box < 6; ++box)
        if (program.options.numbers[i][box + 1] != program.record.correct_answer[i]) {
            QWidget* area = window.findChild<QWidget*>("area0");
            const QPoint at(120 * box + 60, 25);
            QMouseEvent pressed(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area, &pressed);
            return;
        }
}

TEST(QtClosingTheWindow, EndsTheProgramAtOnceInEveryState) {
    const Case cases[] = {
        {"the main screen", {}, 100, ""},
        {"a task waiting for its answer",
         {{0, [](QWidget& w, Program&) { press(w, "btStart"); }}},
         2500,
         "?"},
        {"the pause after a wrong answer",
         {{0, [](QWidget& w, Program&) { press(w, "btStart"); }}, {2500, click_wrong_box}},
         1000,
         "Lösung war"},
        {"the parameter dialogue",
         {{0, [](QWidget& w, Program&) { press(w, "btparam"); }}},
         3000,
         "ACHTUNG"},
        {"the ghost hunt", {{0, [](QWidget& w, Program&) { press(w, "btEnde"); }}}, 2500, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TempFolder folder;
        write_data_folder(folder);
        const auto before = folder_state(folder.path());
        QtToolkit toolkit(folder.path());
        auto program = std::make_unique<Program>(toolkit);
        set_up_main_screen(*program);
        QWidget& window = *toolkit.window_widget();
        window.findChild<QSpinBox*>("udStufe")->setValue(3);

        QElapsedTimer since_close;
        int at = 0;
        std::vector<std::unique_ptr<QTimer>> timers;
        const auto after = [&](int ms, std::function<void()> step) {
            auto timer = std::make_unique<QTimer>();
            timer->setSingleShot(true);
            QObject::connect(timer.get(), &QTimer::timeout, step);
            timer->start(ms);
            timers.push_back(std::move(timer));
        };
        for (const auto& [delay, step] : c.steps) {
            at += delay;
            after(at, [&, step = step] { step(window, *program); });
        }
        after(at + c.close_after_ms, [&] {
            since_close.start();
            window.close();
        });
        run_control_bar_loop(*program);
        ASSERT_TRUE(since_close.isValid());
        EXPECT_LT(since_close.elapsed(), 500);
        EXPECT_FALSE(toolkit.window_open());
        EXPECT_TRUE(window.findChild<QPlainTextEdit*>("term")->toPlainText().contains(
            QString::fromUtf8(c.shown)));
        program.reset(); // the program goes before its toolkit, as in the game
        EXPECT_EQ(folder_state(folder.path()), before);
    }
}

} // namespace
} // namespace kubolux
