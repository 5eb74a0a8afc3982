// The main screen in the real Qt window on the offscreen platform: its widgets where the layout
// puts them, TON clicked through Qt, a number typed for OPTIONEN, the keys on the scaled window
// after the spin boxes were clicked, the frames of a wrong answer, and a screenshot of the window
// with a board.
#include "feedback/rewards.h"
#include "game/answer_board.h"
#include "game/answer_input.h"
#include "game/game_loop.h"
#include "test_support.h"
#include "toolkit/qt_toolkit.h"
#include "toolkit/text_format.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
    // The title names the child, or says there is no name.
    EXPECT_EQ(window().windowTitle(), q("KUBOLUX – ohne Namen"));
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
                                  {"btparam", "OPTIONEN", 90},
                                  {"btvorlesen", "VORLESEN", 90},
                                  {"btueben", "ÜBEN", 70},
                                  {"btsettings", "EINSTELLUNGEN", 115}};
    EXPECT_EQ(window().findChildren<QPushButton*>().size(), 8);
    for (const ButtonCase& button : buttons) {
        SCOPED_TRACE(button.name);
        const auto* widget = window().findChild<QPushButton*>(button.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text(), button.label);
        EXPECT_EQ(widget->width(), button.width);
        EXPECT_LT(widget->fontMetrics().horizontalAdvance(widget->text()), button.width - 8);
        if (std::string_view(button.name) != "btvorlesen" &&
            std::string_view(button.name) != "btueben" &&
            std::string_view(button.name) != "btsettings") {
            EXPECT_EQ(widget->y(), window().findChild<QPushButton*>("btStart")->y());
        }
    }
    // VORLESEN in the second row, right-aligned under TON.
    const QRect ton = window().findChild<QPushButton*>("btton")->geometry();
    const QRect read_aloud = window().findChild<QPushButton*>("btvorlesen")->geometry();
    EXPECT_EQ(read_aloud.right(), ton.right());
    EXPECT_EQ(read_aloud.y(), 41);
    // EINSTELLUNGEN beside it, under OPTIONEN, clear of the read-aloud switch.
    const QRect settings = window().findChild<QPushButton*>("btsettings")->geometry();
    EXPECT_EQ(settings.y(), 41);
    EXPECT_GE(settings.left(), 720);
    EXPECT_LT(settings.right(), 950);
    // ÜBEN on the same row, clear of the name field, its switch area between it and VORLESEN.
    const QRect practice = window().findChild<QPushButton*>("btueben")->geometry();
    EXPECT_EQ(practice.y(), 41);
    EXPECT_GT(practice.left(), window().findChild<QWidget*>("cbName")->geometry().right());
    EXPECT_LT(practice.right(), 520);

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

    ASSERT_EQ(toolkit->area_count(), 11);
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
    QTimer::singleShot(0, &window(), [&] {
        window().findChild<QPushButton*>("btton")->click();
        window().findChild<QPushButton*>("btEnde")->click();
    });
    run_control_bar_loop(*program);
    EXPECT_EQ(program->settings.sound_switch, -1);
    const QImage sound = area_image(program->screen.sound_switch_area);
    EXPECT_EQ(sound.pixelColor(2, 2), QColor(255, 100, 100));
}

