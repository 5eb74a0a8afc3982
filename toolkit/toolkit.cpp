// The shared half of the seam: layout, areas, drawing on the current target, fonts, pictures.
#include "toolkit/toolkit.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace kubolux {

// Keeps the window's state and draws into in-memory canvases, leaving to virtual hooks what a
// backend must do. place_area creates a canvas and returns its handle, begin_drawing makes it the
// target of the drawing calls, and show passes the handle to on_show; the two window-level calls
// draw into each area they touch and show it themselves. State is updated before the matching hook
// runs, so a backend can read it there. Periodic callbacks share one tick, which stops when none
// has work, and sounds end in play_on, where a null clip means stop.
Toolkit::Toolkit(std::filesystem::path data_root) : files_(std::move(data_root)) {
    font_ = fonts_.find(font_name_);
}

Toolkit::~Toolkit() = default;

void Toolkit::set_user_folders(UserFolders folders) {
    // From here on folders is moved from, so the two roots below are read from the member.
    user_folders_ = std::move(folders);
    files_.set_own_root(user_folders_.data);
    settings_files_ = Files(user_folders_.settings);
}

void Toolkit::open_window(std::string_view layout) {
    // A layout that cannot be parsed still opens a window, with the whole string as its title.
    window_ = parse_window_layout(layout).value_or(
        WindowLayout{std::string(layout), 50, 50, 800, 600, 0xFFFFFF});
    title_ = window_.title;
    on_window_opened();
}

void Toolkit::set_window_title(std::string_view title) {
    title_ = std::string(title);
    on_window_title_changed();
}

void Toolkit::add_controls(std::string_view markup) {
    // The count before adding is the index of the first new control: with 3 there already, the
    // hook gets 3 and can leave the older ones alone.
    const std::size_t first = controls_.size();
    for (Control& control : parse_control_markup(markup))
        controls_.push_back(std::move(control));
    on_controls_added(first);
}

int Toolkit::place_area(std::string_view settings) {
    const auto parsed = parse_area_settings(settings);
    if (!parsed)
        return -1;
    areas_.push_back(Area{*parsed, Canvas(parsed->width, parsed->height, parsed->background)});
    const int area = static_cast<int>(areas_.size()) - 1;
    on_area_placed(area);
    return area;
}

// A bad handle, such as the -1 of a failed place_area, keeps the former target. Handle and canvas
// pointer change together; the pointer stays valid when areas are added because appending to a
// deque moves no element.
void Toolkit::begin_drawing(int area) {
    if (area < 0 || area >= area_count())
        return;
    target_ = area;
    target_canvas_ = &areas_[static_cast<std::size_t>(area)].canvas;
}

void Toolkit::line(int x0, int y0, int x1, int y1, Rgb colour) {
    target_canvas_->draw_line(x0, y0, x1, y1, colour);
    last_line_end_ = {x1, y1};
}

// The remembered end belongs to the toolkit, not to an area: begin_drawing does not reset it, and
// it is (0, 0) before the first line.
void Toolkit::line_to(int x, int y, Rgb colour) {
    line(last_line_end_.x, last_line_end_.y, x, y, colour);
}

void Toolkit::fill_rect(int x, int y, int width, int height, Rgb colour) {
    target_canvas_->fill_rect(x, y, width, height, colour);
}

void Toolkit::fill_circle(int cx, int cy, int radius, Rgb colour) {
    target_canvas_->fill_circle(cx, cy, radius, colour);
}

void Toolkit::clear(Rgb colour) { target_canvas_->clear(colour); }

void Toolkit::text(int x, int y, std::string_view utf8, Rgb colour) {
    if (font_ != nullptr)
        target_canvas_->draw_text(x, y, utf8, *font_, colour);
}

void Toolkit::show(int area) {
    if (area >= 0 && area < area_count())
        on_show(area);
}

// Pointer and name must change together, since with_font restores the former font by its name.
bool Toolkit::select_font(std::string_view name) {
    const Font* font = fonts_.find(name);
    if (font == nullptr)
        return false;
    font_ = font;
    font_name_ = std::string(name);
    return true;
}

Pixmap Toolkit::load_pixmap(std::string_view command) const {
    const std::size_t at = command.find("load=");
    if (at == std::string_view::npos)
        return {};
    // Whatever precedes "load=" is ignored: in "AREA,load=a.bmp" it is found at 5, and the path
    // starts at 10.
    return load_picture_file(files_.resolve(command.substr(at + 5)));
}

void Toolkit::draw_pixmap_on_window(const Pixmap& pixmap, int x, int y) {
    for (int area = 0; area < area_count(); ++area) {
        const AreaSettings& place = areas_[static_cast<std::size_t>(area)].settings;
        Canvas& canvas = areas_[static_cast<std::size_t>(area)].canvas;
        // The overlap in window coordinates: a pixmap 50 wide at x 90 over an area 200 wide at x
        // 100 gives left 100 and right 140, so 40 columns are copied, from pixmap column 10 to
        // area column 0.
        const int left = std::max(x, place.x),
                  right = std::min(x + pixmap.width, place.x + place.width);
        const int top = std::max(y, place.y),
                  bottom = std::min(y + pixmap.height, place.y + place.height);
        // Without overlap the pointers below would be reckoned outside the pixel data, and an
        // untouched area would be shown.
        if (left >= right || top >= bottom)
            continue;
        for (int wy = top; wy < bottom; ++wy) {
            const std::uint32_t* from =
                pixmap.pixels.data() + static_cast<std::size_t>(wy - y) * pixmap.width + (left - x);
            std::uint32_t* to = canvas.data() +
                                static_cast<std::size_t>(wy - place.y) * place.width +
                                (left - place.x);
            for (int i = 0; i < right - left; ++i)
                to[i] = 0xFF000000u | from[i];
        }
        on_show(area);
    }
}

