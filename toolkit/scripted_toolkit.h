// The scripted twin of the Qt window, for tests and tools: a virtual clock that waits advance at
// once, a script of user events, offscreen canvases, a transcript of every terminal and the lists
// of sounds played and texts spoken. When the script runs out the window counts as closed, so
// nothing can hang.
#pragma once

#include "toolkit/toolkit.h"

#include <deque>
#include <map>

namespace kubolux {

class ScriptedToolkit : public Toolkit {
  public:
    // The virtual clock starts at this many seconds of wall-clock time.
    static constexpr std::int64_t clock_epoch_seconds = 1'800'000'000;

    explicit ScriptedToolkit(std::filesystem::path data_root, int screen_width = 1920,
                             int screen_height = 1080);

    // ---- The script: each step comes `after` seconds after the step before it was taken
    // (or after the start). Like the window, the twin drops the clicks, keys, presses and
    // typed lines whose time comes while the program sleeps in a wait; a step whose time has
    // passed while the program was busy comes as soon as it waits for an event.
    ScriptedToolkit& press(std::string button, double after = 0);
    // A click at window coordinates; the mouse moves there first. A click inside a terminal's
    // rectangle names the terminal.
    ScriptedToolkit& click(int x, int y, double after = 0);
    ScriptedToolkit& key(int code, double after = 0);
    // A line typed into the terminal for read_line.
    ScriptedToolkit& type_line(std::string line, double after = 0);
    // Moves the mouse when the clock reaches the step's time; only next_event_or_mouse_move
    // reports it as an event.
    ScriptedToolkit& move_mouse(int x, int y, double after = 0);
    // Leaves the text in a combo box when the clock reaches the step's time, as a user who
    // types it there or picks it from the items: the field takes it in a sleeping wait too,
    // and it makes no event.
    ScriptedToolkit& type_into(std::string combo_box, std::string text, double after = 0);
    // Closes the window when the clock reaches the step's time, in a sleeping wait too.
    ScriptedToolkit& close_window(double after = 0);
    // Runs action when the step's time comes in an event wait; steps that the action scripts
    // come next, before the rest of the script. Lets a test answer from what the screen shows.
    ScriptedToolkit& act(std::function<void(ScriptedToolkit&)> action, double after = 0);
    bool script_done() const { return script_.empty(); }

    // ---- What happened
    // Every WAV file play_sound was asked for.
    struct PlayedSound {
        std::uint64_t at_ms = 0;
        std::string path;
        bool exists = false; // a regular file stood there
        bool played = false; // and it was a WAV file the program plays
    };
    const std::vector<PlayedSound>& sounds() const { return sounds_; }
    // Every clip handed to the speech channel; an empty clip where the speech was stopped.
    struct Speech {
        std::uint64_t at_ms = 0;
        std::shared_ptr<const SoundClip> clip;
    };
    const std::vector<Speech>& speech() const { return speech_; }
    // Every text given to speak(), and an empty text where speaking stopped: by stop_speech(),
    // an empty text or the close, while a text was being spoken. No sound is made of them.
    struct Spoken {
        std::uint64_t at_ms = 0;
        std::string text;
    };
    const std::vector<Spoken>& spoken() const { return spoken_; }
    // What the two channels let be heard, in the order it was asked for: a feedback sound by its
    // file, speech by its text ("" for a clip of play_speech), from when until it is silent. A
    // text of speak() is heard for speech_ms_per_character a character, and at once: the twin
    // makes no sound of it. Speech stopped before it began is left out.
    struct Heard {
        SoundChannel channel = SoundChannel::feedback;
        std::string what;
        std::uint64_t from_ms = 0;
        std::uint64_t to_ms = 0;
        bool faded = false; // stopped before its end: it fades out until to_ms
    };
    const std::vector<Heard>& heard() const { return heard_; }
    static constexpr int speech_ms_per_character = 70;
    // Everything printed to the widget, in order.
    const std::string& transcript(std::string_view widget = terminal) const;
    void clear_transcript(std::string_view widget = terminal);
    int show_count(int area) const;
    std::uint64_t now_ms() const { return now_ms_; }
    // When the window was closed (by the script, or because the script ran out); nullopt while
    // it is open.
    std::optional<std::uint64_t> closed_at_ms() const {
        return closed_ ? std::optional(closed_at_ms_) : std::nullopt;
    }
    const std::vector<std::string>& console() const { return console_; }
    // The items a combo box offers; none for a widget that is no combo box.
    std::vector<std::string> combo_items(std::string_view name) const;
    // The names host_name() and user_name() give, the same on every machine.
    static constexpr const char* twin_host_name = "rechner";
    static constexpr const char* twin_user_name = "kind";
    // Called after every show of an area, with the area's handle: lets a test see what the
    // screen showed and when.
    void watch_shows(std::function<void(int area)> watcher) { show_watcher_ = std::move(watcher); }

