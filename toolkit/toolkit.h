// The program's seam to the window system: every screen, clock, sound and file operation of the
// program goes through Toolkit. Drawing, fonts, pictures and files are shared code here; the
// window, its controls, events, time and sound are left to a backend (the Qt window, or the
// scripted twin that tests drive).
//
// Sections: events; the toolkit (window and controls, drawing, fonts, pictures, events and time,
// sound and speech, files).
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/files.h"
#include "toolkit/font.h"
#include "toolkit/layout.h"
#include "toolkit/picture_file.h"
#include "toolkit/user_folders.h"
#include "toolkit/wav_file.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

// Key codes: a printable Latin-1 character is its own code; these name the other keys the
// program reads. The arrows lie beyond every character code.
inline constexpr int backspace_key = 8;
inline constexpr int enter_key = 13;
inline constexpr int escape_key = 27;
inline constexpr int left_key = 0x110001;
inline constexpr int right_key = 0x110002;
inline constexpr int up_key = 0x110003;
inline constexpr int down_key = 0x110004;
inline constexpr int f1_key = 0x110005;

// The main screen's terminal, the four-line text field that questions and messages go to, by the
// name the control bar's markup gives it.
inline constexpr const char* terminal = "term";

struct Event {
    enum class Kind { None, Button, Click, Key, Timer, MouseMove, Closed };
    Kind kind = Kind::None;
    std::string button; // Kind::Button: the button's name
    std::string widget; // Kind::Click: the terminal clicked; empty for the window and its areas
    int key = 0;        // Kind::Key: the key code, escape_key for Escape
    int timer = 0;      // Kind::Timer: the id that start_timer returned

    static Event of(Kind kind) {
        Event event;
        event.kind = kind;
        return event;
    }
    static Event pressed(std::string name) {
        Event event = of(Kind::Button);
        event.button = std::move(name);
        return event;
    }
    static Event key_press(int code) {
        Event event = of(Kind::Key);
        event.key = code;
        return event;
    }
    static Event tick(int id) {
        Event event = of(Kind::Timer);
        event.timer = id;
        return event;
    }

    bool is_button(std::string_view name) const { return kind == Kind::Button && button == name; }
    bool is_click() const { return kind == Kind::Click; }
    bool is_click_on(std::string_view name) const { return is_click() && widget == name; }
    bool is_key(int code) const { return kind == Kind::Key && key == code; }
    bool is_timer(int id) const { return kind == Kind::Timer && timer == id; }
};

// What read_line got: the line typed and ended with ENTER, or how the reading ended without one.
struct TypedLine {
    enum class End {
        enter,  // the line was typed and ended with ENTER
        escape, // Escape was pressed: the reader wants to stop; what was typed is dropped
        closed, // the window was closed meanwhile, or the widget is no terminal
    };
    End end = End::closed;
    std::string text; // End::enter: the line, UTF-8, without its ENTER; else empty

    static TypedLine entered(std::string line) { return {End::enter, std::move(line)}; }
    static TypedLine escaped() { return {End::escape, {}}; }
    static TypedLine closed() { return {End::closed, {}}; }
    bool operator==(const TypedLine&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
};

// ---- How speech and the feedback sounds share the ear ----------------------------------------
// Speech that is ready while a feedback sound plays waits for it, so that the sound masks no
// word: it begins when the sound ends, or, when the sound still plays after
// speech_waits_for_feedback_ms, the sound fades out over fade_under_speech_ms from then on and
// the speech begins once it is silent. (The wait covers the start jingle of 1.3 s, with the time
// a sound server may take over the first sound of a program.) No sound is cut off: one stopped
// before its end (by a new sound on its channel, a stop or the close) fades out over
// sound_fade_out_ms.
inline constexpr int speech_waits_for_feedback_ms = 2500;
inline constexpr int fade_under_speech_ms = 300;
inline constexpr int sound_fade_out_ms = 30;

// When speech that is ready now begins, with the feedback sound still playing for
// feedback_left_ms (0 or less: quiet), and when that sound begins to fade out for it, if it must:
// the rule above, reckoned from the sound's length. (A backend whose sound server is slow to
// begin a sound asks it how long the sound still plays, until the wait is over.)
struct SpeechEntry {
    std::int64_t starts_in_ms = 0;
    std::optional<std::int64_t> feedback_fades_in_ms;
    bool operator==(const SpeechEntry&) const = default;
};
SpeechEntry speech_entry(std::int64_t feedback_left_ms);

// How long a clip plays, in milliseconds (0 for one that cannot play).
std::int64_t clip_milliseconds(const SoundClip& clip);

class Toolkit {
  public:
    explicit Toolkit(std::filesystem::path data_root);
    virtual ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // ---- Window and controls -------------------------------------------------------------
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    // Opens the window from a layout string ("TITLE;,x=50%,y=50%,xs=..,ys=..,bgcolor=..").
    void open_window(std::string_view layout);
    // Adds the controls of a markup string, laid out with the metrics of MarkupMetrics.
    void add_controls(std::string_view markup);
    // Places a graphic area from its settings string and returns its handle (0, 1, ...);
    // -1 for settings that cannot be read.
    int place_area(std::string_view settings);

