// The contract every toolkit backend keeps: one typed suite runs over the Qt window and the
// scripted twin, so that the twin the game tests rely on cannot drift from the real window; in
// the browser build (tests/web/) it runs over the web backend and the twin, in a real page.
#include "test_support.h"
#include "toolkit/wav_bytes.h"

#ifdef __EMSCRIPTEN__
#include "toolkit/web_toolkit.h"

#include <emscripten.h>
#else
#include "toolkit/qt_toolkit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#endif

#include <gtest/gtest.h>

namespace kubolux {
namespace {

// Opens the same window on each backend, hands user input with its times to that backend's driver,
// and checks the answers through the shared Toolkit interface alone. The scripted driver turns the
// times into delays on a virtual clock. The Qt driver sends widget events from single-shot timers,
// so there the milliseconds are real and the input arrives only while the toolkit serves events.
// Checks on elapsed time are therefore bounds, not exact values. A test must open the window
// before it gives any input.
constexpr const char* layout = "Vertrag;,x=0%,y=0%,xs=400,ys=300,bgcolor=e0e0e0";
// The tests and drivers find these widgets by name, "term" even as a fixed string in the Qt
// driver, so a renaming has to be made there too.
constexpr const char* markup = " <button=btLos,LOS,xs=70> <button=btMarke,MARKE,xs=70>"
                               " Name: <combobox=cbName,xs=100>\n\n\n"
                               "<x=10><terminal=term,xs=300,lines=2,font=12x24>";
// The area spans window x 10 to 209 and y 150 to 249. The click point (60, 170) and the later move
// to (90, 190) must both stay inside it.
constexpr const char* area_settings_text = "x=10,y=150,xs=200,ys=100,backgroundcolor=white";
// A click on the area at window coordinates, and one on the terminal.
constexpr Point area_point{60, 170};
// This point has to hit the terminal, whose place follows from the line breaks in the markup; a
// change to the layout may need a new point.
constexpr Point terminal_point{100, 70};

// Each backend behind one small driver: its toolkit, and user input at a time in milliseconds
// from the start of the test (ascending, so the twin can script it). Input at 0 is made at
// once, while the program is busy.
class ScriptedBackend {
  public:
    Toolkit& toolkit() { return toolkit_; }
    std::uint64_t now_ms() const { return toolkit_.now_ms(); }

    void press(std::string name, int at_ms) { toolkit_.press(std::move(name), after(at_ms)); }
    void click(Point at, int at_ms) { toolkit_.click(at.x, at.y, after(at_ms)); }
    void move(Point to, int at_ms) { toolkit_.move_mouse(to.x, to.y, after(at_ms)); }
    void key(int code, int at_ms) { toolkit_.key(code, after(at_ms)); }
    void type_line(std::string line, int at_ms) {
        toolkit_.type_line(std::move(line), after(at_ms));
    }
    void close(int at_ms) { toolkit_.close_window(after(at_ms)); }
    void type_into(std::string combo_box, std::string text, int at_ms) {
        toolkit_.type_into(std::move(combo_box), std::move(text), after(at_ms));
    }
    void pick(std::string combo_box, int item, int at_ms) {
        const std::string text = toolkit_.combo_items(combo_box).at(static_cast<std::size_t>(item));
        toolkit_.type_into(std::move(combo_box), text, after(at_ms));
    }
    void write(const std::string& relative, const std::string& content) {
        folder_.write(relative, content);
    }

  private:
    // Turns a time from the start of the test into the delay since the previous step, in seconds.
    // Times 10, 40 and 80 become 0.01, 0.03 and 0.04. Time 0 adds no delay and leaves the last
    // time alone. A time earlier than the one before would give a negative delay, hence the
    // ascending order.
    double after(int at_ms) {
        if (at_ms == 0)
            return 0;
        const int delay = at_ms - last_ms_;
        last_ms_ = at_ms;
        return delay / 1000.0;
    }

    testing::TempFolder folder_;
    ScriptedToolkit toolkit_{folder_.path()};
    int last_ms_ = 0;
};

#ifndef __EMSCRIPTEN__
class QtBackend {
  public:
    // A contract that is broken ends the test with a closed window instead of a hang.
    QtBackend() {
        // The check for a null widget is needed because a test may never open a window.
        QTimer::singleShot(5000, &guard_, [this] {
            if (toolkit_.window_widget() != nullptr)
                window().close();
        });
    }