void Toolkit::fill_window_rect(int x, int y, int width, int height, Rgb colour) {
    for (int area = 0; area < area_count(); ++area) {
        const AreaSettings& place = areas_[static_cast<std::size_t>(area)].settings;
        // Edges that only touch do not overlap: a rectangle from 0 with width 100 misses an area
        // at x 100.
        if (x >= place.x + place.width || x + width <= place.x || y >= place.y + place.height ||
            y + height <= place.y)
            continue;
        areas_[static_cast<std::size_t>(area)].canvas.fill_rect(x - place.x, y - place.y, width,
                                                                height, colour);
        on_show(area);
    }
}

int Toolkit::add_periodic_callback(std::function<bool()> callback) {
    // Ids start at 1, so 0 can stand for a refusal, given for an empty callback too.
    if (periodic_callbacks_.size() >= 100 || !callback)
        return 0;
    const int id = next_periodic_id_++;
    periodic_callbacks_.push_back({id, std::move(callback)});
    request_periodic_ticks();
    return id;
}

void Toolkit::remove_periodic_callback(int id) {
    for (std::size_t i = 0; i < periodic_callbacks_.size(); ++i) {
        if (periodic_callbacks_[i].id != id)
            continue;
        // Erasing during a tick would shift the later entries down and make the index loop skip
        // one; an emptied entry keeps its place.
        if (in_periodic_callbacks_)
            periodic_callbacks_[i].callback = nullptr; // erased when the tick is over
        else
            periodic_callbacks_.erase(periodic_callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void Toolkit::request_periodic_ticks() {
    if (ticks_running_ || periodic_callbacks_.empty())
        return;
    // Set before the hook, so that a request made from inside it does not start a second tick.
    ticks_running_ = true;
    on_periodic_ticks_requested();
}

bool Toolkit::run_periodic_callbacks() {
    // A callback that waits comes back here; it must not run itself again meanwhile, and the
    // tick goes on until the outer run has decided.
    if (in_periodic_callbacks_)
        return true;
    in_periodic_callbacks_ = true;
    bool work_left = false;
    // By index: a callback may register another one meanwhile.
    for (std::size_t i = 0; i < periodic_callbacks_.size(); ++i) {
        // A copy, because the callback may remove itself or add another and so make the vector
        // reallocate while it runs.
        const std::function<bool()> callback = periodic_callbacks_[i].callback;
        if (callback && callback())
            work_left = true;
    }
    in_periodic_callbacks_ = false;
    std::erase_if(periodic_callbacks_,
                  [](const PeriodicCallback& entry) { return !entry.callback; });
    // Once this is false, the next request calls the backend's hook again.
    ticks_running_ = work_left;
    return work_left;
}

// With 1300 ms left, speech starts in 1300 and nothing fades; with 4000 left, the sound begins to
// fade at 2500 and speech starts at 2800.
SpeechEntry speech_entry(std::int64_t feedback_left_ms) {
    if (feedback_left_ms <= 0)
        return {};
    if (feedback_left_ms <= speech_waits_for_feedback_ms)
        return {feedback_left_ms, std::nullopt};
    return {speech_waits_for_feedback_ms + fade_under_speech_ms, speech_waits_for_feedback_ms};
}

std::int64_t clip_milliseconds(const SoundClip& clip) {
    if (clip.sample_rate <= 0)
        return 0;
    // Widened before multiplying, so a long clip does not overflow; 33075 frames at 22050 Hz give
    // 1500 ms, fractions cut off.
    return static_cast<std::int64_t>(clip.frames()) * 1000 / clip.sample_rate;
}

void Toolkit::play_sound(std::string_view relative_path) {
    WavFile file = read_wav_file(files_.resolve(relative_path));
    std::optional<SoundClip>& clip = file.reading.clip;
    if (file.found && !clip)
        console_line(std::string(relative_path) + ": not played: " + file.reading.refusal + "\n");
    on_sound_file(relative_path, file.found, clip.has_value());
    // Without a clip the null pointer still stops the feedback sound playing before.
    play_on(SoundChannel::feedback,
            clip ? std::make_shared<const SoundClip>(std::move(*clip)) : nullptr);
}

void Toolkit::play_speech(SoundClip clip) {
    // Checked before the clip is moved away; a refused clip also silences the speech before it.
    if (const std::string problem = clip_problem(clip); !problem.empty()) {
        console_line("speech not played: " + problem + "\n");
        play_on(SoundChannel::speech, nullptr);
        return;
    }
    play_on(SoundChannel::speech, std::make_shared<const SoundClip>(std::move(clip)));
}

void Toolkit::stop_speech() {
    // The text being made ready is dropped first, then the channel is silenced.
    on_speech_stopped();
    play_on(SoundChannel::speech, nullptr);
}

std::string Toolkit::host_name() const {
    // All zeros, and the last byte is kept from gethostname, so a name cut short still ends in a
    // terminator.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "";
    return name;
}

std::string Toolkit::user_name() const {
    // The account's own name; a session may set USER to anything.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // An account without an entry also returns 0 but leaves found null. pw_name points into
    // buffer, so it must be copied into the result before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name != nullptr)
        return found->pw_name;
    return "";
}

void Toolkit::console_line(std::string_view text) {
    // Written by length, since a string_view need not end in a terminator; callers add their own
    // line break.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace kubolux
