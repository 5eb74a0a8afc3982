// Tests of the Qt backend on the offscreen platform: widgets from the layout, user input as
// events, the terminal, canvases on screen, waits and timers.
#include "toolkit/qt_toolkit.h"

#include "test_support.h"
#include "toolkit/destroy_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <ctime>

namespace kubolux {
namespace {

constexpr const char* main_window_layout =
    "KUBOLUX screen 1920x1080;,x=50%,y=50%,xs=1305,ys=915,bgcolor=e0e0e0";
constexpr const char* small_markup =
    " Menge: <updowncontrol=udMenge,min=1,max=9,start=3,xs=40>  <button=btLos,LOS,xs=70>"
    " Name: <combobox=cbName,xs=120>\n\n\n"
    "<x=10><terminal=term,xs=600,lines=4,scrollback=50,font=12x24>";
constexpr const char* area_settings_text = "x=10,y=180,xs=320,ys=240,backgroundcolor=white";

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Input as the window system delivers it, sent straight to the widget.
void send_mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                Qt::MouseButtons held) {
    const QPointF local(at);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, QPoint at = {5, 5}, Qt::MouseButton button = Qt::LeftButton) {
    send_mouse(widget, QEvent::MouseButtonPress, at, button, button);
    send_mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void move_mouse(QWidget* widget, QPoint at) {
    send_mouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void type_key(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

class QtToolkitTest : public ::testing::Test {
  protected:
    QtToolkitTest() {
        toolkit.open_window(main_window_layout);
        toolkit.add_controls(small_markup);
        area = toolkit.place_area(area_settings_text);
    }

    QWidget& window() { return *toolkit.window_widget(); }
    template <class Widget> Widget* find(const QString& name) {
        return window().findChild<Widget*>(name);
    }
    QPlainTextEdit& terminal() { return *find<QPlainTextEdit>("term"); }

    testing::TempFolder folder;
    QtToolkit toolkit{folder.path()};
    int area = -1;
};

TEST_F(QtToolkitTest, WindowAndWidgetsFollowTheLayout) {
    ASSERT_NE(toolkit.window_widget(), nullptr);
    EXPECT_EQ(window().windowTitle(), q("KUBOLUX screen 1920x1080"));
    toolkit.set_window_title("KUBOLUX – Anna");
    EXPECT_EQ(window().windowTitle(), q("KUBOLUX – Anna"));
    EXPECT_EQ(window().minimumSize(), QSize(1305, 915));
    EXPECT_EQ(window().maximumSize(), QSize(1305, 915));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(toolkit.window_open());

    int labels_seen = 0;
    for (const Control& control : toolkit.controls()) {
        const QString name = QString::fromStdString(control.name);
        const QRect place(control.x, control.y, control.width, control.height);
        switch (control.kind) {
        case ControlKind::Button: {
            const QPushButton* button = find<QPushButton>(name);
            ASSERT_NE(button, nullptr) << control.name;
            EXPECT_EQ(button->geometry(), place);
            EXPECT_EQ(button->text(), q("LOS"));
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
            break;
        }
        case ControlKind::UpDown: {
            const QSpinBox* spin_box = find<QSpinBox>(name);
            ASSERT_NE(spin_box, nullptr) << control.name;
            EXPECT_EQ(spin_box->geometry(), place);
            EXPECT_EQ(spin_box->minimum(), 1);
            EXPECT_EQ(spin_box->maximum(), 9);
            EXPECT_EQ(spin_box->value(), 3);
            break;
        }
        case ControlKind::ComboBox: {
            const QComboBox* combo_box = find<QComboBox>(name);
            ASSERT_NE(combo_box, nullptr) << control.name;
            EXPECT_EQ(combo_box->geometry(), place);
            EXPECT_TRUE(combo_box->isEditable());
            EXPECT_EQ(combo_box->currentText(), q(""));
            break;
        }
        case ControlKind::Terminal: {
            const QPlainTextEdit* edit = find<QPlainTextEdit>(name);
            ASSERT_NE(edit, nullptr) << control.name;
            EXPECT_EQ(edit->pos(), place.topLeft());
            EXPECT_EQ(edit->width(), 600);
            EXPECT_TRUE(edit->isReadOnly());
            EXPECT_EQ(edit->maximumBlockCount(), 50);
            break;
        }
        case ControlKind::Text: {
            // Static text keeps its spaces and fits the width the markup gives it.
            const QString text = QString::fromStdString(control.label);
            for (const QLabel* label : window().findChildren<QLabel*>()) {
                if (label->text() != text)
                    continue;
                ++labels_seen;
                EXPECT_EQ(label->pos(), place.topLeft());
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(text),
                          static_text_width(control.label))
                    << control.label;
            }
            break;
        }
        }
    }
    EXPECT_GE(labels_seen, 2); // " Menge: " and the two spaces before the button

    const QWidget* area_widget = find<QWidget>("area0");
    ASSERT_NE(area_widget, nullptr);
    EXPECT_EQ(area_widget->geometry(), QRect(10, 180, 320, 240));
    // Games poll the pointer without clicks, so moves must be reported without a button held.
    EXPECT_TRUE(area_widget->hasMouseTracking());
    EXPECT_TRUE(window().hasMouseTracking());
}

TEST_F(QtToolkitTest, ControlsOfExtremeMarkupGetBoundedWidgets) {
    toolkit.add_controls("<updowncontrol=u,xs=-2147483648><button=b,xs=-1>"
                         "<terminal=t,xs=2147483647,lines=99999999>");
    QPushButton* button = find<QPushButton>("b");
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->width(), 0);
    QPlainTextEdit* terminal = find<QPlainTextEdit>("t");
    ASSERT_NE(terminal, nullptr);
    EXPECT_LE(terminal->height(), 1000 * 24 + 100); // its lines and a frame
}

TEST_F(QtToolkitTest, UpDownValuesByName) {
    EXPECT_EQ(toolkit.updown_value("udMenge"), 3);
    toolkit.set_updown_value("udMenge", 7);
    EXPECT_EQ(toolkit.updown_value("udMenge"), 7);
    EXPECT_EQ(find<QSpinBox>("udMenge")->value(), 7);
    toolkit.set_updown_value("udMenge", 99); // kept in range
    EXPECT_EQ(toolkit.updown_value("udMenge"), 9);
    toolkit.set_updown_value("udNone", 5);
    EXPECT_EQ(toolkit.updown_value("udNone"), 0);
}

TEST(QtToolkitPlacement, WindowSitsAtItsShareOfTheFreeScreenSpace) {
    struct Case {
        int x_percent;
        int y_percent;
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& place : {Case{0, 0}, Case{50, 50}, Case{100, 100}, Case{25, 75}}) {
        testing::TempFolder folder;
        QtToolkit toolkit(folder.path());
        toolkit.open_window("Platz;,x=" + std::to_string(place.x_percent) +
                            "%,y=" + std::to_string(place.y_percent) + "%,xs=200,ys=100");
        const QPoint expected(screen.x() + (screen.width() - 200) * place.x_percent / 100,
                              screen.y() + (screen.height() - 100) * place.y_percent / 100);
        EXPECT_EQ(toolkit.window_widget()->pos(), expected)
            << place.x_percent << "% " << place.y_percent << "%";
    }
}

TEST(QtWindowScale, AWindowIsScaledDownOnlyWhereTheScreenIsTooSmall) {
    struct Case {
        const char* name;
        int free_width, free_height;
        double scale;
    };
    const Case cases[] = {
        {"large screen", 1920, 1040, 1.0},
        {"exactly the window", 1305, 915, 1.0},
        {"1366 x 768 laptop", 1366, 738, 738.0 / 915},
        {"1280 x 800 laptop", 1280, 770, 770.0 / 915},
        {"no screen", 0, 0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(window_scale(c.free_width, c.free_height, 1305, 915), c.scale) << c.name;
}

// The offscreen screen (800 × 800) is smaller than the program's window.
TEST_F(QtToolkitTest, OnASmallScreenTheWholeWindowIsShownScaledAndStillAnswers) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(free.width(), 1305);
    QWidget* top = toolkit.top_level_widget();
    ASSERT_NE(top, &window());
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(free.contains(top->frameGeometry())) << "the whole window is on the screen";
    // Uniformly scaled: both sides by the same factor, to the pixel.
    const double scale = top->height() / 915.0;
    EXPECT_LT(scale, 1);
    EXPECT_NEAR(top->width(), 1305 * scale, 1.5);
    EXPECT_EQ(window().size(), QSize(1305, 915)); // the program's coordinates stay

    // A click on the scaled area reaches the program at the window point under it.
    auto* view = qobject_cast<QGraphicsView*>(top);
    ASSERT_NE(view, nullptr);
    QWidget* viewport = view->viewport();
    const QPoint on_screen(static_cast<int>(std::lround(110 * scale)),
                           static_cast<int>(std::lround(300 * scale)));
    send_mouse(viewport, QEvent::MouseButtonPress, on_screen, Qt::LeftButton, Qt::LeftButton);
    send_mouse(viewport, QEvent::MouseButtonRelease, on_screen, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(toolkit.next_event().is_click());
    EXPECT_NEAR(toolkit.mouse_position().x, 110, 2);
    EXPECT_NEAR(toolkit.mouse_position().y, 300, 2);
    const QPoint moved(static_cast<int>(std::lround(200 * scale)),
                       static_cast<int>(std::lround(250 * scale)));
    send_mouse(viewport, QEvent::MouseMove, moved, Qt::NoButton, Qt::NoButton);
    EXPECT_NEAR(toolkit.mouse_position().x, 200, 2);
    EXPECT_NEAR(toolkit.mouse_position().y, 250, 2);

    // Keys typed into the view reach the program too.
    type_key(viewport, Qt::Key_Escape);
    EXPECT_TRUE(toolkit.next_event().is_key(escape_key));

    window().close();
    EXPECT_FALSE(top->isVisible());
}

TEST(QtWindowScale, AWindowThatFitsIsShownAsItIs) {
    testing::TempFolder folder;
    QtToolkit toolkit(folder.path());
    toolkit.open_window("Klein;,x=50%,y=50%,xs=300,ys=200");
    EXPECT_EQ(toolkit.top_level_widget(), toolkit.window_widget());
    EXPECT_TRUE(toolkit.window_widget()->isWindow());
    EXPECT_EQ(toolkit.window_widget()->size(), QSize(300, 200));
}

TEST_F(QtToolkitTest, ButtonsAndClicksBecomeEvents) {
    QWidget* area_widget = find<QWidget>("area0");
    QPushButton* button = find<QPushButton>("btLos");
    ASSERT_NE(area_widget, nullptr);
    ASSERT_NE(button, nullptr);

    click(button);
    EXPECT_TRUE(toolkit.next_event().is_button("btLos"));

    // A click on an area reports window coordinates, and only once.
    click(area_widget, {25, 30});
    click(&window(), {1290, 900});
    click(area_widget, {5, 5}, Qt::RightButton);
    click(button);
    EXPECT_TRUE(toolkit.next_event().is_click());
    EXPECT_EQ(toolkit.mouse_position().x, 35);
    EXPECT_EQ(toolkit.mouse_position().y, 210);
    EXPECT_TRUE(toolkit.next_event().is_click());
    EXPECT_EQ(toolkit.mouse_position().x, 1290);
    EXPECT_EQ(toolkit.mouse_position().y, 900);
    EXPECT_TRUE(toolkit.next_event().is_button("btLos")); // no event for the right button

    // The pointer is followed without clicks, for games that poll it.
    move_mouse(area_widget, {100, 50});
    EXPECT_EQ(toolkit.mouse_position().x, 110);
    EXPECT_EQ(toolkit.mouse_position().y, 230);
}

TEST_F(QtToolkitTest, KeyPressesBecomeKeyEvents) {
    QSpinBox* spin_box = find<QSpinBox>("udMenge");
    ASSERT_NE(spin_box, nullptr);
    QComboBox* combo_box = find<QComboBox>("cbName");
    ASSERT_NE(combo_box, nullptr);
    struct Case {
        QWidget* receiver;
        Qt::Key key;
        QString text;
        int expected; // 0: no event
    };
    const Case cases[] = {
        {&window(), Qt::Key_Escape, {}, escape_key},
        {&window(), Qt::Key_Return, q("\r"), 13},
        {&window(), Qt::Key_A, q("a"), 'a'},
        {&window(), Qt::Key_Adiaeresis, QString(QChar(0xE4)), 0xE4},
        {&window(), Qt::Key_Shift, {}, 0},
        {&window(), Qt::Key_Left, {}, left_key},
        {&window(), Qt::Key_Down, {}, down_key},
        {spin_box, Qt::Key_Up, {}, 0}, // the spin box keeps its arrows
        {find<QPushButton>("btLos"), Qt::Key_Space, q(" "), ' '},
        {spin_box, Qt::Key_Escape, {}, escape_key},
        {spin_box, Qt::Key_5, q("5"), 0}, // the spin box keeps its digits
        // The name field keeps its letters, digits and arrows, in the box and in its line.
        {combo_box, Qt::Key_A, q("a"), 0},
        {combo_box->lineEdit(), Qt::Key_5, q("5"), 0},
        {combo_box, Qt::Key_Down, {}, 0},
        {combo_box->lineEdit(), Qt::Key_Escape, {}, escape_key},
    };
    for (const Case& key : cases) {
        type_key(key.receiver, key.key, key.text);
        const int timer = toolkit.start_timer(1); // marks the end of what the key caused
        if (key.expected != 0) {
            EXPECT_TRUE(toolkit.next_event().is_key(key.expected)) << key.expected;
        }
        EXPECT_TRUE(toolkit.next_event().is_timer(timer)) << key.expected;
        toolkit.stop_timer(timer);
    }
}

// A level typed into its spin box is taken by START; the arrows then answer the board again.
TEST_F(QtToolkitTest, AButtonTakesTheKeyboardFromASpinBox) {
    QSpinBox* spin_box = find<QSpinBox>("udMenge");
    ASSERT_NE(spin_box, nullptr);
    window().activateWindow();
    spin_box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(spin_box->hasFocus());
    click(find<QPushButton>("btLos"));
    EXPECT_TRUE(toolkit.next_event().is_button("btLos"));
    EXPECT_FALSE(spin_box->hasFocus());
}

// A name typed into its field is taken by the button; the keys then go to the program again.
TEST_F(QtToolkitTest, AButtonTakesTheKeyboardFromAComboBox) {
    QComboBox* combo_box = find<QComboBox>("cbName");
    ASSERT_NE(combo_box, nullptr);
    window().activateWindow();
    combo_box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(combo_box->hasFocus());
    for (const char* letter : {"I", "d", "a"})
        type_key(QApplication::focusWidget(), Qt::Key_A, q(letter));
    click(find<QPushButton>("btLos"));
    EXPECT_TRUE(toolkit.next_event().is_button("btLos"));
    EXPECT_EQ(toolkit.combo_text("cbName"), "Ida");
    EXPECT_FALSE(combo_box->hasFocus());
    QWidget* focused = QApplication::focusWidget();
    type_key(focused != nullptr ? focused : &window(), Qt::Key_Right);
    EXPECT_TRUE(toolkit.next_event().is_key(right_key));
}

// Where a widget of the window shows on the screen's window: the window itself, or the view
// that shows it scaled.
QPoint on_screen(const QtToolkit& toolkit, const QWidget& widget, QPoint within) {
    const QPoint in_window = widget.mapTo(toolkit.window_widget(), within);
    const auto* view = qobject_cast<const QGraphicsView*>(toolkit.top_level_widget());
    if (view == nullptr)
        return in_window;
    return view->viewport()->mapTo(view, view->mapFromScene(QPointF(in_window)));
}

// Follows the focus events of a widget: whether it was last told that it has the keyboard (a
// spin box shows its text cursor while it believes so).
class FocusSpy final : public QObject {
  public:
    explicit FocusSpy(QWidget& widget) { widget.installEventFilter(this); }
    bool told_it_has_keys = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            told_it_has_keys = event->type() == QEvent::FocusIn;
        return false;
    }
};

// Clicks and keys go to the screen's window as the window system delivers them, so that Qt
// routes them as it routes a child's: focus by click, then on to the widget with the focus.
// On a screen too small for the window (the offscreen screen is 800 × 800) the keys first reach
// the scaled view, which must still hand them to the window whatever control was touched.
TEST(QtKeyboard, KeysReachTheProgramAfterAnyControlWasTouched) {
    struct Case {
        const char* name;
        const char* layout;
        const char* touched; // clicked first
        const char* then;    // clicked next: a button or the area
        bool takes_keys;     // whether the first click gives the control the keys
    };
    constexpr const char* fits = "Klein;,x=50%,y=50%,xs=700,ys=500";
    // A click on the terminal (which repeats the question read aloud) leaves the keys with the
    // board; only while a line is read does the terminal have them.
    const Case cases[] = {
        {"spin box, then a button", fits, "udMenge", "btLos", true},
        {"spin box, then a button, scaled", main_window_layout, "udMenge", "btLos", true},
        {"terminal, then a button, scaled", main_window_layout, "term", "btLos", false},
        {"spin box, then the area", fits, "udMenge", "area0", true},
        {"spin box, then the area, scaled", main_window_layout, "udMenge", "area0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        QtToolkit toolkit(folder.path());
        toolkit.open_window(c.layout);
        toolkit.add_controls(small_markup);
        toolkit.place_area(area_settings_text);
        QWidget* top = toolkit.top_level_widget();
        EXPECT_EQ(top != toolkit.window_widget(), c.layout == main_window_layout);
        top->activateWindow();
        QApplication::processEvents();
        QWindow* screen_window = top->windowHandle();
        const auto click_on = [&](const char* name) {
            const auto* widget = toolkit.window_widget()->findChild<QWidget*>(name);
            ASSERT_NE(widget, nullptr);
            // The left part of a spin box is its text, where a click puts the text cursor.
            const QPoint within(widget->width() / 4, widget->height() / 2);
            QTest::mouseClick(screen_window, Qt::LeftButton, {},
                              on_screen(toolkit, *widget, within));
        };
        // The keys that reached the program, up to a timer tick that marks the end.
        const auto keys_taken = [&toolkit] {
            std::vector<int> keys;
            const int timer = toolkit.start_timer(1);
            for (Event event = toolkit.next_event(); !event.is_timer(timer);
                 event = toolkit.next_event())
                if (event.kind == Event::Kind::Key)
                    keys.push_back(event.key);
            toolkit.stop_timer(timer);
            return keys;
        };
        FocusSpy touched(*toolkit.window_widget()->findChild<QWidget*>(c.touched));
        click_on(c.touched);
        EXPECT_EQ(touched.told_it_has_keys, c.takes_keys);
        click_on(c.then);
        EXPECT_FALSE(touched.told_it_has_keys);
        keys_taken();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_5, Qt::Key_Return})
            QTest::keyClick(screen_window, key);
        EXPECT_EQ(keys_taken(), (std::vector<int>{right_key, '5', enter_key}));
        EXPECT_EQ(toolkit.updown_value("udMenge"), 3); // the spin box kept nothing
    }
}

TEST_F(QtToolkitTest, TerminalShowsPrintedTextAndExactlyItsLines) {
    QPlainTextEdit& edit = terminal();
    toolkit.print("term", "Hallo ");
    toolkit.print("term", "Größe\nzwei");
    toolkit.print("nowhere", "lost");
    EXPECT_EQ(edit.toPlainText(), q("Hallo Größe\nzwei"));

    // Four lines fit without scrolling, a fifth scrolls the view to the newest line.
    toolkit.print("term", "\ndrei\nvier");
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 0);
    toolkit.print("term", "\nfünf");
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), 1);
    EXPECT_EQ(edit.verticalScrollBar()->value(), 1);

    for (int i = 0; i < 60; ++i)
        toolkit.print("term", "\nZeile " + std::to_string(i));
    EXPECT_EQ(edit.blockCount(), 50);
    EXPECT_EQ(edit.document()->lastBlock().text(), q("Zeile 59"));
    EXPECT_EQ(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
}

