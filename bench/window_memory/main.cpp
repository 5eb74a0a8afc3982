// kubolux-window-memory: the game in its real Qt window (offscreen) plays games answered right,
// of the lengths given, one after the other in one run, and prints the process's resident memory
// at the idle main screen and after each game, one "label MiB" line each. The memory benchmark
// runs it, so that what it measures is the window's process, with Qt's widgets, fonts and sound.
//
//   kubolux-window-memory DATA_FOLDER LEVEL TASKS...
#include "app/main_screen.h"
#include "resident_memory.h"
#include "state/program.h"
#include "toolkit/qt_toolkit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace kubolux;

int number(const char* text) {
    int value = 0;
    const auto [end, error] =
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return error == std::errc{} && *end == '\0' ? value : -1;
}

// Clicks the box of the right answer whenever a number board waits for it: the answer input has
// drawn its focus frame round the first box.
void answer_right(QtToolkit& toolkit, Program& program) {
    if (toolkit.canvas(program.screen.main_area).pixel(5, 25) != rgb(0, 60, 220))
        return;
    const int i = program.game.task_index;
    for (int box = 0; box < program.record.option_count; ++box)
        if (program.options.numbers[i][box + 1] == program.record.correct_answer[i]) {
            QWidget* area = toolkit.window_widget()->findChild<QWidget*>("area0");
            const QPoint at(120 * box + 60, 25);
            QMouseEvent pressed(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area, &pressed);
            return;
        }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc < 4 || number(argv[2]) < 1) {
        std::fprintf(stderr, "usage: kubolux-window-memory DATA_FOLDER LEVEL TASKS...\n");
        return 2;
    }
    QApplication application(argc, argv);
    QtToolkit toolkit(argv[1]);
    Program program(toolkit);
    set_up_main_screen(program);
    toolkit.window_widget()->show();
    toolkit.flush();
    std::printf("idle %.1f\n", resident_mebibytes());

    QTimer child;
    QObject::connect(&child, &QTimer::timeout, [&] { answer_right(toolkit, program); });
    child.start(20);
    for (int game = 3; game < argc; ++game) {
        const int tasks = number(argv[game]);
        if (tasks < 1 || tasks > 24 || !toolkit.window_open())
            return 2;
        toolkit.set_updown_value(level_updown, number(argv[2]));
        toolkit.set_updown_value(difficulty_updown, 1);
        toolkit.set_updown_value(task_count_updown, tasks);
        run_start_sequence(program);
        std::printf("game_%d_of_%d_tasks %.1f\n", game - 2, tasks, resident_mebibytes());
        std::fflush(stdout);
    }
    return 0;
}