    // ---- Toolkit
    int screen_width() const override { return screen_width_; }
    int screen_height() const override { return screen_height_; }
    int updown_value(std::string_view name) const override;
    void set_updown_value(std::string_view name, int value) override;
    std::string combo_text(std::string_view name) const override;
    void set_combo_text(std::string_view name, std::string_view text) override;
    void set_combo_items(std::string_view name, const std::vector<std::string>& items) override;
    void print(std::string_view widget, std::string_view text) override;
    TypedLine read_line(std::string_view widget) override;
    Event next_event() override;
    Event next_event_or_mouse_move() override;
    void drop_pending_input() override;
    bool window_open() const override { return open_; }
    Point mouse_position() const override { return mouse_; }
    void wait(double seconds) override;
    int start_timer(int period_ms) override;
    void stop_timer(int id) override;
    std::uint64_t milliseconds() const override { return now_ms_; }
    std::int64_t clock_seconds() const override;
    std::string host_name() const override { return twin_host_name; }
    std::string user_name() const override { return twin_user_name; }
    void console_line(std::string_view text) override;
    void speak(std::string_view text) override;
    bool speaking() const override;

  protected:
    void play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) override;
    void on_speech_stopped() override;
    void on_sound_file(std::string_view relative_path, bool found, bool played) override;
    void on_window_opened() override;
    void on_controls_added(std::size_t first_new_control) override;
    void on_show(int area) override;
    void on_periodic_ticks_requested() override;

  private:
    enum class StepKind { Button, Click, Key, Line, MouseMove, Edit, Close, Action };
    struct Step {
        StepKind kind;
        std::uint64_t delay_ms = 0;
        std::string text;
        int x = 0;
        int y = 0;
        int key = 0;
        std::function<void(ScriptedToolkit&)> action = {};
        std::string target = {}; // the combo box of an edit
    };
    struct Timer {
        int id = 0;
        std::uint64_t period_ms = 0;
        std::uint64_t due_ms = 0;
    };

    ScriptedToolkit& add_step(Step step, double after);
    std::uint64_t head_due_ms() const;
    // Moves the clock to `until`, running the periodic callbacks of every 10 ms tick, applying
    // due mouse moves and a due close and queueing ticks of timers that fall due meanwhile;
    // with stop_at_tick the clock stops at the first tick, with stop_at_move at the first move.
    // While the program sleeps, input that falls due is dropped. Returns whether a mouse move
    // was applied.
    bool advance_to(std::uint64_t until, bool stop_at_tick = false, bool stop_at_move = false,
                    bool sleeping = false);
    bool apply_due_steps(bool sleeping);
    bool head_applies_while(bool sleeping) const;
    static bool is_input(StepKind kind);
    Event wait_for_event(bool mouse_moves_count);
    Event take_head_step();
    void run_head_action();
    void close();
    // The name of the terminal whose rectangle holds the window point; empty for none.
    std::string terminal_at(int x, int y) const;
    // Speech of that long begins to be heard, after the feedback sound (toolkit.h).
    void begin_speech(std::string text, std::int64_t duration_ms);
    // Stops what the entry lets be heard, fading it out over fade_ms from now; speech that has
    // not begun yet is left out of what is heard.
    void silence(std::optional<std::size_t>& entry, int fade_ms);

    int screen_width_;
    int screen_height_;
    bool open_ = false;
    bool closed_ = false; // the window was open and has been closed
    std::uint64_t closed_at_ms_ = 0;
    Point mouse_;
    std::uint64_t now_ms_ = 0;
    std::uint64_t last_step_ms_ = 0;
    std::uint64_t next_tick_ms_ = 10;
    std::deque<Step> script_;
    // While an action runs, its steps go here, in order, instead of the script's end.
    std::optional<std::size_t> insert_at_;
    std::deque<Event> pending_;
    std::vector<Timer> timers_;
    int next_timer_id_ = 1;
    std::map<std::string, int, std::less<>> updowns_;
    struct ComboBox {
        std::string text;
        std::vector<std::string> items;
    };
    std::map<std::string, ComboBox, std::less<>> combo_boxes_;
    std::map<std::string, std::string, std::less<>> transcripts_;
    std::map<int, int> show_counts_;
    std::vector<PlayedSound> sounds_;
    std::vector<Speech> speech_;
    std::vector<Spoken> spoken_;
    std::vector<Heard> heard_;
    std::optional<std::size_t> heard_feedback_; // what each channel plays now, in heard_
    std::optional<std::size_t> heard_speech_;
    std::string last_sound_file_;
    std::vector<std::string> console_;
    std::function<void(int)> show_watcher_;
};

} // namespace kubolux
