// The browser backend of the toolkit: the calls into the page's script, the waits that suspend
// the program through Asyncify, the input queue, the timers, the changed parts of the canvases
// and the sound and speech handed to Web Audio.
//
// Sections: the page's script; window and controls; drawing; events and time; sound.
#include "toolkit/web_toolkit.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kubolux {

// ---- The page's script (web/page.js) ------------------------------------------------------

// clang-format off
EM_JS(int, page_screen_width, (), { return KuboluxPage.screenWidth(); });
EM_JS(int, page_screen_height, (), { return KuboluxPage.screenHeight(); });
EM_JS(void, page_open_window, (const char* title, int width, int height, int background), {
    KuboluxPage.openWindow(UTF8ToString(title), width, height, background);
});
EM_JS(void, page_set_title, (const char* title), { KuboluxPage.setTitle(UTF8ToString(title)); });
EM_JS(void, page_add_control, (int kind, const char* name, const char* label, int x, int y,
                               int width, int height, int min, int max, int start, int lines,
                               int scrollback, const char* font), {
    KuboluxPage.addControl({kind: kind, name: UTF8ToString(name), label: UTF8ToString(label),
                            x: x, y: y, width: width, height: height, min: min, max: max,
                            start: start, lines: lines, scrollback: scrollback,
                            font: UTF8ToString(font)});
});
EM_JS(void, page_place_area, (int area, int x, int y, int width, int height, int background), {
    KuboluxPage.placeArea(area, x, y, width, height, background);
});
EM_JS(void, page_put_pixels, (int area, const std::uint8_t* rgba, int x, int y, int width,
                              int height), {
    KuboluxPage.putPixels(area, HEAPU8.subarray(rgba, rgba + width * height * 4), x, y, width,
                          height);
});
EM_JS(int, page_updown_value, (const char* name), {
    return KuboluxPage.updownValue(UTF8ToString(name));
});
EM_JS(void, page_set_updown_value, (const char* name, int value), {
    KuboluxPage.setUpdownValue(UTF8ToString(name), value);
});
EM_JS(char*, page_combo_text, (const char* name), {
    const text = KuboluxPage.comboText(UTF8ToString(name));
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, page_set_combo_text, (const char* name, const char* text), {
    KuboluxPage.setComboText(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, page_set_combo_items, (const char* name, const char* items), {
    const joined = UTF8ToString(items);
    KuboluxPage.setComboItems(UTF8ToString(name), joined === "" ? [] : joined.split("\n"));
});
EM_JS(void, page_print, (const char* widget, const char* text), {
    KuboluxPage.print(UTF8ToString(widget), UTF8ToString(text));
});
EM_JS(void, page_remove_last_character, (const char* widget), {
    KuboluxPage.removeLastCharacter(UTF8ToString(widget));
});
EM_JS(void, page_begin_line, (const char* widget), {
    KuboluxPage.beginLine(UTF8ToString(widget));
});
EM_JS(void, page_end_line, (), { KuboluxPage.endLine(); });
EM_ASYNC_JS(int, page_wait_for_input, (double timeout_ms, int moves_wanted, int listening), {
    return await KuboluxPage.waitForInput(timeout_ms, moves_wanted !== 0, listening);
});
// The second the clock stands at when the page's address fixes it (for tests), or -1.
EM_JS(double, page_fixed_clock, (), { return KuboluxPage.fixedClock(); });
// The oldest input of the page's queue as "KIND\x1fNAME\x1fKEY\x1fX\x1fY" (KIND: B button,
// C click, K key, X closed, S speech made), in memory the caller frees; null for none.
EM_JS(char*, page_take_input, (), {
    const input = KuboluxPage.takeInput();
    if (input === null)
        return 0;
    const text = [input.kind, input.name || "", input.key || 0, input.x || 0, input.y || 0]
                     .join(String.fromCharCode(31));
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// Whether the pointer moved since the last call; its position goes to x and y.
EM_JS(int, page_take_move, (int* x, int* y), {
    const move = KuboluxPage.takeMove();
    HEAP32[x >> 2] = move.x;
    HEAP32[y >> 2] = move.y;
    return move.moved ? 1 : 0;
});
// Plays the samples on the channel after delay_ms; fade_feedback_in_ms (0 or more) fades the
// feedback channel's sound out from then on, for the speech that follows it.
EM_JS(void, page_play, (int channel, const std::int16_t* samples, int frames, int channels,
                        int rate, int delay_ms, int fade_feedback_in_ms), {
    KuboluxPage.play(channel, samples === 0 ? null
                                            : HEAP16.subarray(samples >> 1,
                                                              (samples >> 1) + frames * channels),
                     channels, rate, delay_ms, fade_feedback_in_ms);
});
EM_JS(void, page_sound_asked, (const char* path, int found, int played), {
    KuboluxPage.soundAsked(UTF8ToString(path), found !== 0, played !== 0);
});
// Speech: the page's voice makes the samples of a text in the background (web/voice.js) and
// queues an input "S" when it is done with the current text. page_speak answers whether the
// text is being made (not when the voice failed). page_take_speech gives the samples, in memory
// the caller frees, with their count in `frames` (0 when the text made none), or null with -1
// in `frames` when nothing is ready for the current text.
EM_JS(int, page_speak, (const char* text), {
    return KuboluxPage.speak(UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, page_cancel_speech, (), { KuboluxPage.cancelSpeech(); });
EM_JS(std::int16_t*, page_take_speech, (int* frames, int* rate), {
    const made = KuboluxPage.takeSpeech();
    HEAP32[frames >> 2] = made === null ? -1 : made.samples.length;
    if (made === null || made.samples.length === 0)
        return 0;
    HEAP32[rate >> 2] = made.rate;
    const copy = _malloc(made.samples.length * 2);
    HEAP16.set(made.samples, copy >> 1);
    return copy;
});
EM_JS(void, page_console_line, (const char* text), {
    KuboluxPage.consoleLine(UTF8ToString(text));
});
// clang-format on

namespace {

constexpr std::uint64_t periodic_interval_ms = 10;
// Unchanged rows between two changed ones up to this many are sent with them in one part.
constexpr int largest_row_gap = 8;

std::string utf8_of(int code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

void remove_last_utf8_character(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

std::vector<std::string> split_fields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\x1f', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

bool is_input(const Event& event) {
    return event.kind == Event::Kind::Button || event.is_click() || event.kind == Event::Kind::Key;
}

} // namespace

WebToolkit::WebToolkit(std::filesystem::path data_root)
    : Toolkit(std::move(data_root)), start_ms_(emscripten_get_now()) {}

WebToolkit::~WebToolkit() {
    page_play(0, nullptr, 0, 0, 0, 0, -1);
    page_play(1, nullptr, 0, 0, 0, 0, -1);
}

// ---- Window and controls -------------------------------------------------------------------

int WebToolkit::screen_width() const { return page_screen_width(); }
int WebToolkit::screen_height() const { return page_screen_height(); }

void WebToolkit::on_window_opened() {
    const WindowLayout& layout = window_layout();
    page_open_window(layout.title.c_str(), layout.width, layout.height,
                     static_cast<int>(layout.background));
    open_ = true;
    closed_ = false;
}

void WebToolkit::on_window_title_changed() { page_set_title(window_title().c_str()); }

void WebToolkit::on_controls_added(std::size_t first_new_control) {
    if (!open_)
        return;
    const std::vector<Control>& all = controls();
    const MarkupMetrics metrics;
    for (std::size_t index = first_new_control; index < all.size(); ++index) {
        const Control& control = all[index];
        int width = control.width;
        int height = control.height > 0 ? control.height : metrics.control_height;
        if (control.kind == ControlKind::Text) {
            // As the desktop sets it: at least as wide as the markup counts it, as high as the
            // controls of its row.
            width = std::max(control.width, static_text_width(control.label));
            height = std::max(control.height, metrics.control_height);
        }
        page_add_control(static_cast<int>(control.kind), control.name.c_str(),
                         control.label.c_str(), control.x, control.y, width, height, control.min,
                         control.max, control.start, control.lines, control.scrollback,
                         control.font.c_str());
    }
}

void WebToolkit::on_area_placed(int area) {
    if (area < 0)
        return;
    const AreaSettings& settings = area_settings(area);
    page_place_area(area, settings.x, settings.y, settings.width, settings.height,
                    static_cast<int>(settings.background));
    on_page_[area] = std::vector<std::uint32_t>(
        static_cast<std::size_t>(settings.width) * static_cast<std::size_t>(settings.height), 0);
    on_show(area);
}

int WebToolkit::updown_value(std::string_view name) const {
    return page_updown_value(std::string(name).c_str());
}

void WebToolkit::set_updown_value(std::string_view name, int value) {
    page_set_updown_value(std::string(name).c_str(), value);
}

std::string WebToolkit::combo_text(std::string_view name) const {
    char* text = page_combo_text(std::string(name).c_str());
    std::string result(text);
    std::free(text);
    return result;
}

void WebToolkit::set_combo_text(std::string_view name, std::string_view text) {
    page_set_combo_text(std::string(name).c_str(), std::string(text).c_str());
}

void WebToolkit::set_combo_items(std::string_view name, const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) {
        if (!joined.empty())
            joined += '\n';
        joined += item;
    }
    page_set_combo_items(std::string(name).c_str(), joined.c_str());
}

void WebToolkit::print(std::string_view widget, std::string_view text) {
    page_print(std::string(widget).c_str(), std::string(text).c_str());
}

bool WebToolkit::is_terminal(std::string_view widget) const {
    return std::any_of(controls().begin(), controls().end(), [&](const Control& control) {
        return control.kind == ControlKind::Terminal && control.name == widget;
    });
}

TypedLine WebToolkit::read_line(std::string_view widget) {
    if (!open_ || !is_terminal(widget))
        return TypedLine::closed();
    LineRead read_here;
    read_here.widget = std::string(widget);
    const std::optional<LineRead> outer = std::exchange(line_, std::move(read_here));
    const Listening listening = std::exchange(listening_, Listening::line);
    page_begin_line(line_->widget.c_str());
    while (open_ && !line_->done)
        serve(std::nullopt, false);
    page_end_line();
    LineRead read = std::move(*line_);
    line_ = outer;
    listening_ = listening;
    if (line_)
        page_begin_line(line_->widget.c_str());
    if (!read.done)
        return TypedLine::closed();
    if (read.escaped)
        return TypedLine::escaped();
    return TypedLine::entered(std::move(read.text));
}

void WebToolkit::take_line_key(int code) {
    LineRead& read = *line_;
    if (code == enter_key) {
        print(read.widget, "\n");
        read.done = true;
        return;
    }
    if (code == escape_key) {
        read.done = true;
        read.escaped = true;
        return;
    }
    if (code == backspace_key) {
        if (read.text.empty())
            return;
        remove_last_utf8_character(read.text);
        page_remove_last_character(read.widget.c_str());
        return;
    }
    if (code < 0x20 || code > 0xFF)
        return;
    const std::string typed = utf8_of(code);
    print(read.widget, typed);
    read.text += typed;
}

// ---- Drawing -------------------------------------------------------------------------------

void WebToolkit::on_show(int area) {
    if (std::find(due_areas_.begin(), due_areas_.end(), area) == due_areas_.end())
        due_areas_.push_back(area);
}

void WebToolkit::flush() { push_shown_areas(); }

void WebToolkit::push_shown_areas() {
    for (const int area : std::exchange(due_areas_, {}))
        push_area(area);
}

// Sends the rows that differ from what the page shows, in parts of neighbouring rows, each cut
// to the columns that changed in it.
void WebToolkit::push_area(int area) {
    const auto shown = on_page_.find(area);
    if (shown == on_page_.end())
        return;
    const Canvas& drawn = canvas(area);
    const int width = drawn.width(), height = drawn.height();
    std::uint32_t* const page = shown->second.data();
    const std::uint32_t* const pixels = drawn.data();
    const auto row_of = [width](const std::uint32_t* base, int y) {
        return base + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    const auto row_changed = [&](int y) {
        return std::memcmp(row_of(pixels, y), row_of(page, y), sizeof(std::uint32_t) * width) != 0;
    };
    int y = 0;
    while (y < height) {
        if (!row_changed(y)) {
            ++y;
            continue;
        }
        const int top = y;
        int bottom = y + 1; // one past the last changed row of the part
        for (int next = bottom; next < height && next - bottom <= largest_row_gap; ++next)
            if (row_changed(next))
                bottom = next + 1;
        int left = width, right = 0;
        for (int row = top; row < bottom; ++row) {
            const std::uint32_t* now = row_of(pixels, row);
            const std::uint32_t* before = row_of(page, row);
            int first = 0, last = width;
            while (first < width && now[first] == before[first])
                ++first;
            while (last > first && now[last - 1] == before[last - 1])
                --last;
            if (first < last) {
                left = std::min(left, first);
                right = std::max(right, last);
            }
        }
        const int part_width = right - left, part_height = bottom - top;
        rgba_.resize(static_cast<std::size_t>(part_width) * part_height * 4);
        std::uint8_t* out = rgba_.data();
        for (int row = top; row < bottom; ++row) {
            const std::uint32_t* from = row_of(pixels, row) + left;
            std::copy(from, from + part_width,
                      page + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + left);
            for (int column = 0; column < part_width; ++column) {
                const Rgb colour = from[column];
                *out++ = static_cast<std::uint8_t>(red_of(colour));
                *out++ = static_cast<std::uint8_t>(green_of(colour));
                *out++ = static_cast<std::uint8_t>(blue_of(colour));
                *out++ = 0xFF;
            }
        }
        page_put_pixels(area, rgba_.data(), left, top, part_width, part_height);
        y = bottom;
    }
}

// ---- Events and time -----------------------------------------------------------------------

void WebToolkit::serve(std::optional<std::uint64_t> deadline_ms, bool moves_wanted) {
    push_shown_areas();
    std::optional<std::uint64_t> next = deadline_ms;
    const auto sooner = [&next](std::uint64_t due) { next = next ? std::min(*next, due) : due; };
    if (periodic_ticks_running())
        sooner(next_tick_ms_);
    for (const Timer& timer : timers_)
        sooner(timer.due_ms);
    const std::uint64_t now = milliseconds();
    const double timeout = next ? static_cast<double>(*next > now ? *next - now : 0) : -1.0;
    page_wait_for_input(timeout, moves_wanted ? 1 : 0, static_cast<int>(listening_));
    take_page_input();
    run_due_ticks_and_timers();
}

void WebToolkit::take_page_input() {
    int x = 0, y = 0;
    if (page_take_move(&x, &y) != 0) {
        mouse_ = {x, y};
        moved_ = true;
    }
    while (char* text = page_take_input()) {
        const std::vector<std::string> fields = split_fields(text);
        std::free(text);
        if (fields.size() < 5 || fields[0].empty())
            continue;
        Input input;
        input.at = {std::atoi(fields[3].c_str()), std::atoi(fields[4].c_str())};
        switch (fields[0][0]) {
        case 'B':
            input.event = Event::pressed(fields[1]);
            break;
        case 'C':
            input.event = Event::of(Event::Kind::Click);
            input.event.widget = fields[1];
            break;
        case 'K':
            input.event = Event::key_press(std::atoi(fields[2].c_str()));
            break;
        case 'X':
            close_window();
            continue;
        case 'S':
            take_speech();
            continue;
        default:
            continue;
        }
        take_input(std::move(input));
    }
}

// Input that comes while the program is not listening for it (a sleeping wait, a line read
// for a click or a press) is dropped; while a line is read its keys go to the line.
void WebToolkit::take_input(Input input) {
    if (listening_ == Listening::line && line_ && input.event.kind == Event::Kind::Key) {
        take_line_key(input.event.key);
        return;
    }
    if (input.event.is_click())
        mouse_ = input.at;
    if (listening_ != Listening::events && is_input(input.event))
        return;
    events_.push_back(std::move(input));
}

void WebToolkit::run_due_ticks_and_timers() {
    const std::uint64_t now = milliseconds();
    for (Timer& timer : timers_) {
        if (timer.due_ms > now)
            continue;
        // Ticks that fell due while the program was busy come as one, as the window's do.
        timer.due_ms = now + timer.period_ms;
        const int id = timer.id;
        const bool pending = std::any_of(events_.begin(), events_.end(),
                                         [id](const Input& input) { return input.event.is_timer(id); });
        if (!pending)
            events_.push_back({Event::tick(id), {}});
    }
    if (periodic_ticks_running() && next_tick_ms_ <= now) {
        next_tick_ms_ = now + periodic_interval_ms;
        run_periodic_callbacks();
    }
}

Event WebToolkit::take_event() {
    Input input = std::move(events_.front());
    events_.pop_front();
    // A click puts the mouse back where it was clicked, so the program reads the click's own
    // position even when the pointer has moved on since.
    if (input.event.is_click())
        mouse_ = input.at;
    return std::move(input.event);
}

Event WebToolkit::next_event() {
    while (open_ && events_.empty())
        serve(std::nullopt, false);
    if (events_.empty())
        return Event::of(Event::Kind::Closed);
    return take_event();
}

Event WebToolkit::next_event_or_mouse_move() {
    moved_ = false;
    while (open_ && events_.empty() && !moved_)
        serve(std::nullopt, true);
    if (!events_.empty())
        return take_event();
    if (moved_)
        return Event::of(Event::Kind::MouseMove);
    return Event::of(Event::Kind::Closed);
}

void WebToolkit::close_window() {
    if (!open_)
        return;
    open_ = false;
    closed_ = true;
    page_play(0, nullptr, 0, 0, 0, 0, -1);
    page_play(1, nullptr, 0, 0, 0, 0, -1);
    events_.push_back({Event::of(Event::Kind::Closed), {}});
}

void WebToolkit::wait(double seconds) {
    if (closed_)
        return;
    const double milliseconds_to_wait =
        std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 2e9) : 0;
    const std::uint64_t deadline =
        milliseconds() + static_cast<std::uint64_t>(std::llround(milliseconds_to_wait));
    const Listening listening = std::exchange(listening_, Listening::sleeping);
    // Even a wait of 0 lets the page run once: it shows what was drawn and takes its input.
    do
        serve(deadline, false);
    while (!closed_ && milliseconds() < deadline);
    listening_ = listening;
}

void WebToolkit::drop_pending_input() {
    // What the browser still holds is delivered now, and dropped with the rest.
    const Listening listening = std::exchange(listening_, Listening::sleeping);
    push_shown_areas();
    page_wait_for_input(0, 0, static_cast<int>(Listening::sleeping));
    take_page_input();
    listening_ = listening;
    std::erase_if(events_, [](const Input& input) { return is_input(input.event); });
}

int WebToolkit::start_timer(int period_ms) {
    const int id = next_timer_id_++;
    // A period of 0 would tick on every pass and flood the queue.
    const std::uint64_t period = static_cast<std::uint64_t>(std::max(period_ms, 1));
    timers_.push_back({id, period, milliseconds() + period});
    return id;
}

void WebToolkit::stop_timer(int id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
    std::erase_if(events_, [id](const Input& input) { return input.event.is_timer(id); });
}

void WebToolkit::on_periodic_ticks_requested() {
    next_tick_ms_ = milliseconds() + periodic_interval_ms;
}

std::uint64_t WebToolkit::milliseconds() const {
    return static_cast<std::uint64_t>(std::max(0.0, emscripten_get_now() - start_ms_));
}

std::int64_t WebToolkit::clock_seconds() const {
    if (const double fixed = page_fixed_clock(); fixed >= 0)
        return static_cast<std::int64_t>(fixed);
    return static_cast<std::int64_t>(std::time(nullptr));
}

// ---- Sound ---------------------------------------------------------------------------------

void WebToolkit::play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) {
    if (closed_)
        return;
    // The page copies the samples into its own buffer at once.
    const int channel_number = channel == SoundChannel::feedback ? 0 : 1;
    const auto now = static_cast<std::int64_t>(milliseconds());
    const std::int64_t length = clip ? clip_milliseconds(*clip) : 0;
    if (!clip) {
        page_play(channel_number, nullptr, 0, 0, 0, 0, -1);
        (channel == SoundChannel::feedback ? feedback_ends_ms_ : speech_ends_ms_) = now;
        return;
    }
    if (channel == SoundChannel::feedback) {
        page_play(channel_number, clip->samples.data(), static_cast<int>(clip->frames()),
                  clip->channels, clip->sample_rate, 0, -1);
        feedback_ends_ms_ = now + length;
        return;
    }
    // Speech waits for the feedback sound, or fades it out first (toolkit.h).
    const SpeechEntry entry = speech_entry(feedback_ends_ms_ - now);
    page_play(channel_number, clip->samples.data(), static_cast<int>(clip->frames()),
              clip->channels, clip->sample_rate, static_cast<int>(entry.starts_in_ms),
              entry.feedback_fades_in_ms ? static_cast<int>(*entry.feedback_fades_in_ms) : -1);
    if (entry.feedback_fades_in_ms)
        feedback_ends_ms_ = now + entry.starts_in_ms;
    speech_ends_ms_ = now + entry.starts_in_ms + length;
}

bool WebToolkit::speaking() const {
    return !closed_ &&
           (speech_being_made_ || static_cast<std::int64_t>(milliseconds()) < speech_ends_ms_);
}

void WebToolkit::on_sound_file(std::string_view relative_path, bool found, bool played) {
    page_sound_asked(std::string(relative_path).c_str(), found ? 1 : 0, played ? 1 : 0);
}

void WebToolkit::speak(std::string_view text) {
    stop_speech();
    if (text.empty() || closed_)
        return;
    speech_being_made_ = page_speak(std::string(text).c_str()) != 0;
}

void WebToolkit::on_speech_stopped() {
    speech_being_made_ = false;
    page_cancel_speech();
}

void WebToolkit::take_speech() {
    int frames = 0, rate = 0;
    std::int16_t* samples = page_take_speech(&frames, &rate);
    if (frames < 0)
        return;
    speech_being_made_ = false;
    if (samples == nullptr)
        return;
    SoundClip clip;
    clip.sample_rate = rate;
    clip.channels = 1;
    clip.samples.assign(samples, samples + frames);
    std::free(samples);
    if (!closed_)
        play_speech(std::move(clip));
}

void WebToolkit::console_line(std::string_view text) {
    page_console_line(std::string(text).c_str());
}

} // namespace kubolux
