// The Qt backend of the toolkit: the window and its widgets, the key filter, the nested event
// loops behind the program's waits, the timers, the sound and the speech.
#include "toolkit/qt_toolkit.h"

#include "toolkit/speech_synthesis.h"

#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <stdexcept>
#include <utility>

namespace kubolux {

namespace {

constexpr int periodic_interval_ms = 10;
constexpr int default_scrollback = 1000;
// The control bar's font: small enough that static text fits the width the markup gives it.
constexpr int control_font_pixels = 11;
constexpr int smallest_text_font_pixels = 7;
// The terminal's font is about 12 × 24 pixels a character cell at 20 pixels.
constexpr int terminal_font_pixels = 20;
// What a window manager's frame and title bar may take of the screen around a window.
constexpr QSize scaled_window_frame(16, 48);

QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor to_qcolor(Rgb colour) { return QColor(red_of(colour), green_of(colour), blue_of(colour)); }

// The controls keep DejaVu Sans: its wider spaces set the words of the static text beside the
// areas they name.
QFont sans_font(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// A terminal font description "WxH" names the character cell of Liberation Mono (metric-
// compatible with Courier New; DejaVu Sans Mono where it is missing); the cell is about 6/5 of the
// font's pixel size. Anything else gets the standard 20 pixels.
QFont terminal_font(std::string_view description) {
    int pixels = terminal_font_pixels;
    const auto cross = description.find('x');
    if (cross != std::string_view::npos) {
        const int cell_height = std::atoi(std::string(description.substr(cross + 1)).c_str());
        if (cell_height >= 8 && cell_height <= 96)
            pixels = cell_height * 5 / 6;
    }
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    return font;
}

// The largest font up to the control font size in which the text fits the width.
QFont fitted_text_font(const QString& text, int width) {
    for (int pixels = control_font_pixels; pixels > smallest_text_font_pixels; --pixels) {
        const QFont font = sans_font(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    return sans_font(smallest_text_font_pixels);
}

// The height of a terminal that shows exactly `lines` lines: its frame, the document margins,
// the lines, each as high as the plain text layout makes it (whole pixels, like QFontMetrics),
// and the one pixel to spare the plain text edit wants before it counts the last line as shown.
int terminal_height(const QPlainTextEdit& terminal, int lines) {
    const int line_height = QFontMetrics(terminal.font()).lineSpacing();
    const int margins = static_cast<int>(std::ceil(2 * terminal.document()->documentMargin()));
    return lines * line_height + margins + 1 + 2 * terminal.frameWidth();
}

// The program's code of a key: Escape, Enter, Backspace, the arrows, a printable Latin-1
// character its code; 0 for every other key.
int key_code(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape:
        return escape_key;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enter_key;
    case Qt::Key_Backspace:
        return backspace_key;
    case Qt::Key_Left:
        return left_key;
    case Qt::Key_Right:
        return right_key;
    case Qt::Key_Up:
        return up_key;
    case Qt::Key_Down:
        return down_key;
    case Qt::Key_F1:
        return f1_key;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const char16_t code = text.at(0).unicode();
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code > 0xFF)
        return 0;
    return code;
}

// Whether the key goes to a field that edits what is typed: a spin box or a combo box.
bool inside_edit_field(QObject* object) {
    for (QWidget* widget = qobject_cast<QWidget*>(object); widget != nullptr;
         widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
            qobject_cast<QComboBox*>(widget) != nullptr)
            return true;
        if (widget->isWindow())
            return false;
    }
    return false;
}

void remove_last_utf8_character(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

void scroll_to_newest_line(QPlainTextEdit& terminal) {
    QScrollBar& bar = *terminal.verticalScrollBar();
    bar.setValue(bar.maximum());
}

// Appends at the end whatever the cursor was moved to by a mouse click, then shows the end.
void append_to_terminal(QPlainTextEdit& terminal, const QString& text) {
    terminal.moveCursor(QTextCursor::End);
    terminal.insertPlainText(text);
    scroll_to_newest_line(terminal);
}

void remove_last_terminal_character(QPlainTextEdit& terminal) {
    QTextCursor cursor(terminal.document());
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
    scroll_to_newest_line(terminal);
}

// The top-level window: reports left presses, pointer moves and the close.
class WindowWidget final : public QWidget {
  public:
    std::function<void(QPoint)> on_left_press;
    std::function<void(QPoint)> on_mouse_move;
    std::function<void()> on_close;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && on_left_press)
            on_left_press(event->position().toPoint());
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (on_mouse_move)
            on_mouse_move(event->position().toPoint());
    }
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (on_close)
            on_close();
    }
};

// The top-level window of a screen too small for the program's window: shows the window
// uniformly scaled down and smoothed, while clicks, pointer moves and keys reach its widgets
// in the window's own coordinates.
class ScaledView final : public QGraphicsView {
  public:
    ScaledView(QWidget& window, double scale) {
        setScene(&scene_);
        proxy_ = scene_.addWidget(&window);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing |
                       QPainter::TextAntialiasing);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTransformationAnchor(QGraphicsView::NoAnchor);
        scale_view(scale);
        setMouseTracking(true);
        scene_.setFocusItem(proxy_);
    }
    ~ScaledView() override {
        // The window belongs to the toolkit, not to the scene.
        proxy_->setWidget(nullptr);
    }

