// The scripted twin: virtual time, scripted events, transcripts and the sounds played.
#include "toolkit/scripted_toolkit.h"

#include <algorithm>
#include <cmath>

namespace kubolux {

namespace {

// Rounds to the nearest millisecond, so 0.0015 s gives 2 ms. Zero and negative spans give 0, which
// keeps the conversion to an unsigned number from wrapping.
std::uint64_t to_ms(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::uint64_t>(std::llround(seconds * 1000.0));
}

} // namespace

ScriptedToolkit::ScriptedToolkit(std::filesystem::path data_root, int screen_width,
                                 int screen_height)
    : Toolkit(std::move(data_root)), screen_width_(screen_width), screen_height_(screen_height) {}

// ---- The script ---------------------------------------------------------------------------

ScriptedToolkit& ScriptedToolkit::add_step(Step step, double after) {
    // The delay is kept relative and only becomes a time in head_due_ms(), since the moment the
    // step before is taken is not known yet.
    step.delay_ms = to_ms(after);
    // insert_at_ is set only while run_head_action() runs an action. With A and B left in the
    // script, an action that adds X and then Y makes the order X, Y, A, B, and A's delay then
    // counts from Y.
    if (insert_at_) {
        script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(*insert_at_), std::move(step));
        ++*insert_at_;
    } else {
        script_.push_back(std::move(step));
    }
    return *this;
}

ScriptedToolkit& ScriptedToolkit::act(std::function<void(ScriptedToolkit&)> action, double after) {
    Step step{StepKind::Action, 0, {}, 0, 0, 0};
    step.action = std::move(action);
    return add_step(std::move(step), after);
}

ScriptedToolkit& ScriptedToolkit::press(std::string button, double after) {
    return add_step(Step{StepKind::Button, 0, std::move(button), 0, 0, 0}, after);
}

ScriptedToolkit& ScriptedToolkit::click(int x, int y, double after) {
    return add_step(Step{StepKind::Click, 0, {}, x, y, 0}, after);
}

ScriptedToolkit& ScriptedToolkit::key(int code, double after) {
    return add_step(Step{StepKind::Key, 0, {}, 0, 0, code}, after);
}

ScriptedToolkit& ScriptedToolkit::type_line(std::string line, double after) {
    return add_step(Step{StepKind::Line, 0, std::move(line), 0, 0, 0}, after);
}

ScriptedToolkit& ScriptedToolkit::move_mouse(int x, int y, double after) {
    return add_step(Step{StepKind::MouseMove, 0, {}, x, y, 0}, after);
}

ScriptedToolkit& ScriptedToolkit::type_into(std::string combo_box, std::string text, double after) {
    Step step{StepKind::Edit, 0, std::move(text), 0, 0, 0};
    step.target = std::move(combo_box);
    return add_step(std::move(step), after);
}

ScriptedToolkit& ScriptedToolkit::close_window(double after) {
    return add_step(Step{StepKind::Close, 0, {}, 0, 0, 0}, after);
}

// Needs a script that is not empty. The result can lie before now_ms_, so callers that move the
// clock to it take the later of the two.
std::uint64_t ScriptedToolkit::head_due_ms() const {
    return last_step_ms_ + script_.front().delay_ms;
}

// ---- Time ---------------------------------------------------------------------------------

bool ScriptedToolkit::is_input(StepKind kind) {
    return kind == StepKind::Button || kind == StepKind::Click || kind == StepKind::Key ||
           kind == StepKind::Line;
}

// Tells whether the clock itself may take the head step. An action is never taken here, not even
// while sleeping, so a due action stays at the head and holds back every step behind it until
// next_event() or read_line() runs it.
bool ScriptedToolkit::head_applies_while(bool sleeping) const {
    if (script_.empty())
        return false;
    const StepKind kind = script_.front().kind;
    return kind == StepKind::MouseMove || kind == StepKind::Edit || kind == StepKind::Close ||
           (sleeping && is_input(kind));
}