    Toolkit& toolkit() { return toolkit_; }
    std::uint64_t now_ms() const { return toolkit_.milliseconds(); }

    void press(std::string name, int at_ms) {
        at(at_ms, [this, name] {
            if (auto* button = window().findChild<QPushButton*>(QString::fromStdString(name)))
                button->click();
        });
    }
    void click(Point point, int at_ms) {
        at(at_ms, [this, point] {
            QWidget* target = window().childAt(point.x, point.y);
            if (target == nullptr)
                target = &window();
            const QPointF local(target->mapFrom(&window(), QPoint(point.x, point.y)));
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(target, &event);
            }
        });
    }
    // The pointer moved, no button held, as the window system reports it to the widget under it.
    void move(Point point, int at_ms) {
        at(at_ms, [this, point] {
            QWidget* target = window().childAt(point.x, point.y);
            if (target == nullptr)
                target = &window();
            const QPointF local(target->mapFrom(&window(), QPoint(point.x, point.y)));
            QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        });
    }
    void key(int code, int at_ms) {
        at(at_ms, [this, code] { send_key(window(), code); });
    }
    void type_line(std::string line, int at_ms) {
        at(at_ms, [this, line] {
            auto* terminal = window().findChild<QPlainTextEdit*>("term");
            for (const char c : line)
                send_key(*terminal, c);
            send_key(*terminal, '\r');
        });
    }
    void close(int at_ms) {
        at(at_ms, [this] { window().close(); });
    }
    // Types over the field's text, as a user who selects it and types, into whatever has the
    // keyboard once the field was clicked.
    void type_into(std::string combo_box, std::string text, int at_ms) {
        at(at_ms, [this, combo_box, text] {
            auto* field = window().findChild<QComboBox*>(QString::fromStdString(combo_box));
            field->setFocus();
            field->lineEdit()->selectAll();
            QWidget* focused = QApplication::focusWidget();
            for (const char c : text)
                send_key(focused != nullptr ? *focused : *field, c);
        });
    }
    void write(const std::string& relative, const std::string& content) {
        folder_.write(relative, content);
    }
    void pick(std::string combo_box, int item, int at_ms) {
        at(at_ms, [this, combo_box, item] {
            window()
                .findChild<QComboBox*>(QString::fromStdString(combo_box))
                ->setCurrentIndex(item);
        });
    }

  private:
    QWidget& window() { return *toolkit_.window_widget(); }
    static void send_key(QWidget& receiver, int code) {
        // Digits and capitals have the same values as their Qt keys. Small letters do not: 'a' is
        // 97 but Qt::Key_A is 65, so for them the event's text is what tells the character.
        const Qt::Key key = code == escape_key ? Qt::Key_Escape
                            : code == f1_key   ? Qt::Key_F1
                            : code == '\r'     ? Qt::Key_Return
                                               : static_cast<Qt::Key>(code);
        // Escape and F1 stand for no character and carry an empty text.
        const QString text =
            code == escape_key || code == f1_key ? QString() : QString(QChar(code));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&receiver, &press);
    }
    // An action at 0 runs before this returns, so its events reach the toolkit while the test is
    // not waiting. A later one needs a running event loop and thus happens inside one of the
    // toolkit's waits.
    void at(int at_ms, std::function<void()> action) {
        if (at_ms == 0)
            action();
        else
            QTimer::singleShot(at_ms, &guard_, std::move(action));
    }

    testing::TempFolder folder_;
    QtToolkit toolkit_{folder_.path()};
    // The context object of the timers: once it is gone, their pending actions no longer run.
    // Declared last, it is destroyed first, so no action can reach a toolkit that is already
    // destroyed.
    QObject guard_;
};