    void scale_view(double scale) {
        resetTransform();
        QGraphicsView::scale(scale, scale);
        const QSize size = proxy_->widget()->size();
        setFixedSize(static_cast<int>(std::floor(size.width() * scale)),
                     static_cast<int>(std::floor(size.height() * scale)));
        setSceneRect(0, 0, size.width(), size.height());
    }

    // Takes the keyboard from the widget inside the window that has it and gives it to the
    // window: the view keeps the focus and hands the keys to the window's proxy in its scene.
    // The proxy loses the focus first, because only its focus-out tells that widget that it
    // lost the keys (a spin box then stops its text cursor).
    void give_keys_to_window() {
        scene_.setFocusItem(nullptr, Qt::OtherFocusReason);
        if (QWidget* focused = proxy_->widget()->focusWidget(); focused != nullptr)
            focused->clearFocus();
        setFocus(Qt::OtherFocusReason);
        scene_.setFocusItem(proxy_, Qt::OtherFocusReason);
    }

    std::function<void()> on_close;

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (on_close)
            on_close();
    }

  private:
    QGraphicsScene scene_;
    QGraphicsProxyWidget* proxy_ = nullptr;
};

// A graphic area: paints its canvas straight from the canvas memory and reports presses and
// pointer moves in window coordinates.
class AreaWidget final : public QWidget {
  public:
    AreaWidget(QWidget& window, const Canvas& canvas) : QWidget(&window), canvas_(canvas) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

    std::function<void(QPoint)> on_left_press;
    std::function<void(QPoint)> on_mouse_move;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        if (canvas_.width() < width() || canvas_.height() < height())
            painter.fillRect(rect(), to_qcolor(canvas_.background()));
        // 0xFFRRGGBB rows are Format_RGB32; the image borrows the memory for this paint only.
        const QImage image(reinterpret_cast<const uchar*>(canvas_.data()), canvas_.width(),
                           canvas_.height(), static_cast<qsizetype>(canvas_.width()) * 4,
                           QImage::Format_RGB32);
        if (image.isNull())
            return;
        const QRect dirty = event->rect().intersected(image.rect());
        painter.drawImage(dirty, image, dirty);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Accepted, so the press does not travel on to the window as a second click.
        event->accept();
        if (event->button() == Qt::LeftButton && on_left_press)
            on_left_press(in_window(event->position().toPoint()));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (on_mouse_move)
            on_mouse_move(in_window(event->position().toPoint()));
    }

  private:
    QPoint in_window(QPoint local) const { return mapTo(window(), local); }

    const Canvas& canvas_;
};

// Hands every key press of the window's widgets to the toolkit first.
class KeyFilter final : public QObject {
  public:
    explicit KeyFilter(std::function<bool(QObject*, const QKeyEvent&)> on_key)
        : on_key_(std::move(on_key)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        return on_key_(watched, static_cast<const QKeyEvent&>(*event));
    }

  private:
    std::function<bool(QObject*, const QKeyEvent&)> on_key_;
};