TEST_F(QtMainScreen, ANumberTypedIntoTheTerminalReachesTheParameterDialogueAndEscapeEndsIt) {
    auto* terminal = window().findChild<QPlainTextEdit*>("term");
    ASSERT_NE(terminal, nullptr);
    const auto old_file = toolkit->files().read_first_bytes("sound/soundparameter.txt", 4096);
    const int old_videos = program->sound.soundvideo;
    QWidget* focus_at_prompt = nullptr;
    bool terminal_focused = false;
    bool typed = false;
    bool escaped = false;
    // Types into whatever has the keyboard focus once the first prompt is shown, and presses
    // Escape at the second; closes the window once the dialogue has ended.
    QTimer typist;
    typist.setInterval(20);
    const auto type = [](QWidget* receiver, Qt::Key key, const char* character) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, q(character));
        QApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, q(character));
        QApplication::sendEvent(receiver, &release);
    };
    QObject::connect(&typist, &QTimer::timeout, [&] {
        const QString text = terminal->toPlainText();
        if (!typed && text.endsWith(q("ESC: Abbruch ohne Speichern.  Eingabe: "))) {
            typed = true;
            focus_at_prompt = QApplication::focusWidget();
            // On a screen too small for the window, the focus is the scaled view's, which
            // hands the keys to the terminal inside it.
            terminal_focused = terminal->hasFocus();
            QWidget* receiver = focus_at_prompt != nullptr ? focus_at_prompt : &window();
            type(receiver, Qt::Key_4, "4");
            type(receiver, Qt::Key_5, "5");
            type(receiver, Qt::Key_Return, "\r");
        } else if (typed && !escaped && text.endsWith(q("ESC: Abbruch): "))) {
            escaped = true;
            QWidget* focused = QApplication::focusWidget();
            type(focused != nullptr ? focused : &window(), Qt::Key_Escape, "");
        } else if (escaped && text.endsWith(q("alle Werte bleiben wie vorher."))) {
            typist.stop();
            window().close();
        }
    });
    typist.start();
    QTimer::singleShot(0, &window(), [&] { window().findChild<QPushButton*>("btparam")->click(); });
    run_control_bar_loop(*program);

    EXPECT_TRUE(terminal_focused);
    EXPECT_TRUE(terminal->toPlainText().contains(q("Eingabe: 45\n\n Neuer Wert: 45")));
    EXPECT_TRUE(escaped);
    EXPECT_EQ(program->sound.soundvideo, old_videos); // Escape gives the old values back
    // Nothing was saved.
    EXPECT_EQ(toolkit->files().read_first_bytes("sound/soundparameter.txt", 4096), old_file);
}

// ENDE pressed in the real window while the level-done picture holds the screen is not acted
// on: the control bar takes TON afterwards, and only the ENDE after it ends the program.
TEST_F(QtMainScreen, EndePressedDuringTheEndOfAGameIsNotActedOn) {
    window().findChild<QSpinBox*>("udAnzahlAufgaben")->setValue(1);
    const auto press = [this](const char* name) {
        return [this, name] { window().findChild<QPushButton*>(name)->click(); };
    };
    const Canvas& board = toolkit->canvas(program->screen.main_area);
    QTimer watch;
    bool answered = false;
    // Once the answer input shows its focus frame, the right answer is typed; ENDE follows
    // during the 2 s of the level-done picture, TON and ENDE after it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (answered || board.pixel(5, 25) != rgb(0, 60, 220))
            return;
        answered = true;
        for (const QChar digit : QString::number(program->record.correct_answer[1])) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier,
                            QString(digit));
            QApplication::sendEvent(&window(), &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, q("\r"));
        QApplication::sendEvent(&window(), &enter);
        QTimer::singleShot(800, &window(), press("btEnde"));
        QTimer::singleShot(3500, &window(), press("btton"));
        QTimer::singleShot(3700, &window(), press("btEnde"));
    });
    watch.start(20);
    QTimer::singleShot(0, &window(), press("btStart"));
    // A broken run ends, not hangs; the timer goes with the window when the test ends first.
    QTimer::singleShot(30000, &window(), [this] { window().close(); });
    run_control_bar_loop(*program);
    EXPECT_TRUE(answered);
    EXPECT_EQ(program->game.right_answers, 1);
    EXPECT_EQ(program->settings.sound_switch, -1);
    EXPECT_TRUE(toolkit->window_open());
}

// A name typed into its field is taken by START, which takes the keyboard from the field too:
// the arrows and Enter answer the board, and the window's title names the child.
TEST_F(QtMainScreen, StartTakesTheNameAndTheKeyboardGoesToTheBoard) {
    window().findChild<QSpinBox*>("udAnzahlAufgaben")->setValue(1);
    auto* name = window().findChild<QComboBox*>("cbName");
    ASSERT_NE(name, nullptr);
    window().activateWindow();
    name->setFocus();
    QApplication::processEvents();
    const auto type = [this](Qt::Key key, const QString& text = {}) {
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(focused != nullptr ? focused : &window(), &press);
    };
    for (const char* letter : {"I", "d", "a"})
        type(Qt::Key_A, q(letter));
    const Canvas& board = toolkit->canvas(program->screen.main_area);
    constexpr Rgb frame = rgb(0, 60, 220);
    bool right_sent = false;
    bool moved = false;
    QTimer watch;
    // Once the frame stands on the first box, Right moves it to the second, and Enter picks it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!right_sent && board.pixel(5, 25) == frame) {
            right_sent = true;
            type(Qt::Key_Right);
        } else if (right_sent && !moved && board.pixel(125, 25) == frame) {
            moved = board.pixel(5, 25) != frame;
            type(Qt::Key_Return, q("\r"));
            QTimer::singleShot(6000, &window(), [this] { window().close(); });
        }
    });
    watch.start(20);
    QTimer::singleShot(0, &window(),
                       [this] { window().findChild<QPushButton*>("btStart")->click(); });
    QTimer::singleShot(30000, &window(), [this] { window().close(); });
    run_control_bar_loop(*program);
    EXPECT_TRUE(moved);
    EXPECT_EQ(program->game.right_answers + program->game.wrong_answers, 1);
    EXPECT_EQ(program->settings.child_name, "Ida");
    EXPECT_TRUE(window().windowTitle().endsWith(q(" – Ida")))
        << window().windowTitle().toStdString();
}