using Backends = ::testing::Types<ScriptedBackend, QtBackend>;
#else
// clang-format off
// The page's own handlers get the input, as from a user: a press is a click on the button, a
// click or a move a pointer event on what lies at the point, a key a key press where the
// keyboard is. Each comes `at_ms` after the call (0: at once); the pending ones go with the
// backend. Keys are named as the browser names them.
EM_JS(void, page_drive, (int serial, const char* kind, const char* name, const char* text,
                         int x, int y, int at_ms), {
    const hook = window.kubolux;
    const what = UTF8ToString(kind), target = UTF8ToString(name), typed = UTF8ToString(text);
    const pointer = (type) => {
        const at = hook.windowToPage(x, y);
        const under = document.elementFromPoint(at.x, at.y) || document.body;
        under.dispatchEvent(new PointerEvent(type, {bubbles: true, cancelable: true,
                                                    clientX: at.x, clientY: at.y}));
    };
    const key = (keyName, where) => (where || document.activeElement || document.body)
        .dispatchEvent(new KeyboardEvent('keydown', {key: keyName, bubbles: true,
                                                     cancelable: true}));
    const act = () => {
        switch (what) {
          case 'press': hook.element(target).click(); break;
          case 'click': pointer('pointerdown'); break;
          case 'move': pointer('pointermove'); break;
          case 'key': key(typed); break;
          case 'line': for (const c of typed) key(c); key('Enter'); break;
          case 'close': hook.close(); break;
          case 'type': {
              const field = hook.element(target);
              field.focus();
              field.select();
              for (const c of typed) key(c, field);
              field.value = typed;
              field.dispatchEvent(new Event('input', {bubbles: true}));
              break;
          }
          case 'pick': {
              // The item x of the field's list, as the browser's list of suggestions offers it.
              const field = hook.element(target);
              field.value = field.list.options[x].value;
              field.dispatchEvent(new Event('input', {bubbles: true}));
              field.dispatchEvent(new Event('change', {bubbles: true}));
              break;
          }
        }
    };
    const pending = (window.kuboluxContractTimers = window.kuboluxContractTimers || new Map());
    if (!pending.has(serial)) pending.set(serial, []);
    if (at_ms === 0) act();
    else pending.get(serial).push(setTimeout(act, at_ms));
});
EM_JS(void, page_forget_driving, (int serial), {
    const pending = window.kuboluxContractTimers;
    if (!pending || !pending.has(serial)) return;
    for (const timer of pending.get(serial)) clearTimeout(timer);
    pending.delete(serial);
});
// clang-format on

class WebBackend {
  public:
    // A contract that is broken ends the test with a closed window instead of a hang.
    WebBackend() { drive("close", "", "", {}, 5000); }
    ~WebBackend() { page_forget_driving(serial_); }

    Toolkit& toolkit() { return toolkit_; }
    std::uint64_t now_ms() const { return toolkit_.milliseconds(); }

    void press(std::string name, int at_ms) { drive("press", name, "", {}, at_ms); }
    void click(Point at, int at_ms) { drive("click", "", "", at, at_ms); }
    void move(Point to, int at_ms) { drive("move", "", "", to, at_ms); }
    void key(int code, int at_ms) { drive("key", "", key_name(code), {}, at_ms); }
    void type_line(std::string line, int at_ms) { drive("line", "", line, {}, at_ms); }
    void close(int at_ms) { drive("close", "", "", {}, at_ms); }
    void type_into(std::string combo_box, std::string text, int at_ms) {
        drive("type", combo_box, text, {}, at_ms);
    }
    void pick(std::string combo_box, int item, int at_ms) {
        drive("pick", combo_box, "", {item, 0}, at_ms);
    }
    void write(const std::string& relative, const std::string& content) {
        folder_.write(relative, content);
    }

  private:
    static std::string key_name(int code) {
        if (code == escape_key)
            return "Escape";
        if (code == f1_key)
            return "F1";
        if (code == enter_key)
            return "Enter";
        return std::string(1, static_cast<char>(code));
    }
    void drive(const char* kind, const std::string& name, const std::string& text, Point at,
               int at_ms) {
        page_drive(serial_, kind, name.c_str(), text.c_str(), at.x, at.y, at_ms);
    }

    static inline int next_serial_ = 1;
    int serial_ = next_serial_++;
    testing::TempFolder folder_;
    WebToolkit toolkit_{folder_.path()};
};

using Backends = ::testing::Types<ScriptedBackend, WebBackend>;
#endif

// The backend is a member of the fixture, so each test starts with a new toolkit and a new clock.
// Tests write "this->" because the base class depends on the template parameter.
template <class Backend> class ToolkitContract : public ::testing::Test {
  protected:
    Toolkit& toolkit() { return backend.toolkit(); }
    void open() {
        toolkit().open_window(layout);
        toolkit().add_controls(markup);
        toolkit().place_area(area_settings_text);
    }
    Backend backend;
};