// Reports the left presses on a widget (the terminal's text), in window coordinates, and lets
// the widget have them too.
class PressFilter final : public QObject {
  public:
    explicit PressFilter(std::function<void(QPoint)> on_left_press)
        : on_left_press_(std::move(on_left_press)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto& press = static_cast<const QMouseEvent&>(*event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (press.button() == Qt::LeftButton && widget != nullptr)
            on_left_press_(widget->mapTo(widget->window(), press.position().toPoint()));
        return false;
    }

  private:
    std::function<void(QPoint)> on_left_press_;
};

// Reports the X windows that the window system destroys. Another client can destroy a window
// (xdotool windowclose does); Qt then gets no close event and reports nothing.
class DestroyedWindowFilter final : public QAbstractNativeEventFilter {
  public:
    explicit DestroyedWindowFilter(std::function<void(WId)> on_destroyed)
        : on_destroyed_(std::move(on_destroyed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        (void)result;
        if (type != "xcb_generic_event_t")
            return false;
        // An xcb_destroy_notify_event_t: the event's type (its top bit marks events sent by
        // clients), a pad byte, the sequence number, the window told, the window destroyed.
        constexpr unsigned char destroy_notify = 17;
        const auto* bytes = static_cast<const unsigned char*>(message);
        if ((bytes[0] & 0x7F) != destroy_notify)
            return false;
        std::uint32_t window = 0;
        std::memcpy(&window, bytes + 8, sizeof window);
        on_destroyed_(static_cast<WId>(window));
        return false;
    }

  private:
    std::function<void(WId)> on_destroyed_;
};

void install_filter_on_tree(QWidget& widget, QObject& filter) {
    widget.installEventFilter(&filter);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(&filter);
}

} // namespace

struct QtToolkit::Impl {
    // A line being typed for read_line.
    struct LineRead {
        QPlainTextEdit* terminal = nullptr;
        std::string text; // UTF-8
        bool done = false;
        bool escaped = false; // done by Escape: the text is dropped
    };

    explicit Impl(QtToolkit& owner_in)
        : owner(owner_in), key_filter([this](QObject* receiver, const QKeyEvent& event) {
              return take_key(receiver, event);
          }),
          destroyed_filter([this](WId destroyed) {
              // A window destroyed from outside is closed.
              for (const QWidget* top :
                   {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(view.get())})
                  if (top != nullptr && top->internalWinId() == destroyed)
                      close_window();
          }) {
        clock.start();
        periodic.setInterval(periodic_interval_ms);
        periodic.setTimerType(Qt::PreciseTimer);
        // The tick runs only while a callback has work; the toolkit starts it again on request.
        QObject::connect(&periodic, &QTimer::timeout, [this] {
            if (!owner.run_periodic_callbacks())
                periodic.stop();
        });
    }

    ~Impl() {
        // The worker hands its clips to speech_receiver; it ends before the receiver goes.
        speech.reset();
        timers.clear();
        periodic.stop();
        sound.reset();
        view.reset();
        if (window) {
            window->on_close = nullptr;
            window.reset();
        }
    }

    // Input that comes while the program is not listening for it (a sleeping wait, a line
    // read for a click or a press, a drop of pending input) is dropped.
    bool deaf_to(const Event& event) const {
        const bool input =
            event.kind == Event::Kind::Button || event.is_click() || event.kind == Event::Kind::Key;
        return input && (sleeping > 0 || dropping || line != nullptr);
    }

    void queue(Event event) {
        if (deaf_to(event))
            return;
        events.push_back(std::move(event));
        wake();
    }

    void drop_queued_input() {
        std::deque<Event> kept;
        for (Event& event : events)
            if (event.kind == Event::Kind::Timer || event.kind == Event::Kind::Closed)
                kept.push_back(std::move(event));
        events = std::move(kept);
        click_positions.clear();
    }

    // Every running loop re-checks what it waits for.
    void wake() {
        for (QEventLoop* loop : loops)
            loop->quit();
    }

    // Runs nested event loops until done() holds; whatever may change done() calls wake().
    void spin_until(const std::function<bool()>& done) {
        while (!done()) {
            QEventLoop loop;
            loops.push_back(&loop);
            loop.exec();
            loops.pop_back();
        }
    }

    // The program ends with the window: its sound stops at once.
    void close_window() {
        if (!open)
            return;
        open = false;
        closed = true;
        if (view)
            view->hide();
        if (speech)
            speech->cancel();
        speech_being_made = false;
        if (sound)
            sound->stop_all();
        queue(Event::of(Event::Kind::Closed));
    }