    const WindowLayout& window_layout() const { return window_; }
    const std::vector<Control>& controls() const { return controls_; }
    int area_count() const { return static_cast<int>(areas_.size()); }
    const AreaSettings& area_settings(int area) const { return areas_.at(area).settings; }

    virtual int updown_value(std::string_view name) const = 0;
    virtual void set_updown_value(std::string_view name, int value) = 0;
    // A combo box is a field that the user types into or picks one of its items for. Its text
    // as it stands; "" for a widget that is no combo box.
    virtual std::string combo_text(std::string_view name) const = 0;
    virtual void set_combo_text(std::string_view name, std::string_view text) = 0;
    // The items it offers, in order, in place of those it had; its text stays.
    virtual void set_combo_items(std::string_view name, const std::vector<std::string>& items) = 0;
    // The title the window shows: the layout's, until the program gives another.
    void set_window_title(std::string_view title);
    const std::string& window_title() const { return title_; }
    // Appends text to a terminal; the terminal keeps its last 1000 lines and shows the newest.
    virtual void print(std::string_view widget, std::string_view text) = 0;
    // Gives the terminal the focus and reads one typed line: ENTER ends it, Escape gives it up
    // (TypedLine). A closed window, or a widget that is no terminal, gives End::closed. Clicks,
    // other keys and button presses made while the line is typed are dropped.
    virtual TypedLine read_line(std::string_view widget) = 0;

    // ---- Drawing on the current target ---------------------------------------------------
    void begin_drawing(int area);
    int target() const { return target_; }
    Canvas& canvas(int area) { return areas_.at(area).canvas; }
    const Canvas& canvas(int area) const { return areas_.at(area).canvas; }

    void set_pixel(int x, int y, Rgb colour) { target_canvas_->set_pixel(x, y, colour); }
    Rgb pixel(int x, int y) const { return target_canvas_->pixel(x, y); }
    void line(int x0, int y0, int x1, int y1, Rgb colour);
    // A line from the end of the last line to (x, y).
    void line_to(int x, int y, Rgb colour);
    void fill_rect(int x, int y, int width, int height, Rgb colour);
    void fill_circle(int cx, int cy, int radius, Rgb colour);
    void clear(Rgb colour);
    // Text with its top left at (x, y) in the font selected last.
    void text(int x, int y, std::string_view utf8, Rgb colour);
    // Puts the target (or the given area) on screen.
    void show() { show(target_); }
    void show(int area);
    // Brings everything drawn so far to the screen now.
    virtual void flush() {}

    // ---- Fonts ---------------------------------------------------------------------------
    // Selects a font by name or description; an unknown name keeps the current font. The
    // built-in bitmap fonts are the installed DejaVu fonts, made on first use.
    bool select_font(std::string_view name_or_description);
    const Font& font() const { return *font_; }
    // Runs draw with the named font, then selects again the font that was selected before.
    template <class Draw> void with_font(std::string_view name, Draw draw) {
        const std::string before = font_name_;
        select_font(name);
        draw();
        select_font(before);
    }

    // ---- Pictures ------------------------------------------------------------------------
    // "load=PATH" or "AREA,load=PATH": the picture file as a pixmap; empty when it is missing
    // or broken.
    Pixmap load_pixmap(std::string_view command) const;
    // Window-level drawing at window coordinates: whatever part falls on a graphic area is
    // drawn into that area, which is then shown.
    void draw_pixmap_on_window(const Pixmap& pixmap, int x, int y);
    void fill_window_rect(int x, int y, int width, int height, Rgb colour);

    // ---- Events and time -----------------------------------------------------------------
    // The program acts only on input it was listening for. Clicks, keys and button presses
    // that arrive while it sleeps in wait() are dropped, and so are those still pending when
    // drop_pending_input() is called; input that arrives while it is busy otherwise comes from
    // the next next_event(). Timer ticks are kept, and closing the window is never dropped.
    //
    // Waits for the next event; Kind::Closed once the window is closed.
    virtual Event next_event() = 0;
    // The same, but a move of the mouse pointer also ends the wait, as Kind::MouseMove.
    virtual Event next_event_or_mouse_move() = 0;
    virtual bool window_open() const = 0;
    // The mouse position in window pixels.
    virtual Point mouse_position() const = 0;
    // A sleeping wait that keeps the window responsive and runs the periodic callbacks; it
    // sleeps also before the window opens, and returns at once when the window is closed.
    virtual void wait(double seconds) = 0;
    // Forgets the clicks, keys and button presses made so far and not yet taken (those still
    // on their way from the window system too); a close is kept.
    virtual void drop_pending_input() = 0;
    // A repeating timer whose ticks come from next_event; returns its id (never 0).
    virtual int start_timer(int period_ms) = 0;
    virtual void stop_timer(int id) = 0;
    // Runs callback on a 10 ms tick while the program waits; the callback returns whether it
    // still has work. The tick runs only while there is work: once every callback has answered
    // false it stops, until request_periodic_ticks() wakes it. Returns an id for
    // remove_periodic_callback, 0 when 100 callbacks are registered already.
    int add_periodic_callback(std::function<bool()> callback);
    void remove_periodic_callback(int id);
    // Wakes the tick: a callback has new work.
    void request_periodic_ticks();
    // Whether the 10 ms tick is running now.
    bool periodic_ticks_running() const { return ticks_running_; }
    virtual std::uint64_t milliseconds() const = 0;
    virtual std::int64_t clock_seconds() const = 0;