// On a screen too small for the window (the offscreen screen is 800 × 800) the window is shown
// scaled. A child clicks the Level and Stufe spin boxes and START, as the window system delivers
// clicks; then the arrow moves the frame to the second box and Enter picks it.
TEST_F(QtMainScreen, OnASmallScreenTheKeysAnswerTheBoardAfterTheSpinBoxesWereClicked) {
    QWidget* top = toolkit->top_level_widget();
    ASSERT_NE(top, &window()) << "the window is shown scaled";
    program->settings.sound_switch = -1;
    window().findChild<QSpinBox*>("udAnzahlAufgaben")->setValue(1);
    top->activateWindow();
    QWindow* screen_window = top->windowHandle();
    const double scale = top->width() / 1305.0;
    const auto* terminal = window().findChild<QPlainTextEdit*>("term");
    const auto click_on = [&](const char* name) {
        const QWidget* widget = window().findChild<QWidget*>(name);
        // The left part of a spin box is its text, where a click puts the text cursor.
        const QPoint at =
            widget->mapTo(&window(), QPoint(widget->width() / 4, widget->height() / 2));
        QTest::mouseClick(
            screen_window, Qt::LeftButton, {},
            QPoint(static_cast<int>(at.x() * scale), static_cast<int>(at.y() * scale)));
    };
    // The focus frame's left side, a few pixels left of box j.
    const Canvas& board = toolkit->canvas(program->screen.main_area);
    const auto framed = [&board](int j) { return board.pixel(120 * j + 5, 25) == rgb(0, 60, 220); };
    bool arrow = false;
    bool moved = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!arrow && framed(0)) {
            arrow = true;
            QTest::keyClick(screen_window, Qt::Key_Right);
        } else if (arrow && !moved && framed(1)) {
            moved = true;
            QTest::keyClick(screen_window, Qt::Key_Return);
        }
        if (terminal->toPlainText().contains(q("neu starten")))
            window().close();
    });
    watch.start(20);
    QTimer::singleShot(0, &window(), [&] {
        click_on("udStufe");
        click_on("udSchwierigkeit");
        click_on("btStart");
    });
    QTimer::singleShot(30000, &window(), [this] { window().close(); });
    run_control_bar_loop(*program);
    EXPECT_TRUE(moved);
    EXPECT_EQ(program->game.right_answers + program->game.wrong_answers, 1);
}

// A wrong answer frames the right box in green and the picked one in red in the window itself,
// while the solution line is read.
TEST_F(QtMainScreen, AWrongAnswerFramesTheRightAndThePickedBoxInTheWindow) {
    program->settings.sound_switch = -1;
    program->game.task_index = 1;
    program->record.option_count = 6;
    program->record.correct_answer[1] = 30;
    for (int slot = 1; slot <= 6; ++slot)
        program->options.numbers[1][static_cast<std::size_t>(slot)] = 10 * slot;
    draw_answer_board(*program);
    const auto* terminal = window().findChild<QPlainTextEdit*>("term");
    QImage during;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (during.isNull() && terminal->toPlainText().contains(q("Lösung war")))
            during = window().grab().toImage();
    });
    watch.start(50);
    // A click on the first box, 10, in window coordinates.
    QTimer::singleShot(0, &window(), [&] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10 + 60, 180 + 25),
                          QPointF(10 + 60, 180 + 25), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window(), &press);
    });
    read_number_answer(*program, 1);
    ASSERT_FALSE(during.isNull());
    // The frames stand a few pixels left of their boxes: box 0 (picked), box 2 (right).
    EXPECT_EQ(during.pixelColor(10 + 5, 180 + 25), QColor(230, 0, 0));
    EXPECT_EQ(during.pixelColor(10 + 245, 180 + 25), QColor(0, 170, 0));
    EXPECT_EQ(during.pixelColor(10 + 125, 180 + 25), QColor(255, 255, 255));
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