    // A click on the window, an area or (named) a terminal. It also takes the keyboard from a
    // control, so that the board answers to the keys again, but not while a line is typed into
    // the terminal.
    void take_click(QPoint at, const std::string& widget = "") {
        if (line == nullptr)
            give_keys_to_window();
        mouse = {at.x(), at.y()};
        Event click = Event::of(Event::Kind::Click);
        click.widget = widget;
        if (deaf_to(click))
            return;
        click_positions.push_back(mouse);
        queue(click);
    }

    // The next event; a click puts the mouse back where it was clicked, so the program reads
    // the click's own position even when the pointer has moved on since.
    Event take_event() {
        Event event = std::move(events.front());
        events.pop_front();
        if (event.is_click() && !click_positions.empty()) {
            mouse = click_positions.front();
            click_positions.pop_front();
        }
        return event;
    }

    void take_mouse_move(QPoint at) {
        mouse = {at.x(), at.y()};
        if (moves_wanted) {
            moved = true;
            wake();
        }
    }

    // True when the key press is used up. While a line is read every key belongs to it; a spin
    // box and a combo box keep their editing keys; Escape and Enter always go to the program.
    bool take_key(QObject* receiver, const QKeyEvent& event) {
        const int code = key_code(event);
        if (line != nullptr) {
            take_line_key(code);
            return true;
        }
        if (code == 0)
            return false;
        if (code != escape_key && code != enter_key && inside_edit_field(receiver))
            return false;
        queue(Event::key_press(code));
        return true;
    }

    void take_line_key(int code) {
        LineRead& read = *line;
        if (code == enter_key) {
            append_to_terminal(*read.terminal, QStringLiteral("\n"));
            read.done = true;
            wake();
            return;
        }
        if (code == escape_key) {
            read.done = true;
            read.escaped = true;
            wake();
            return;
        }
        if (code == backspace_key) {
            if (read.text.empty())
                return;
            remove_last_utf8_character(read.text);
            remove_last_terminal_character(*read.terminal);
            return;
        }
        if (code < 0x20 || code > 0xFF)
            return;
        const QString typed(QChar(static_cast<char16_t>(code)));
        append_to_terminal(*read.terminal, typed);
        read.text += typed.toUtf8().toStdString();
    }

    // A typed level or count is taken: the control that has the keyboard loses it, and the
    // window gets it, so that the game's boards answer to the keys. The focus of the window's
    // own widgets is cleared, not that of the screen's window: on a small screen that is the
    // scaled view, and without its focus no key would reach the window at all.
    void give_keys_to_window() {
        if (view)
            view->give_keys_to_window();
        else if (QWidget* focused = window->focusWidget(); focused != nullptr)
            focused->clearFocus();
    }