// Takes steps from the head as long as they are due and belong to the clock. The first one that
// does not qualify ends the loop, even if later steps are due, so the script's order is kept.
bool ScriptedToolkit::apply_due_steps(bool sleeping) {
    bool moved = false;
    while (head_applies_while(sleeping) && head_due_ms() <= now_ms_) {
        Step& step = script_.front();
        if (step.kind == StepKind::Close) {
            // This removes the step and closes the window. The reference to the step is dead
            // afterwards, hence the immediate return; advance_to() learns of the close from
            // closed_.
            take_head_step();
            return moved;
        }
        // A click the program sleeps through still leaves the pointer where it was made.
        if (step.kind == StepKind::MouseMove || step.kind == StepKind::Click) {
            mouse_ = {step.x, step.y};
            moved = moved || step.kind == StepKind::MouseMove;
        }
        if (step.kind == StepKind::Edit)
            set_combo_text(step.target, step.text);
        // The next delay counts from when this step was due, not from now, so steps keep their
        // spacing when the clock jumps over several: with delays of 100 and 50 ms and the clock at
        // 200, they count as 100 and 150. It must precede pop_front(), because head_due_ms() reads
        // the head.
        last_step_ms_ = head_due_ms();
        script_.pop_front();
    }
    return moved;
}

// Jumps from one moment of interest to the next instead of straight to the end, so ticks, timers
// and script steps happen in time order and each sees the clock at its own moment.
bool ScriptedToolkit::advance_to(std::uint64_t until, bool stop_at_tick, bool stop_at_move,
                                 bool sleeping) {
    while (!closed_) {
        // The next moment something happens: a 10 ms tick, a timer, a mouse move, a close (or,
        // while the program sleeps, input it drops), or the end.
        std::uint64_t next = until;
        if (periodic_ticks_running())
            next = std::min(next, next_tick_ms_);
        for (const Timer& timer : timers_)
            next = std::min(next, timer.due_ms);
        if (head_applies_while(sleeping))
            next = std::min(next, std::max(head_due_ms(), now_ms_));
        // The clock never runs backwards, even if `until` or a due time lies in the past.
        now_ms_ = std::max(now_ms_, next);
        const bool moved = apply_due_steps(sleeping);
        if (closed_)
            return moved;
        // Timers are queued before the periodic callbacks run, so a callback that starts or stops
        // a timer cannot disturb this loop over timers_.
        for (Timer& timer : timers_)
            if (timer.due_ms <= now_ms_) {
                pending_.push_back(Event::tick(timer.id));
                timer.due_ms = now_ms_ + timer.period_ms;
            }
        if (periodic_ticks_running() && next_tick_ms_ <= now_ms_) {
            // The next multiple of 10 after now: 23 gives 30, and 30 gives 40. It is set before
            // the callbacks run, so a callback that moves the clock finds this tick already dealt
            // with.
            next_tick_ms_ = now_ms_ - now_ms_ % 10 + 10;
            run_periodic_callbacks();
        }
        // The result speaks for the last round only. That is enough for wait_for_event(), the
        // caller that reads it, because it also stops at the first move.
        if (now_ms_ >= until || (stop_at_tick && !pending_.empty()) || (stop_at_move && moved))
            return moved;
    }
    return false;
}

void ScriptedToolkit::on_periodic_ticks_requested() {
    // While no ticks were running the clock may have passed next_tick_ms_. Left stale, it would
    // fire at once and off the 10 ms grid; at 237 ms with a stale 10 it becomes 240.
    if (next_tick_ms_ <= now_ms_)
        next_tick_ms_ = now_ms_ - now_ms_ % 10 + 10;
}

void ScriptedToolkit::wait(double seconds) {
    if (closed_)
        return;
    // Timer ticks do not end the sleep but queue up one by one: a 100 ms timer started just before
    // a 350 ms wait leaves three ticks for the next event wait.
    advance_to(now_ms_ + to_ms(seconds), false, false, true);
}

std::int64_t ScriptedToolkit::clock_seconds() const {
    return clock_epoch_seconds + static_cast<std::int64_t>(now_ms_ / 1000);
}

int ScriptedToolkit::start_timer(int period_ms) {
    // A period of 0 would leave the timer due again at the same moment, and advance_to() would
    // loop without the clock ever moving on.
    const std::uint64_t period = static_cast<std::uint64_t>(std::max(period_ms, 1));
    timers_.push_back({next_timer_id_, period, now_ms_ + period});
    return next_timer_id_++;
}

void ScriptedToolkit::stop_timer(int id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
    // Ticks already queued go too, so no event of this timer arrives after it was stopped.
    std::erase_if(pending_, [id](const Event& event) { return event.is_timer(id); });
}

// ---- Events -------------------------------------------------------------------------------

void ScriptedToolkit::close() {
    on_speech_stopped();
    silence(heard_feedback_, sound_fade_out_ms);
    silence(heard_speech_, sound_fade_out_ms);
    if (!closed_)
        closed_at_ms_ = now_ms_;
    open_ = false;
    closed_ = true;
    timers_.clear();
    pending_.clear();
}