TYPED_TEST_SUITE(ToolkitContract, Backends);

TYPED_TEST(ToolkitContract, InputWhileTheProgramIsBusyComesFromTheNextEventWait) {
    this->open();
    // Both inputs are made before anything waits; they have to be kept and handed out in this
    // order.
    this->backend.press("btLos", 0);
    this->backend.click(area_point, 0);
    EXPECT_TRUE(this->toolkit().next_event().is_button("btLos"));
    EXPECT_TRUE(this->toolkit().next_event().is_click());
    EXPECT_EQ(this->toolkit().mouse_position().x, area_point.x);
    EXPECT_EQ(this->toolkit().mouse_position().y, area_point.y);
}

TYPED_TEST(ToolkitContract, AClickOnTheTerminalNamesItAndAClickOnAnAreaNothing) {
    this->open();
    this->backend.click(terminal_point, 0);
    this->backend.click(area_point, 0);
    const Event on_terminal = this->toolkit().next_event();
    EXPECT_TRUE(on_terminal.is_click_on("term"));
    // The second click has already been made on the Qt side, yet the position is still that of the
    // first. It goes with the event last taken, not with the newest input.
    EXPECT_EQ(this->toolkit().mouse_position().x, terminal_point.x);
    EXPECT_EQ(this->toolkit().mouse_position().y, terminal_point.y);
    const Event on_area = this->toolkit().next_event();
    EXPECT_TRUE(on_area.is_click());
    EXPECT_EQ(on_area.widget, "");
    EXPECT_EQ(this->toolkit().mouse_position().y, area_point.y);
}

// What the task selection editor reads while the pointer rests on its boxes: a move ends only the
// wait that asks for moves, and the mouse position follows the pointer either way.
TYPED_TEST(ToolkitContract, AMoveEndsOnlyTheWaitForMovesAndThePositionFollowsIt) {
    this->open();
    this->backend.move(area_point, 10);
    EXPECT_EQ(this->toolkit().next_event_or_mouse_move().kind, Event::Kind::MouseMove);
    EXPECT_EQ(this->toolkit().mouse_position().x, area_point.x);
    EXPECT_EQ(this->toolkit().mouse_position().y, area_point.y);
    const Point further{area_point.x + 30, area_point.y + 20};
    // The wait for the button passes over this move, but the position must have followed it by the
    // time the button comes.
    this->backend.move(further, 40);
    this->backend.press("btLos", 80);
    EXPECT_TRUE(this->toolkit().next_event().is_button("btLos"));
    EXPECT_EQ(this->toolkit().mouse_position().x, further.x);
    EXPECT_EQ(this->toolkit().mouse_position().y, further.y);
}

TYPED_TEST(ToolkitContract, FunctionKeyOneComesAsItsKey) {
    this->open();
    this->backend.key(f1_key, 0);
    EXPECT_TRUE(this->toolkit().next_event().is_key(f1_key));
}

TYPED_TEST(ToolkitContract, InputDuringASleepingWaitIsDropped) {
    this->open();
    // All three inputs fall inside the 200 ms wait, while the second button at 400 ms lies well
    // after it. Had one of them been kept, it would come out first.
    this->backend.press("btLos", 20);
    this->backend.click(area_point, 20);
    this->backend.key(escape_key, 20);
    this->backend.press("btMarke", 400);
    this->toolkit().wait(0.2);
    const Event next = this->toolkit().next_event();
    EXPECT_TRUE(next.is_button("btMarke")) << static_cast<int>(next.kind) << " " << next.button;
}

TYPED_TEST(ToolkitContract, TimerTicksDuringAWaitAreKept) {
    this->open();
    // A period of 5 ms puts several ticks into the 50 ms wait.
    const int timer = this->toolkit().start_timer(5);
    this->toolkit().wait(0.05);
    EXPECT_TRUE(this->toolkit().next_event().is_timer(timer));
    this->toolkit().stop_timer(timer);
}