    QWidget* make_control_widget(const Control& control) {
        const int height = control.height > 0 ? control.height : MarkupMetrics{}.control_height;
        switch (control.kind) {
        case ControlKind::Button: {
            QString label = to_qstring(control.label);
            label.replace(QLatin1Char('&'), QStringLiteral("&&"));
            auto* button = new QPushButton(label, window.get());
            button->setFont(sans_font(control_font_pixels));
            // Without the focus a button never swallows Escape, Enter or the space bar.
            button->setFocusPolicy(Qt::NoFocus);
            button->setGeometry(control.x, control.y, control.width, height);
            QObject::connect(button, &QPushButton::clicked, [this, name = control.name] {
                give_keys_to_window();
                queue(Event::pressed(name));
            });
            return button;
        }
        case ControlKind::UpDown: {
            auto* spin_box = new QSpinBox(window.get());
            spin_box->setFont(sans_font(control_font_pixels));
            spin_box->setRange(control.min, control.max);
            spin_box->setValue(control.start);
            spin_box->setFocusPolicy(Qt::ClickFocus);
            spin_box->setAccessibleName(to_qstring(control.label));
            spin_box->setGeometry(control.x, control.y, control.width, height);
            updowns[control.name] = spin_box;
            return spin_box;
        }
        case ControlKind::ComboBox: {
            auto* combo_box = new QComboBox(window.get());
            combo_box->setEditable(true);
            // The program keeps the items; a typed text is not added to them.
            combo_box->setInsertPolicy(QComboBox::NoInsert);
            combo_box->setFont(sans_font(control_font_pixels));
            combo_box->setFocusPolicy(Qt::ClickFocus);
            combo_box->setAccessibleName(to_qstring(control.label));
            combo_box->setGeometry(control.x, control.y, control.width, height);
            combo_boxes[control.name] = combo_box;
            return combo_box;
        }
        case ControlKind::Text: {
            const QString text = to_qstring(control.label);
            const int width = std::max(control.width, static_text_width(control.label));
            auto* label = new QLabel(text, window.get());
            label->setTextFormat(Qt::PlainText);
            label->setFont(fitted_text_font(text, width));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // As high as the controls, so the text sits centred beside the buttons of its row.
            label->setGeometry(control.x, control.y, width,
                               std::max(control.height, MarkupMetrics{}.control_height));
            return label;
        }
        case ControlKind::Terminal: {
            auto* terminal = new QPlainTextEdit(window.get());
            terminal->setReadOnly(true);
            terminal->setUndoRedoEnabled(false);
            terminal->setMaximumBlockCount(control.scrollback > 0 ? control.scrollback
                                                                  : default_scrollback);
            terminal->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            terminal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            terminal->setFocusPolicy(Qt::ClickFocus);
            terminal->setFont(terminal_font(control.font));
            terminal->setGeometry(control.x, control.y, control.width,
                                  terminal_height(*terminal, std::max(control.lines, 1)));
            // Its text is shown in the viewport, which gets the presses.
            auto* presses =
                new PressFilter([this, name = control.name](QPoint at) { take_click(at, name); });
            presses->setParent(terminal);
            terminal->viewport()->installEventFilter(presses);
            terminals[control.name] = terminal;
            return terminal;
        }
        }
        return nullptr;
    }

    QPlainTextEdit* terminal(std::string_view name) const {
        const auto found = terminals.find(name);
        return found == terminals.end() ? nullptr : found->second;
    }

    QSpinBox* updown(std::string_view name) const {
        const auto found = updowns.find(name);
        return found == updowns.end() ? nullptr : found->second;
    }

    QComboBox* combo_box(std::string_view name) const {
        const auto found = combo_boxes.find(name);
        return found == combo_boxes.end() ? nullptr : found->second;
    }

    AreaWidget* area(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(areas.size()))
            return nullptr;
        return areas[static_cast<std::size_t>(handle)];
    }

    QtToolkit& owner;
    KeyFilter key_filter;
    DestroyedWindowFilter destroyed_filter;
    std::unique_ptr<WindowWidget> window;
    std::unique_ptr<ScaledView> view; // only while the window does not fit the screen
    bool open = false;
    bool closed = false; // the window was open and has been closed
    Point mouse;
    bool moves_wanted = false; // a wait that a mouse move ends is running
    bool moved = false;
    std::map<std::string, QSpinBox*, std::less<>> updowns;
    std::map<std::string, QComboBox*, std::less<>> combo_boxes;
    std::map<std::string, QPlainTextEdit*, std::less<>> terminals;
    std::vector<AreaWidget*> areas; // by handle; the window owns them
    std::vector<int> due_areas;     // shown since the last flush
    std::deque<Event> events;
    std::deque<Point> click_positions; // one for each click in events
    std::vector<QEventLoop*> loops;    // the running nested loops, innermost last
    LineRead* line = nullptr;
    int sleeping = 0;      // the depth of running sleeping waits
    bool dropping = false; // while drop_pending_input serves the window system
    std::map<int, std::unique_ptr<QTimer>> timers;
    int next_timer_id = 1;
    QTimer periodic;
    QElapsedTimer clock;
    QtSoundPlayer::OutputMaker make_sound_output;
    std::unique_ptr<QtSoundPlayer> sound; // made on the first sound
    // Speech: the worker is made on the first text; what it makes reaches the window's thread
    // through the receiver, and plays if it is still the latest text when it arrives.
    QObject speech_receiver;
    std::unique_ptr<SpeechWorker> speech;
    bool speech_problem_told = false;
    bool speech_being_made = false; // the latest text has not reached the player yet