    // ---- Sound and speech ----------------------------------------------------------------
    // Sounds play in the background, never holding up the program, on two channels that are
    // heard together: the feedback sounds and speech. A new sound on a channel stops the one
    // still playing there; closing the window stops both.
    //
    // Plays a WAV file on the feedback channel. A missing file is silent, and so is a file the
    // program does not play (wav_file.h), which the console names with the reason.
    void play_sound(std::string_view relative_path);
    // Plays samples from memory on the speech channel, such as spoken text (16-bit mono at
    // espeak-ng's 22050 Hz). A clip that cannot be played (clip_problem) is silent, with the
    // reason on the console.
    void play_speech(SoundClip clip);
    // Speaks German text (UTF-8, in words) on the speech channel: the backend makes the sound in
    // the background and plays it as soon as it is made, stopping what was spoken before; the
    // program never waits for it. Empty text only stops. Without a voice the text is silent, and
    // the console says why once.
    virtual void speak(std::string_view text) = 0;
    // Stops the speech channel, and the text still being made ready to be spoken.
    void stop_speech();
    // Whether speech is still to be heard: the text of speak() is being made ready, or it (or a
    // clip of play_speech()) waits for the feedback sound or plays. False once it has played out,
    // after stop_speech() and once the window is closed.
    virtual bool speaking() const = 0;

    // ---- Files ---------------------------------------------------------------------------
    const Files& files() const { return files_; }
    // The user's own folders: the settings folder, and the data folder whose files are found
    // before the installed ones. None until set, as in the tests, which keep no settings.
    void set_user_folders(UserFolders folders);
    const UserFolders& user_folders() const { return user_folders_; }
    // Files below the user's settings folder; its root is empty while the user keeps none.
    const Files& settings_files() const { return settings_files_; }
    // The names of this machine and of the user the program runs for, as the system gives
    // them ("" where it gives none): files that several machines and users keep side by side in
    // one folder are named by them.
    virtual std::string host_name() const;
    virtual std::string user_name() const;
    virtual void console_line(std::string_view text);

    enum class SoundChannel { feedback, speech };

  protected:
    // The backend plays the clip on the channel, stopping what still plays there; without a
    // clip it only stops it. Returns at once.
    virtual void play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) = 0;
    // stop_speech() was called: the backend forgets the text it makes ready.
    virtual void on_speech_stopped() {}
    // Every WAV file play_sound was asked for: whether a regular file stood there and whether
    // it was played.
    virtual void on_sound_file(std::string_view relative_path, bool found, bool played) {
        (void)relative_path, (void)found, (void)played;
    }

    struct Area {
        AreaSettings settings;
        Canvas canvas;
    };
    virtual void on_window_opened() {}
    virtual void on_window_title_changed() {}
    virtual void on_controls_added(std::size_t first_new_control) { (void)first_new_control; }
    virtual void on_area_placed(int area) { (void)area; }
    virtual void on_show(int area) { (void)area; }
    // One tick: runs every callback once. Returns whether the tick goes on; when no callback
    // has work left the tick stops until the next request.
    bool run_periodic_callbacks();
    // The backend starts its tick (called when the tick is off and work arrives).
    virtual void on_periodic_ticks_requested() {}

  private:
    Files files_;
    UserFolders user_folders_;
    Files settings_files_{{}};
    WindowLayout window_;
    std::string title_;
    std::vector<Control> controls_;
    std::deque<Area> areas_; // a deque keeps canvases in place as areas are added
    Canvas no_target_{1, 1, 0xFFFFFF};
    Canvas* target_canvas_ = &no_target_;
    int target_ = -1;
    Point last_line_end_;
    FontLibrary fonts_;
    const Font* font_ = nullptr;
    std::string font_name_ = "9x15"; // the name or description the current font was selected by
    struct PeriodicCallback {
        int id = 0;
        std::function<bool()> callback; // empty once removed during a tick
    };
    std::vector<PeriodicCallback> periodic_callbacks_;
    int next_periodic_id_ = 1;
    bool in_periodic_callbacks_ = false;
    bool ticks_running_ = false;
};

} // namespace kubolux
