// The Qt backend of the toolkit: one top-level window with Qt widgets for the control bar,
// canvases shown without copying, and the program's waits run as nested event loops.
#pragma once

#include "toolkit/qt_sound.h"
#include "toolkit/toolkit.h"

#include <chrono>
#include <memory>

class QWidget;

namespace kubolux {

// The factor by which a window of the given size is shown in the free area of the screen: 1
// when it fits, else the largest factor at which the whole window fits.
double window_scale(int free_width, int free_height, int window_width, int window_height);

// Needs a QApplication that lives longer than the toolkit. The program never enters the
// application's own event loop: next_event(), wait() and read_line() run nested event loops
// until what they wait for has happened, so the window stays responsive while they block.
//
// Widgets are found by their objectName: each control is named after its control name, each
// graphic area "area<N>" for its handle N.
class QtToolkit final : public Toolkit {
  public:
    // Sounds play through Qt's audio sink, or through what `make_sound_output` makes.
    explicit QtToolkit(std::filesystem::path data_root,
                       QtSoundPlayer::OutputMaker make_sound_output = {});
    ~QtToolkit() override;

    // The window in its own coordinates, holding the controls and areas; nullptr before
    // open_window.
    QWidget* window_widget() const;
    // What the screen shows: the window itself, or the view that shows it scaled down on a
    // screen too small for it.
    QWidget* top_level_widget() const;

    int screen_width() const override;
    int screen_height() const override;
    int updown_value(std::string_view name) const override;
    void set_updown_value(std::string_view name, int value) override;
    std::string combo_text(std::string_view name) const override;
    void set_combo_text(std::string_view name, std::string_view text) override;
    void set_combo_items(std::string_view name, const std::vector<std::string>& items) override;
    void print(std::string_view widget, std::string_view text) override;
    // nullopt also for a widget that is no terminal.
    TypedLine read_line(std::string_view widget) override;
    void flush() override;

    Event next_event() override;
    Event next_event_or_mouse_move() override;
    bool window_open() const override;
    Point mouse_position() const override;
    // Returns at once when the window has been closed.
    void wait(double seconds) override;
    void drop_pending_input() override;
    int start_timer(int period_ms) override;
    void stop_timer(int id) override;
    std::uint64_t milliseconds() const override;
    std::int64_t clock_seconds() const override;
    // Synthesises with espeak-ng on a thread of its own; the clip plays once the window's
    // thread next serves its events (in any wait), if no newer text or stop came meanwhile.
    void speak(std::string_view text) override;
    bool speaking() const override;

    // Stops the sound and ends its thread, waiting at most `patience` for it. False when a
    // sound server that does not answer holds the thread still: the program should then end
    // with std::_Exit, as the clean-up at its exit would wait on that server too.
    bool end_sound(std::chrono::milliseconds patience);

    // How many timers run now: the program's repeating timers and the 10 ms tick. An idle
    // program has none, so it takes no processor time.
    int running_timer_count() const;

  protected:
    void on_window_opened() override;
    void on_window_title_changed() override;
    void on_controls_added(std::size_t first_new_control) override;
    void on_area_placed(int area) override;
    void on_show(int area) override;
    void on_periodic_ticks_requested() override;
    void play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) override;
    void on_speech_stopped() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kubolux