    void take_speech(std::uint64_t number, SpeechSynthesis synthesis) {
        if (closed || !speech || number != speech->current())
            return;
        speech_being_made = false;
        if (synthesis.clip) {
            owner.play_speech(std::move(*synthesis.clip));
            return;
        }
        if (!synthesis.problem.empty() && !speech_problem_told) {
            speech_problem_told = true;
            owner.console_line("speech not played: " + synthesis.problem + "\n");
        }
    }
};

double window_scale(int free_width, int free_height, int window_width, int window_height) {
    if (free_width <= 0 || free_height <= 0 || window_width <= 0 || window_height <= 0)
        return 1;
    const double scale = std::min(static_cast<double>(free_width) / window_width,
                                  static_cast<double>(free_height) / window_height);
    return std::min(scale, 1.0);
}

QtToolkit::QtToolkit(std::filesystem::path data_root, QtSoundPlayer::OutputMaker make_sound_output)
    : Toolkit(std::move(data_root)) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::logic_error("QtToolkit needs a QApplication");
    // The program learns of the close from the Closed event; the application must not quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // QApplication takes the user's locale; numbers are printed with a decimal point whatever it
    // is.
    std::setlocale(LC_NUMERIC, "C");
    impl_ = std::make_unique<Impl>(*this);
    impl_->make_sound_output = std::move(make_sound_output);
}

QtToolkit::~QtToolkit() = default;

QWidget* QtToolkit::window_widget() const { return impl_->window.get(); }

QWidget* QtToolkit::top_level_widget() const {
    if (impl_->view)
        return impl_->view.get();
    return impl_->window.get();
}

// ---- Window and controls -------------------------------------------------------------------

int QtToolkit::screen_width() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 1920;
}

int QtToolkit::screen_height() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 1080;
}

void QtToolkit::on_window_opened() {
    const WindowLayout& layout = window_layout();
    Impl& impl = *impl_;
    if (!impl.window) {
        impl.window = std::make_unique<WindowWidget>();
        impl.window->on_left_press = [&impl](QPoint at) { impl.take_click(at); };
        impl.window->on_mouse_move = [&impl](QPoint at) { impl.take_mouse_move(at); };
        impl.window->on_close = [&impl] { impl.close_window(); };
        impl.window->setMouseTracking(true);
        impl.window->setAutoFillBackground(true);
        impl.window->installEventFilter(&impl.key_filter);
    }
    WindowWidget& window = *impl.window;
    window.setWindowTitle(to_qstring(layout.title));
    window.setFixedSize(layout.width, layout.height);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, to_qcolor(layout.background));
    window.setPalette(palette);

    // On a screen too small for the window the whole window is shown scaled down to fit.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
    // A scaled window also leaves room for the frame a window manager puts around it.
    const bool fits = layout.width <= free.width() && layout.height <= free.height();
    const QSize room = fits ? free.size() : free.size() - scaled_window_frame;
    const double scale = window_scale(room.width(), room.height(), layout.width, layout.height);
    QWidget* top = &window;
    if (scale < 1) {
        if (!impl.view) {
            impl.view = std::make_unique<ScaledView>(window, scale);
            impl.view->on_close = [&impl] { impl.close_window(); };
        } else {
            impl.view->scale_view(scale);
        }
        impl.view->setWindowTitle(window.windowTitle());
        impl.view->setPalette(palette);
        top = impl.view.get();
    }
    // x_percent of the free space left of the window: 0 is the left edge, 50 centres it.
    const QSize framed =
        fits ? QSize(layout.width, layout.height) : top->size() + scaled_window_frame;
    const int free_width = std::max(0, free.width() - framed.width());
    const int free_height = std::max(0, free.height() - framed.height());
    top->move(free.x() + free_width * std::clamp(layout.x_percent, 0, 100) / 100,
              free.y() + free_height * std::clamp(layout.y_percent, 0, 100) / 100);
    window.show();
    top->show();
    impl.open = true;
    impl.closed = false;
}

void QtToolkit::on_controls_added(std::size_t first_new_control) {
    Impl& impl = *impl_;
    if (!impl.window)
        return;
    const std::vector<Control>& all = controls();
    for (std::size_t index = first_new_control; index < all.size(); ++index) {
        QWidget* widget = impl.make_control_widget(all[index]);
        if (widget == nullptr)
            continue;
        widget->setObjectName(to_qstring(all[index].name));
        install_filter_on_tree(*widget, impl.key_filter);
        widget->show();
    }
}