void ScriptedToolkit::run_head_action() {
    // The action is moved out and its step removed first, because steps it adds go to the front of
    // the script and must not land before or disturb the step being run.
    const auto action = std::move(script_.front().action);
    script_.pop_front();
    // Steps after an action count from when it ran. An action due at 100 ms but held back by a
    // sleep until 250 makes a following step with a 50 ms delay due at 300.
    last_step_ms_ = now_ms_;
    insert_at_ = 0;
    action(*this);
    insert_at_.reset();
}

Event ScriptedToolkit::take_head_step() {
    Step step = std::move(script_.front());
    script_.pop_front();
    last_step_ms_ = now_ms_;
    switch (step.kind) {
    case StepKind::Button:
        return Event::pressed(std::move(step.text));
    case StepKind::Click: {
        mouse_ = {step.x, step.y};
        Event click = Event::of(Event::Kind::Click);
        click.widget = terminal_at(step.x, step.y);
        return click;
    }
    case StepKind::Key:
        return Event::key_press(step.key);
    case StepKind::Close:
        close();
        return Event::of(Event::Kind::Closed);
    case StepKind::Line:
    case StepKind::MouseMove:
    case StepKind::Edit:
    case StepKind::Action:
        break;
    }
    return Event::of(Event::Kind::None);
}

// The right and bottom edges are outside: a terminal at x 10 with width 100 holds 10 to 109. Where
// terminals overlap, the first in controls() wins.
std::string ScriptedToolkit::terminal_at(int x, int y) const {
    for (const Control& control : controls())
        if (control.kind == ControlKind::Terminal && x >= control.x &&
            x < control.x + control.width && y >= control.y && y < control.y + control.height)
            return control.name;
    return "";
}

Event ScriptedToolkit::next_event() { return wait_for_event(false); }

Event ScriptedToolkit::next_event_or_mouse_move() { return wait_for_event(true); }

// Queued timer ticks are handed out first, then the clock runs to the head step, and what it meets
// on the way decides the result. An empty script closes the window even while timers still run, so
// a program that lives on timer ticks alone ends as well.
Event ScriptedToolkit::wait_for_event(bool mouse_moves_count) {
    while (open_) {
        if (!pending_.empty()) {
            Event event = std::move(pending_.front());
            pending_.pop_front();
            return event;
        }
        if (script_.empty()) {
            close();
            break;
        }
        const std::uint64_t due = std::max(head_due_ms(), now_ms_);
        // A timer that falls due first comes first.
        if (advance_to(due, true, mouse_moves_count) && mouse_moves_count)
            return Event::of(Event::Kind::MouseMove);
        if (!open_)
            break; // closed by the clock
        // A step not yet due (the clock stopped at a move before it) waits its turn.
        if (!pending_.empty() || script_.empty() || head_applies_while(false) ||
            head_due_ms() > now_ms_)
            continue;
        if (script_.front().kind == StepKind::Line) {
            // A typed line only answers read_line; an event wait passes over it.
            last_step_ms_ = now_ms_;
            script_.pop_front();
            continue;
        }
        if (script_.front().kind == StepKind::Action) {
            run_head_action();
            continue;
        }
        return take_head_step();
    }
    return Event::of(Event::Kind::Closed);
}

TypedLine ScriptedToolkit::read_line(std::string_view widget) {
    const bool is_terminal =
        std::any_of(controls().begin(), controls().end(), [&](const Control& control) {
            return control.kind == ControlKind::Terminal && control.name == widget;
        });
    // Checked before the script is touched, so asking for a widget that is no terminal uses up no
    // steps and leaves the window open.
    if (!is_terminal)
        return TypedLine::closed();
    while (open_ && !script_.empty()) {
        // Does not stop at timer ticks; they stay in pending_ for the next event wait.
        advance_to(std::max(head_due_ms(), now_ms_));
        if (!open_ || script_.empty())
            break;
        Step& step = script_.front();
        if (step.kind == StepKind::MouseMove || step.kind == StepKind::Edit ||
            step.kind == StepKind::Close)
            continue; // applied by the clock
        // Steps scripted by an action go to the head, so an action can supply the very line this
        // call is waiting for.
        if (step.kind == StepKind::Action) {
            run_head_action();
            continue;
        }
        last_step_ms_ = now_ms_;
        if (step.kind == StepKind::Line) {
            std::string line = std::move(step.text);
            script_.pop_front();
            // The typed line joins the transcript with its line break, as if echoed: typing 12
            // adds "12" and a newline between the printed texts. It must be copied here before the
            // line is moved into the result.
            transcripts_[std::string(widget)] += line + "\n";
            return TypedLine::entered(std::move(line));
        }
        if (step.kind == StepKind::Key && step.key == escape_key) {
            script_.pop_front();
            return TypedLine::escaped();
        }
        // Clicks, other keys and presses meanwhile are dropped; a click still moves the pointer.
        if (step.kind == StepKind::Click)
            mouse_ = {step.x, step.y};
        script_.pop_front();
    }
    // Reached when the script has run out or the window was closed meanwhile.
    close();
    return TypedLine::closed();
}

