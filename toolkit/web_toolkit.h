// The browser backend of the toolkit: the window is the page's stage (web/page.js), with HTML
// controls over one canvas, and the program's waits suspend the program through Asyncify until
// the page has input for it or the time is up, so an idle page takes no processor time.
#pragma once

#include "toolkit/toolkit.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace kubolux {

// The page's script must be loaded before the program runs: every call reaches the page's
// object `KuboluxPage` (web/page.js). Controls are found there by their control names.
class WebToolkit final : public Toolkit {
  public:
    explicit WebToolkit(std::filesystem::path data_root);
    ~WebToolkit() override;

    int screen_width() const override;
    int screen_height() const override;
    int updown_value(std::string_view name) const override;
    void set_updown_value(std::string_view name, int value) override;
    std::string combo_text(std::string_view name) const override;
    void set_combo_text(std::string_view name, std::string_view text) override;
    void set_combo_items(std::string_view name, const std::vector<std::string>& items) override;
    void print(std::string_view widget, std::string_view text) override;
    TypedLine read_line(std::string_view widget) override;
    void flush() override;

    Event next_event() override;
    Event next_event_or_mouse_move() override;
    bool window_open() const override { return open_; }
    Point mouse_position() const override { return mouse_; }
    void wait(double seconds) override;
    void drop_pending_input() override;
    int start_timer(int period_ms) override;
    void stop_timer(int id) override;
    std::uint64_t milliseconds() const override;
    std::int64_t clock_seconds() const override;
    // The page's voice (web/voice.js) makes the samples in a worker of its own, loaded with the
    // first text; they play on the speech channel once the page has them.
    void speak(std::string_view text) override;
    // Whether speech is heard now or waits for the feedback sound, by the clips' lengths.
    bool speaking() const override;
    void console_line(std::string_view text) override;

  protected:
    void on_window_opened() override;
    void on_window_title_changed() override;
    void on_controls_added(std::size_t first_new_control) override;
    void on_area_placed(int area) override;
    void on_show(int area) override;
    void on_periodic_ticks_requested() override;
    void play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) override;
    void on_sound_file(std::string_view relative_path, bool found, bool played) override;
    void on_speech_stopped() override;

  private:
    // What the page's input queue held: an event for the program, with where a click was.
    struct Input {
        Event event;
        Point at;
    };
    struct Timer {
        int id = 0;
        std::uint64_t period_ms = 1;
        std::uint64_t due_ms = 0;
    };
    // The page is told by number (web/page.js): keep the order.
    enum class Listening { events, sleeping, line };

    // One pass of the page's own loop: brings what was shown to the page, suspends until the
    // page has input (or a move, with moves_wanted), or until the deadline, the next tick of
    // the periodic callbacks or the next timer is due, then takes the page's input and runs
    // what fell due.
    void serve(std::optional<std::uint64_t> deadline_ms, bool moves_wanted);
    void take_page_input();
    void take_input(Input input);
    void run_due_ticks_and_timers();
    Event take_event();
    void close_window();
    void push_shown_areas();
    void push_area(int area);
    bool is_terminal(std::string_view widget) const;
    void take_line_key(int code);
    // The page's samples of the text spoken last, when it has them, onto the speech channel.
    void take_speech();

    bool open_ = false;
    bool closed_ = false;
    Point mouse_;
    bool moved_ = false;
    Listening listening_ = Listening::events;
    std::deque<Input> events_;
    // A line being typed for read_line.
    struct LineRead {
        std::string widget;
        std::string text; // UTF-8
        bool done = false;
        bool escaped = false;
    };
    std::optional<LineRead> line_;
    std::vector<Timer> timers_;
    int next_timer_id_ = 1;
    std::uint64_t next_tick_ms_ = 0;
    std::vector<int> due_areas_; // shown since they last reached the page
    // What the page shows of each area, to find the rows and columns a show has changed.
    std::map<int, std::vector<std::uint32_t>> on_page_;
    std::vector<std::uint8_t> rgba_; // the changed part, as the page's image data takes it
    double start_ms_ = 0;
    // A text given to the page's voice whose samples have not come yet.
    bool speech_being_made_ = false;
    // When the channels' clips end, in milliseconds of the clock.
    std::int64_t feedback_ends_ms_ = 0;
    std::int64_t speech_ends_ms_ = 0;
};

} // namespace kubolux