void QtToolkit::on_area_placed(int area) {
    Impl& impl = *impl_;
    if (!impl.window || area < 0)
        return;
    const AreaSettings& settings = area_settings(area);
    auto* widget = new AreaWidget(*impl.window, canvas(area));
    widget->setObjectName(QStringLiteral("area%1").arg(area));
    widget->setGeometry(settings.x, settings.y, settings.width, settings.height);
    widget->on_left_press = [&impl](QPoint at) { impl.take_click(at); };
    widget->on_mouse_move = [&impl](QPoint at) { impl.take_mouse_move(at); };
    widget->installEventFilter(&impl.key_filter);
    widget->show();
    if (static_cast<std::size_t>(area) >= impl.areas.size())
        impl.areas.resize(static_cast<std::size_t>(area) + 1, nullptr);
    impl.areas[static_cast<std::size_t>(area)] = widget;
}

int QtToolkit::updown_value(std::string_view name) const {
    const QSpinBox* spin_box = impl_->updown(name);
    return spin_box != nullptr ? spin_box->value() : 0;
}

void QtToolkit::set_updown_value(std::string_view name, int value) {
    if (QSpinBox* spin_box = impl_->updown(name))
        spin_box->setValue(value);
}

std::string QtToolkit::combo_text(std::string_view name) const {
    const QComboBox* combo_box = impl_->combo_box(name);
    return combo_box != nullptr ? combo_box->currentText().toStdString() : "";
}

void QtToolkit::set_combo_text(std::string_view name, std::string_view text) {
    if (QComboBox* combo_box = impl_->combo_box(name))
        combo_box->setEditText(to_qstring(text));
}

void QtToolkit::set_combo_items(std::string_view name, const std::vector<std::string>& items) {
    QComboBox* combo_box = impl_->combo_box(name);
    if (combo_box == nullptr)
        return;
    const QString text = combo_box->currentText();
    combo_box->clear();
    for (const std::string& item : items)
        combo_box->addItem(to_qstring(item));
    combo_box->setEditText(text);
}

void QtToolkit::on_window_title_changed() {
    Impl& impl = *impl_;
    if (impl.window)
        impl.window->setWindowTitle(to_qstring(window_title()));
    if (impl.view)
        impl.view->setWindowTitle(to_qstring(window_title()));
}

void QtToolkit::print(std::string_view widget, std::string_view text) {
    if (QPlainTextEdit* terminal = impl_->terminal(widget))
        append_to_terminal(*terminal, to_qstring(text));
}

TypedLine QtToolkit::read_line(std::string_view widget) {
    Impl& impl = *impl_;
    QPlainTextEdit* terminal = impl.terminal(widget);
    if (terminal == nullptr || !impl.open)
        return TypedLine::closed();
    Impl::LineRead read;
    read.terminal = terminal;
    Impl::LineRead* const outer = std::exchange(impl.line, &read);
    terminal->setFocus();
    impl.spin_until([&] { return read.done || !impl.open; });
    impl.line = outer;
    if (!read.done)
        return TypedLine::closed();
    if (read.escaped)
        return TypedLine::escaped();
    return TypedLine::entered(std::move(read.text));
}

// ---- Drawing -------------------------------------------------------------------------------

void QtToolkit::on_show(int area) {
    AreaWidget* widget = impl_->area(area);
    if (widget == nullptr)
        return;
    widget->update();
    std::vector<int>& due = impl_->due_areas;
    if (std::find(due.begin(), due.end(), area) == due.end())
        due.push_back(area);
}

void QtToolkit::flush() {
    for (const int area : std::exchange(impl_->due_areas, {}))
        if (AreaWidget* widget = impl_->area(area))
            widget->repaint();
    // A scaled window reaches the screen through its view.
    if (impl_->view)
        impl_->view->viewport()->repaint();
}

// ---- Events and time -----------------------------------------------------------------------

Event QtToolkit::next_event() {
    Impl& impl = *impl_;
    impl.spin_until([&] { return !impl.events.empty() || !impl.open; });
    if (impl.events.empty())
        return Event::of(Event::Kind::Closed);
    return impl.take_event();
}