// Drops due input by its scheduled times, so with delays of 100 and 50 ms at 200 ms both steps go.
// A due step of another kind stops it, and input behind that step stays. Timer ticks in pending_
// are not touched.
void ScriptedToolkit::drop_pending_input() {
    while (!script_.empty() && head_due_ms() <= now_ms_ && is_input(script_.front().kind)) {
        last_step_ms_ = head_due_ms();
        script_.pop_front();
    }
}

// ---- Controls, drawing, sound -------------------------------------------------------------

void ScriptedToolkit::on_window_opened() { open_ = true; }

void ScriptedToolkit::on_controls_added(std::size_t first_new_control) {
    // Starts at the first new control, so values already set in earlier controls are not reset.
    for (std::size_t i = first_new_control; i < controls().size(); ++i) {
        if (controls()[i].kind == ControlKind::UpDown)
            updowns_[controls()[i].name] = controls()[i].start;
        if (controls()[i].kind == ControlKind::ComboBox)
            combo_boxes_[controls()[i].name] = {};
    }
}

std::string ScriptedToolkit::combo_text(std::string_view name) const {
    const auto found = combo_boxes_.find(name);
    return found == combo_boxes_.end() ? "" : found->second.text;
}

// An unknown name is ignored rather than added, so a scripted edit that comes due before its combo
// box exists has no effect.
void ScriptedToolkit::set_combo_text(std::string_view name, std::string_view text) {
    if (const auto found = combo_boxes_.find(name); found != combo_boxes_.end())
        found->second.text = std::string(text);
}

void ScriptedToolkit::set_combo_items(std::string_view name,
                                      const std::vector<std::string>& items) {
    if (const auto found = combo_boxes_.find(name); found != combo_boxes_.end())
        found->second.items = items;
}

std::vector<std::string> ScriptedToolkit::combo_items(std::string_view name) const {
    const auto found = combo_boxes_.find(name);
    return found == combo_boxes_.end() ? std::vector<std::string>{} : found->second.items;
}

int ScriptedToolkit::updown_value(std::string_view name) const {
    const auto found = updowns_.find(name);
    return found == updowns_.end() ? 0 : found->second;
}

void ScriptedToolkit::set_updown_value(std::string_view name, int value) {
    const auto found = std::find_if(controls().begin(), controls().end(), [&](const Control& c) {
        return c.kind == ControlKind::UpDown && c.name == name;
    });
    // The value is clamped to the control's own range: 15 in a field from 1 to 10 becomes 10.
    // Unknown names are ignored.
    if (found != controls().end())
        updowns_[std::string(name)] = std::clamp(value, found->min, found->max);
}

void ScriptedToolkit::print(std::string_view widget, std::string_view text) {
    transcripts_[std::string(widget)] += text;
}

const std::string& ScriptedToolkit::transcript(std::string_view widget) const {
    // The result is a reference, so a widget nothing was printed to needs a string that outlives
    // the call. A reference to an existing transcript follows later prints, while this one stays
    // empty.
    static const std::string none;
    const auto found = transcripts_.find(widget);
    return found == transcripts_.end() ? none : found->second;
}

void ScriptedToolkit::clear_transcript(std::string_view widget) {
    transcripts_[std::string(widget)].clear();
}

void ScriptedToolkit::on_show(int area) {
    // Counted before the watcher is called, so show_count() inside the watcher includes this show.
    ++show_counts_[area];
    if (show_watcher_)
        show_watcher_(area);
}

int ScriptedToolkit::show_count(int area) const {
    const auto found = show_counts_.find(area);
    return found == show_counts_.end() ? 0 : found->second;
}

void ScriptedToolkit::on_sound_file(std::string_view relative_path, bool found, bool played) {
    sounds_.push_back({now_ms_, std::string(relative_path), found, played});
    // play_on() receives only the clip, so the path is kept here to name the feedback sound; it
    // has to be recorded before the clip is played.
    last_sound_file_ = std::string(relative_path);
}