TEST_F(QtToolkitTest, ReadLineEchoesAndEditsTheTypedLine) {
    toolkit.print("term", "Name? ");
    QTimer::singleShot(0, &window(), [this] {
        QWidget* edit = &terminal();
        const auto type = [edit](Qt::Key key, const QString& text) { type_key(edit, key, text); };
        type(Qt::Key_A, q("a"));
        type(Qt::Key_X, q("x"));
        type(Qt::Key_Backspace, {});
        type(Qt::Key_Adiaeresis, QString(QChar(0xE4)));
        type(Qt::Key_Odiaeresis, QString(QChar(0xF6)));
        type(Qt::Key_Backspace, {}); // takes the whole two-byte character
        type(Qt::Key_F1, {});        // no event while a line is read
        type(Qt::Key_C, q("c"));
        type(Qt::Key_Return, q("\r"));
    });
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::entered("aäc"));
    EXPECT_EQ(terminal().toPlainText(), q("Name? aäc\n"));
    const int timer = toolkit.start_timer(1);
    EXPECT_TRUE(toolkit.next_event().is_timer(timer)); // the keys did not reach the queue

    // ENTER alone is an empty line, not a closed window.
    QTimer::singleShot(0, &window(), [this] { type_key(&terminal(), Qt::Key_Return, q("\r")); });
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::entered(""));
    EXPECT_TRUE(toolkit.window_open());

    // Escape leaves what was typed on the terminal and no line break.
    QTimer::singleShot(0, &window(), [this] {
        type_key(&terminal(), Qt::Key_7, q("7"));
        type_key(&terminal(), Qt::Key_Escape, {});
    });
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::escaped());
    EXPECT_EQ(terminal().toPlainText(), q("Name? aäc\n\n7"));
    EXPECT_TRUE(toolkit.next_event().is_timer(timer)); // Escape did not reach the queue

    EXPECT_EQ(toolkit.read_line("nowhere"), TypedLine::closed());
    QTimer::singleShot(0, &window(), [this] { window().close(); });
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::closed());
}