Event QtToolkit::next_event_or_mouse_move() {
    Impl& impl = *impl_;
    impl.moved = false;
    const bool outer = std::exchange(impl.moves_wanted, true);
    impl.spin_until([&] { return !impl.events.empty() || impl.moved || !impl.open; });
    impl.moves_wanted = outer;
    if (!impl.events.empty())
        return impl.take_event();
    if (impl.moved)
        return Event::of(Event::Kind::MouseMove);
    return Event::of(Event::Kind::Closed);
}

bool QtToolkit::window_open() const { return impl_->open; }

Point QtToolkit::mouse_position() const { return impl_->mouse; }

void QtToolkit::wait(double seconds) {
    Impl& impl = *impl_;
    if (impl.closed)
        return;
    const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 2e9) : 0;
    bool due = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        due = true;
        impl.wake();
    });
    // Even a wait of 0 runs the loop once, so pending window events are served.
    timer.start(static_cast<int>(std::lround(milliseconds)));
    ++impl.sleeping;
    impl.spin_until([&] { return due || impl.closed; });
    --impl.sleeping;
}

void QtToolkit::drop_pending_input() {
    Impl& impl = *impl_;
    // What the window system still holds is delivered now, and dropped with the rest.
    impl.dropping = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    impl.dropping = false;
    impl.drop_queued_input();
}

int QtToolkit::start_timer(int period_ms) {
    Impl& impl = *impl_;
    const int id = impl.next_timer_id++;
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    // A period of 0 would tick on every loop pass and flood the queue.
    timer->setInterval(std::max(period_ms, 1));
    QObject::connect(timer.get(), &QTimer::timeout, [&impl, id] { impl.queue(Event::tick(id)); });
    timer->start();
    impl.timers[id] = std::move(timer);
    return id;
}

void QtToolkit::stop_timer(int id) {
    Impl& impl = *impl_;
    impl.timers.erase(id);
    std::erase_if(impl.events, [id](const Event& event) { return event.is_timer(id); });
}

void QtToolkit::on_periodic_ticks_requested() {
    if (!impl_->periodic.isActive())
        impl_->periodic.start();
}

int QtToolkit::running_timer_count() const {
    const Impl& impl = *impl_;
    int count = impl.periodic.isActive() ? 1 : 0;
    for (const auto& [id, timer] : impl.timers)
        count += timer->isActive() ? 1 : 0;
    return count;
}

std::uint64_t QtToolkit::milliseconds() const {
    return static_cast<std::uint64_t>(impl_->clock.elapsed());
}

std::int64_t QtToolkit::clock_seconds() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// ---- Sound ---------------------------------------------------------------------------------

void QtToolkit::play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) {
    Impl& impl = *impl_;
    // A closed window plays nothing more.
    if (impl.closed)
        return;
    if (!impl.sound) {
        if (!clip)
            return;
        impl.sound = std::make_unique<QtSoundPlayer>(impl.make_sound_output);
    }
    impl.sound->play(static_cast<std::size_t>(channel), std::move(clip));
}

void QtToolkit::speak(std::string_view text) {
    Impl& impl = *impl_;
    if (impl.closed)
        return;
    stop_speech();
    if (text.empty())
        return;
    if (!impl.speech)
        impl.speech = std::make_unique<SpeechWorker>(
            [&impl](std::uint64_t number, SpeechSynthesis synthesis) {
                // On the worker's thread: the clip goes to the window's thread to be played.
                auto made = std::make_shared<SpeechSynthesis>(std::move(synthesis));
                QMetaObject::invokeMethod(
                    &impl.speech_receiver,
                    [&impl, number, made] { impl.take_speech(number, std::move(*made)); },
                    Qt::QueuedConnection);
            });
    impl.speech->speak(std::string(text));
    impl.speech_being_made = true;
}

bool QtToolkit::speaking() const {
    const Impl& impl = *impl_;
    return !impl.closed && (impl.speech_being_made || (impl.sound && impl.sound->speech_playing()));
}

void QtToolkit::on_speech_stopped() {
    impl_->speech_being_made = false;
    if (impl_->speech)
        impl_->speech->cancel();
}

bool QtToolkit::end_sound(std::chrono::milliseconds patience) {
    return !impl_->sound || impl_->sound->finish(patience);
}

} // namespace kubolux