void ScriptedToolkit::play_on(SoundChannel channel, std::shared_ptr<const SoundClip> clip) {
    if (channel == SoundChannel::speech) {
        // Recorded even after the close and for a null clip, which marks a stop; only what is
        // heard depends on the window being open.
        speech_.push_back({now_ms_, clip});
        if (closed_)
            return;
        if (clip)
            begin_speech("", clip_milliseconds(*clip));
        else
            silence(heard_speech_, sound_fade_out_ms);
        return;
    }
    if (closed_)
        return;
    // The feedback channel holds one sound, so a new one fades out the old, and a null clip does
    // only that.
    silence(heard_feedback_, sound_fade_out_ms);
    if (!clip)
        return;
    const auto ms = static_cast<std::uint64_t>(clip_milliseconds(*clip));
    heard_.push_back({SoundChannel::feedback, last_sound_file_, now_ms_, now_ms_ + ms});
    // An index is kept rather than a pointer, because heard_ moves its entries when it grows.
    heard_feedback_ = heard_.size() - 1;
}

void ScriptedToolkit::silence(std::optional<std::size_t>& entry, int fade_ms) {
    if (!entry)
        return;
    const std::size_t index = *entry;
    // The channel is free at once, even though the entry may still fade for a while; speaking()
    // therefore turns false immediately.
    entry.reset();
    Heard& heard = heard_[index];
    if (heard.to_ms <= now_ms_)
        return;
    if (heard.from_ms > now_ms_) {
        heard_.erase(heard_.begin() + static_cast<std::ptrdiff_t>(index));
        // Erasing shifts later entries down, so a feedback sound at index 4 moves to 3 when
        // waiting speech at index 2 is removed. Only speech can be waiting, as feedback starts at
        // the moment it is played.
        if (heard_feedback_ && *heard_feedback_ > index)
            --*heard_feedback_;
        return;
    }
    const std::uint64_t faded_out = now_ms_ + static_cast<std::uint64_t>(fade_ms);
    // A sound that ends by itself before the fade would be over keeps its end and does not count
    // as faded.
    if (faded_out < heard.to_ms) {
        heard.to_ms = faded_out;
        heard.faded = true;
    }
}

void ScriptedToolkit::begin_speech(std::string text, std::int64_t duration_ms) {
    // Must come before heard_feedback_ is read, since removing speech that has not begun can shift
    // that index. The time left for feedback may be negative, because an entry stays set after its
    // sound has ended.
    silence(heard_speech_, sound_fade_out_ms);
    std::int64_t feedback_left = 0;
    if (heard_feedback_)
        feedback_left = static_cast<std::int64_t>(heard_[*heard_feedback_].to_ms) -
                        static_cast<std::int64_t>(now_ms_);
    const SpeechEntry entry = speech_entry(feedback_left);
    if (entry.feedback_fades_in_ms) {
        // A fade planned before stays.
        Heard& feedback = heard_[*heard_feedback_];
        // For example, with feedback ending at 5000 ms, now at 1000, a fade that starts in 200 and
        // lasts 300 would end it at 1500.
        feedback.to_ms = std::min(feedback.to_ms,
                                  now_ms_ + static_cast<std::uint64_t>(*entry.feedback_fades_in_ms +
                                                                       fade_under_speech_ms));
        feedback.faded = true;
    }
    const std::uint64_t from = now_ms_ + static_cast<std::uint64_t>(entry.starts_in_ms);
    heard_.push_back({SoundChannel::speech, std::move(text), from,
                      from + static_cast<std::uint64_t>(std::max<std::int64_t>(duration_ms, 0))});
    heard_speech_ = heard_.size() - 1;
}

void ScriptedToolkit::speak(std::string_view text) {
    if (closed_)
        return;
    if (text.empty()) {
        stop_speech();
        return;
    }
    spoken_.push_back({now_ms_, std::string(text)});
    // Every character that a UTF-8 byte begins.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped: "für" has 4 bytes but 3
        // characters, so it is heard for 210 ms.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    begin_speech(std::string(text), characters * speech_ms_per_character);
}

bool ScriptedToolkit::speaking() const {
    // Looks only at the end, so speech still waiting for the feedback sound to make room already
    // counts as speaking.
    return heard_speech_ && heard_[*heard_speech_].to_ms > now_ms_;
}

void ScriptedToolkit::on_speech_stopped() {
    // Adds at most one stop mark after a text, and none before the first text, so repeated stops
    // do not pile up.
    if (!spoken_.empty() && !spoken_.back().text.empty())
        spoken_.push_back({now_ms_, ""});
}

void ScriptedToolkit::console_line(std::string_view text) { console_.emplace_back(text); }

} // namespace kubolux