TEST_F(QtToolkitTest, ClosingTheWindowEndsEveryWait) {
    click(find<QPushButton>("btLos"));
    window().close();
    EXPECT_FALSE(toolkit.window_open());
    EXPECT_TRUE(toolkit.next_event().is_button("btLos")); // what came before the close stays
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);

    const std::uint64_t before = toolkit.milliseconds();
    toolkit.wait(30);
    EXPECT_LT(toolkit.milliseconds() - before, 10'000u);
}

TEST_F(QtToolkitTest, CloseDuringAWaitEndsIt) {
    QTimer::singleShot(20, &window(), [this] { window().close(); });
    const std::uint64_t before = toolkit.milliseconds();
    toolkit.wait(30);
    EXPECT_LT(toolkit.milliseconds() - before, 10'000u);
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
}

TEST_F(QtToolkitTest, CanvasPixelsReachTheAreaWidget) {
    QWidget* area_widget = find<QWidget>("area0");
    ASSERT_NE(area_widget, nullptr);
    toolkit.begin_drawing(area);
    toolkit.fill_rect(20, 30, 10, 10, 0x3366CC);
    toolkit.set_pixel(319, 239, 0xFF0000);
    toolkit.show();
    toolkit.flush();
    const QImage image = area_widget->grab().toImage();
    ASSERT_EQ(image.size(), QSize(320, 240));
    EXPECT_EQ(image.pixelColor(25, 35), QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(319, 239), QColor(Qt::red));
}

TEST_F(QtToolkitTest, WaitsKeepTimerTicksAndRunPeriodicCallbacks) {
    int calls = 0;
    toolkit.add_periodic_callback([&calls] {
        ++calls;
        return true;
    });
    const int fast = toolkit.start_timer(5);
    const int slow = toolkit.start_timer(60'000);
    EXPECT_EQ(fast, 1);
    EXPECT_EQ(slow, 2);

    const std::uint64_t before = toolkit.milliseconds();
    toolkit.wait(0.05);
    EXPECT_GE(toolkit.milliseconds() - before, 50u);
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(toolkit.next_event().is_timer(fast)); // ticks during the wait stay queued

    // Stopping a timer drops its ticks still queued.
    toolkit.wait(0.03);
    toolkit.stop_timer(fast);
    const int next = toolkit.start_timer(1);
    EXPECT_TRUE(toolkit.next_event().is_timer(next));
    toolkit.stop_timer(99); // unknown: ignored

    const std::int64_t now = std::time(nullptr);
    EXPECT_LE(std::abs(toolkit.clock_seconds() - now), 2);
}

TEST_F(QtToolkitTest, TheTickRunsOnlyWhileACallbackHasWork) {
    EXPECT_EQ(toolkit.running_timer_count(), 0);
    int work = 2;
    toolkit.add_periodic_callback([&work] { return --work > 0; });
    EXPECT_EQ(toolkit.running_timer_count(), 1);
    toolkit.wait(0.1);
    EXPECT_EQ(work, 0);
    EXPECT_EQ(toolkit.running_timer_count(), 0);
    work = 1;
    toolkit.request_periodic_ticks();
    EXPECT_EQ(toolkit.running_timer_count(), 1);
    toolkit.wait(0.05);
    EXPECT_EQ(work, 0);
    EXPECT_EQ(toolkit.running_timer_count(), 0);
}

TEST_F(QtToolkitTest, AMouseMoveEndsTheWaitThatAsksForIt) {
    QWidget* area_widget = find<QWidget>("area0");
    ASSERT_NE(area_widget, nullptr);
    QTimer::singleShot(10, &window(), [&] { move_mouse(area_widget, {40, 50}); });
    EXPECT_EQ(toolkit.next_event_or_mouse_move().kind, Event::Kind::MouseMove);
    EXPECT_EQ(toolkit.mouse_position().x, 50); // window pixels: the area is at (10, 180)
    EXPECT_EQ(toolkit.mouse_position().y, 230);
    // A plain event wait passes over moves.
    QTimer::singleShot(10, &window(), [&] { move_mouse(area_widget, {60, 70}); });
    QTimer::singleShot(30, &window(), [&] { click(find<QPushButton>("btLos")); });
    EXPECT_TRUE(toolkit.next_event().is_button("btLos"));
    EXPECT_EQ(toolkit.mouse_position().x, 70);
}

// Another program destroys the window: Qt reports nothing, the toolkit takes it for a close. A
// window of another program destroyed meanwhile changes nothing.
TEST_F(QtToolkitTest, AWindowDestroyedFromOutsideIsClosed) {
    QWidget other;
    other.show();
    testing::destroy_from_outside(other);
    EXPECT_TRUE(toolkit.window_open());
    testing::destroy_from_outside(*toolkit.top_level_widget());
    EXPECT_FALSE(toolkit.window_open());
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
}

TEST_F(QtToolkitTest, SoundsWithoutFileOrDeviceStaySilent) {
    // A valid WAV file of 100 silent 8-bit samples.
    std::string wav = "RIFF";
    const auto add_u32 = [&wav](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    add_u32(36 + 100);
    wav += "WAVEfmt ";
    add_u32(16);
    wav += std::string("\x01\x00\x01\x00", 4); // PCM, mono
    add_u32(8000);
    add_u32(8000);
    wav += std::string("\x01\x00\x08\x00", 4); // 1 byte a frame, 8 bits
    wav += "data";
    add_u32(100);
    wav += std::string(100, '\x80');
    folder.write("sound/kurz.wav", wav);

    toolkit.play_sound("sound/kurz.wav");
    toolkit.play_sound("sound/missing.wav");
    toolkit.play_sound("sound/kurz.wav");
    toolkit.wait(0.02);
    EXPECT_TRUE(toolkit.window_open());
}

} // namespace
} // namespace kubolux