TYPED_TEST(ToolkitContract, ClosingDuringAWaitEndsItAndIsKept) {
    this->open();
    this->backend.close(20);
    const std::uint64_t before = this->backend.now_ms();
    this->toolkit().wait(30);
    // The close at 20 ms has to end a wait of 30 s. The limit of 10 s leaves room for a slow
    // machine and is still far below the full wait.
    EXPECT_LT(this->backend.now_ms() - before, 10'000u);
    EXPECT_FALSE(this->toolkit().window_open());
    EXPECT_EQ(this->toolkit().next_event().kind, Event::Kind::Closed);
    const std::uint64_t after_close = this->backend.now_ms();
    this->toolkit().wait(30); // a wait after the close returns at once
    EXPECT_LT(this->backend.now_ms() - after_close, 10'000u);
}

TYPED_TEST(ToolkitContract, AWaitBeforeTheWindowOpensSleeps) {
    // The window is deliberately not opened. Only a lower bound is checked, since a real sleep may
    // last longer than asked.
    const std::uint64_t before = this->backend.now_ms();
    this->toolkit().wait(0.05);
    EXPECT_GE(this->backend.now_ms() - before, 50u);
}

TYPED_TEST(ToolkitContract, ReadLineTakesTheLineAndDropsWhatElseComes) {
    this->open();
    // The click and the button come before the line is finished and are thrown away by the
    // reading. The button at 60 ms comes after the line's end at 30 ms, so the next event wait
    // gets it.
    this->backend.click(area_point, 10);
    this->backend.press("btLos", 10);
    this->backend.type_line("45", 30);
    this->backend.press("btMarke", 60);
    EXPECT_EQ(this->toolkit().read_line("term"), TypedLine::entered("45"));
    EXPECT_TRUE(this->toolkit().next_event().is_button("btMarke"));
}

// Escape gives the line up, whatever was typed of it; the key is no event of its own, and the
// next line is read afresh.
TYPED_TEST(ToolkitContract, EscapeEndsTheReadingWithoutALine) {
    this->open();
    // Leaves a half-typed line behind. If the escape did not discard it, the last reading would
    // give "47" instead of "7".
    this->backend.key('4', 10);
    this->backend.key(escape_key, 30);
    this->backend.press("btMarke", 60);
    this->backend.type_line("7", 90);
    EXPECT_EQ(this->toolkit().read_line("term"), TypedLine::escaped());
    EXPECT_TRUE(this->toolkit().next_event().is_button("btMarke"));
    EXPECT_EQ(this->toolkit().read_line("term"), TypedLine::entered("7"));
    EXPECT_TRUE(this->toolkit().window_open());
}

TYPED_TEST(ToolkitContract, ReadLineEndsAtACloseAndGivesNothingForAWidgetThatIsNoTerminal) {
    this->open();
    // A closed result alone does not prove that the window is gone: a button's name or an unknown
    // one gives it too, at once. Callers that need to know have to ask whether the window is open.
    EXPECT_EQ(this->toolkit().read_line("btLos"), TypedLine::closed());
    EXPECT_EQ(this->toolkit().read_line("nowhere"), TypedLine::closed());
    EXPECT_TRUE(this->toolkit().window_open());
    this->backend.close(20);
    EXPECT_EQ(this->toolkit().read_line("term"), TypedLine::closed());
    EXPECT_FALSE(this->toolkit().window_open());
}

TYPED_TEST(ToolkitContract, DroppingPendingInputForgetsWhatCameMeanwhile) {
    this->open();
    this->backend.press("btLos", 0);
    this->backend.click(area_point, 0);
    this->backend.key('a', 0);
    this->backend.press("btMarke", 50);
    // Only what has already come is forgotten. The button planned for 50 ms is still ahead and
    // must arrive.
    this->toolkit().drop_pending_input();
    EXPECT_TRUE(this->toolkit().next_event().is_button("btMarke"));
}

TYPED_TEST(ToolkitContract, DroppingPendingInputKeepsTheClose) {
    this->open();
    this->backend.press("btLos", 0);
    this->backend.close(0);
    // Unlike the button press before it, a close survives the dropping, so a program that clears
    // its input still learns that it has to end.
    this->toolkit().drop_pending_input();
    EXPECT_EQ(this->toolkit().next_event().kind, Event::Kind::Closed);
}

TYPED_TEST(ToolkitContract, AComboBoxTakesWhatIsTypedOrPickedAndKeepsItsKeys) {
    this->open();
    Toolkit& toolkit = this->toolkit();
    toolkit.set_combo_items("cbName", {"Anna", "Ben"});
    toolkit.set_combo_text("cbName", "Anna");
    EXPECT_EQ(toolkit.combo_text("cbName"), "Anna");
    // The text need not be one of the items: "Cem" is not in the list and is taken as typed.
    this->backend.type_into("cbName", "Cem", 10);
    this->backend.press("btLos", 30);
    // The keys typed into the field make no events.
    EXPECT_TRUE(toolkit.next_event().is_button("btLos"));
    EXPECT_EQ(toolkit.combo_text("cbName"), "Cem");
    // Items count from 0, so this picks "Ben". It comes after the items are set because the
    // scripted driver reads the list right here.
    this->backend.pick("cbName", 1, 60);
    this->backend.press("btMarke", 80);
    EXPECT_TRUE(toolkit.next_event().is_button("btMarke"));
    EXPECT_EQ(toolkit.combo_text("cbName"), "Ben");
    // New items keep the text.
    toolkit.set_combo_items("cbName", {"Dora"});
    // "Ben" stays although the new list holds only "Dora".
    EXPECT_EQ(toolkit.combo_text("cbName"), "Ben");
    // A widget that is no combo box gives an empty text, not an error.
    EXPECT_EQ(toolkit.combo_text("btLos"), "");
}

// Speech as the game hears it: `ms` milliseconds of espeak-ng's 16-bit mono at 22050 Hz.
SoundClip speech_of_ms(int ms) {
    return SoundClip{22050, 1,
                     std::vector<std::int16_t>(static_cast<std::size_t>(ms) * 2205 / 100, 1000)};
}

TYPED_TEST(ToolkitContract, SpeechIsHeardUntilItHasPlayedOutOrIsStopped) {
    this->open();
    Toolkit& toolkit = this->toolkit();
    EXPECT_FALSE(toolkit.speaking());
    toolkit.play_speech(speech_of_ms(300));
    EXPECT_TRUE(toolkit.speaking());
    toolkit.wait(0.5);
    EXPECT_FALSE(toolkit.speaking());
    toolkit.play_speech(speech_of_ms(2000));
    toolkit.wait(0.1);
    EXPECT_TRUE(toolkit.speaking());
    toolkit.stop_speech();
    EXPECT_FALSE(toolkit.speaking());
    toolkit.play_speech(speech_of_ms(2000));
    this->backend.close(0);
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
    EXPECT_FALSE(toolkit.speaking());
}

// The longest a feedback sound holds speech up: its wait, then the fade.
constexpr double speech_heard_at_the_latest_s =
    (speech_waits_for_feedback_ms + fade_under_speech_ms) / 1000.0;

// A short feedback sound is heard to its end before the speech.
TYPED_TEST(ToolkitContract, SpeechWaitsForTheFeedbackSoundToEnd) {
    this->open();
    Toolkit& toolkit = this->toolkit();
    this->backend.write("sound/jingle.wav", testing::wav_bytes({1, 1, 22050, 16, 22050 * 8 / 10}));
    toolkit.play_sound("sound/jingle.wav");
    toolkit.play_speech(speech_of_ms(300));
    // The speech is heard from 0.8 s on (or as late as a sound server lets the jingle end).
    toolkit.wait(0.95);
    EXPECT_TRUE(toolkit.speaking());
    toolkit.wait(speech_heard_at_the_latest_s + 0.5 - 0.95);
    EXPECT_FALSE(toolkit.speaking());
}

// A feedback sound that would play on for long fades out, and the speech begins after it.
TYPED_TEST(ToolkitContract, SpeechFadesOutALongFeedbackSoundFirst) {
    this->open();
    Toolkit& toolkit = this->toolkit();
    this->backend.write("sound/long.wav", testing::wav_bytes({1, 1, 22050, 16, 22050 * 5}));
    toolkit.play_sound("sound/long.wav");
    toolkit.play_speech(speech_of_ms(300));
    toolkit.wait(speech_heard_at_the_latest_s + 0.15);
    EXPECT_TRUE(toolkit.speaking());
    toolkit.wait(0.35);
    EXPECT_FALSE(toolkit.speaking());
}

} // namespace
} // namespace kubolux
