// Closing the real Qt window (offscreen) in each state of the program ends it at once, well under
// a second after the close, with nothing of the data folder written; so does the window
// destroyed from outside by another program.
#include "app/small_data_folder.h"
#include "toolkit/destroy_window.h"
#include "toolkit/qt_toolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// What a step sees and acts on.
struct Screen {
    QWidget& window;
    Program& program;
    QtToolkit& toolkit;

    QString terminal() const { return window.findChild<QPlainTextEdit*>("term")->toPlainText(); }
    // An answer input waits: it has drawn its focus frame round the first box.
    bool board_waits() const {
        return toolkit.canvas(program.screen.main_area).pixel(5, 25) == rgb(0, 60, 220);
    }
    void press(const char* name) const { window.findChild<QPushButton*>(name)->click(); }
    void click_main_area(QPoint at) const {
        QWidget* area = window.findChild<QWidget*>("area0");
        QMouseEvent pressed(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &pressed);
    }
    // The first box of the number board that holds (or does not hold) the answer.
    void click_box(bool right) const {
        const int i = program.game.task_index;
        for (int box = 0; box < 6; ++box)
            if ((program.options.numbers[i][box + 1] == program.record.correct_answer[i]) ==
                right) {
                click_main_area(QPoint(120 * box + 60, 25));
                return;
            }
    }
};

// A step of the child: done once `ready` holds.
struct Step {
    std::function<bool(const Screen&)> ready;
    std::function<void(const Screen&)> act;
};

bool at_once(const Screen&) { return true; }
bool board_waits(const Screen& screen) { return screen.board_waits(); }
bool game_over(const Screen& screen) { return screen.terminal().contains("neu starten"); }
// The end sequence's video shows its frames.
bool video_plays(const Screen& screen) {
    return screen.program.player.state == SequenceState::playing;
}
void start(const Screen& screen) { screen.press("btStart"); }
void end(const Screen& screen) { screen.press("btEnde"); }
void right_answer(const Screen& screen) { screen.click_box(true); }

// Levels 1 to 6 end with one of ten videos: each of them, two seconds long, so that the close
// comes while the one chosen plays.
void write_every_video(const TempFolder& folder) {
    const std::vector<QColor> frames(50, QColor(10, 200, 10));
    for (int video = 1; video <= 10; ++video)
        write_sequence(folder, "video_" + std::to_string(video), frames);
}

struct Case {
    const char* state;
    int level, difficulty, tasks; // set on the control bar first
    std::vector<Step> steps;
    int close_after_ms; // after the last step
};

std::vector<Case> closing_cases() {
    const std::vector<Step> game_then_ende = {
        {at_once, start}, {board_waits, right_answer}, {game_over, end}};
    std::vector<Step> with_video = game_then_ende;
    with_video.push_back({video_plays, {}});
    return {
        {"the main screen", 3, 1, 12, {}, 100},
        {"the start picture", 3, 1, 12, {{at_once, start}}, 300},
        {"a task waiting for its answer", 3, 1, 12, {{at_once, start}, {board_waits, {}}}, 500},
        {"the pause after a wrong answer",
         3,
         1,
         12,
         {{at_once, start}, {board_waits, [](const Screen& r) { r.click_box(false); }}},
         1000},
        {"the faded picture after a right answer",
         3,
         1,
         12,
         {{at_once, start}, {board_waits, right_answer}},
         50},
        {"the second pick of a two-number task",
         7,
         2,
         12,
         {{at_once, start},
          {board_waits,
           [](const Screen& r) {
               r.click_main_area({60, 25});
           }}},
         1000},
        {"the level done", 3, 1, 1, {{at_once, start}, {board_waits, right_answer}}, 700},
        {"the shrinking picture at ENDE", 3, 1, 1, game_then_ende, 400},
        {"the wait before the video", 3, 1, 1, game_then_ende, 2500},
        {"the video", 3, 1, 1, with_video, 200},
        {"the parameter dialogue",
         3,
         1,
         12,
         {{at_once, [](const Screen& r) { r.press("btparam"); }}},
         3000},
        {"the task selection editor",
         3,
         1,
         12,
         {{at_once, [](const Screen& r) { r.press("btEdit"); }}},
         1000},
        {"the ghost hunt", 3, 1, 12, {{at_once, end}}, 2500},
    };
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.state; }

// How the window goes: closed by its frame's button (a close event), or destroyed by another
// program (xdotool windowclose).
enum class Closing { close_event, destroyed_from_outside };

struct QtClosingTheWindow : ::testing::TestWithParam<std::tuple<Case, Closing>> {};

TEST_P(QtClosingTheWindow, EndsTheProgramAtOnce) {
    // Not a structured binding: the lambda below uses both, and clang before 16 cannot capture
    // one.
    const Case& c = std::get<0>(GetParam());
    const Closing closing = std::get<1>(GetParam());
    TempFolder folder;
    write_data_folder(folder);
    write_every_video(folder);
    const auto before = folder_state(folder.path());
    QtToolkit toolkit(folder.path());
    auto program = std::make_unique<Program>(toolkit);
    set_up_main_screen(*program);
    QWidget& window = *toolkit.window_widget();
    window.findChild<QSpinBox*>("udStufe")->setValue(c.level);
    window.findChild<QSpinBox*>("udSchwierigkeit")->setValue(c.difficulty);
    window.findChild<QSpinBox*>("udAnzahlAufgaben")->setValue(c.tasks);
    const Screen screen{window, *program, toolkit};

    // The steps follow the screen, checked every 20 ms; the close comes after the last.
    std::size_t next = 0;
    QElapsedTimer since_last_step;
    QElapsedTimer since_close;
    since_last_step.start();
    QTimer child;
    QObject::connect(&child, &QTimer::timeout, [&] {
        if (next < c.steps.size()) {
            if (!c.steps[next].ready(screen))
                return;
            if (c.steps[next].act)
                c.steps[next].act(screen);
            ++next;
            since_last_step.restart();
        } else if (since_last_step.elapsed() >= c.close_after_ms) {
            child.stop();
            since_close.start();
            if (closing == Closing::close_event)
                window.close();
            else
                destroy_from_outside(*toolkit.top_level_widget());
        }
    });
    child.start(20);
    // A run that hangs fails, not blocks; the timer goes with the window when the test ends first.
    QTimer::singleShot(60'000, &window, [&] { window.close(); });
    run_control_bar_loop(*program);

    EXPECT_EQ(next, c.steps.size());
    ASSERT_TRUE(since_close.isValid());
    // Not after the wait that was running: every wait ends with the close.
    EXPECT_LT(since_close.elapsed(), 1000);
    EXPECT_FALSE(toolkit.window_open());
    program.reset(); // the program goes before its toolkit, as in the game
    EXPECT_EQ(folder_state(folder.path()), before);
}

std::string state_name(const ::testing::TestParamInfo<std::tuple<Case, Closing>>& info) {
    std::string name =
        std::get<1>(info.param) == Closing::close_event ? "Closed_" : "DestroyedFromOutside_";
    for (const char c : std::string(std::get<0>(info.param).state))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachState, QtClosingTheWindow,
                         ::testing::Combine(::testing::ValuesIn(closing_cases()),
                                            ::testing::Values(Closing::close_event,
                                                              Closing::destroyed_from_outside)),
                         state_name);

} // namespace
} // namespace kubolux
