// The picture-sequence player over the toolkit: frames are decoded in memory, so the player
// never writes, converts or deletes a file of the folder.
#include "feedback/picture_sequence.h"

#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kubolux {

namespace {

constexpr std::size_t frame_count_bytes = 20;

void load_next_frame(Program& program) {
    PictureSequencePlayer& player = program.player;
    Pixmap frame = load_frame_picture(program.toolkit, player.folder, player.loaded + 1);
    const std::size_t bytes = frame.pixels.size() * sizeof(std::uint32_t);
    if (player.frame_bytes + bytes > player.memory_budget) {
        // The sequence ends with the frames that fit.
        player.frame_count = player.loaded;
        player.frames.resize(static_cast<std::size_t>(player.loaded));
        player.state = player.loaded > 0 ? SequenceState::ready : SequenceState::empty;
        return;
    }
    player.frame_bytes += bytes;
    player.largest_width = std::max(player.largest_width, frame.width);
    player.largest_height = std::max(player.largest_height, frame.height);
    player.frames[static_cast<std::size_t>(player.loaded)] = std::move(frame);
    ++player.loaded;
    if (player.loaded == player.frame_count)
        player.state = SequenceState::ready;
}

// Shows every frame that is due by now, late ones one after another; the last frame stays for
// its period before the place is cleared.
void show_due_frames(Program& program) {
    PictureSequencePlayer& player = program.player;
    Toolkit& toolkit = program.toolkit;
    if (!toolkit.window_open()) {
        stop_picture_sequence(program); // draws nothing into a closed window
        return;
    }
    const std::uint64_t elapsed = toolkit.milliseconds() - player.start_ms;
    bool shown = false;
    while (elapsed >= player.next_frame_ms) {
        if (player.current >= player.frame_count) {
            stop_picture_sequence(program);
            return;
        }
        player.next_frame_ms += player.frame_period_ms;
        toolkit.draw_pixmap_on_window(player.frames[static_cast<std::size_t>(player.current)],
                                      player.x, player.y);
        ++player.current;
        shown = true;
    }
    if (shown)
        toolkit.flush();
}

int read_frame_count(const Program& program, const std::string& folder) {
    const auto bytes =
        program.toolkit.files().read_first_bytes(folder + "/obj-anz.txt", frame_count_bytes);
    return bytes ? parse_frame_count(*bytes) : 0;
}

} // namespace

Pixmap load_frame_picture(const Toolkit& toolkit, const std::string& folder, int number) {
    const std::string bmp = format_text("%s/videob_%d.bmp", folder.c_str(), number);
    const std::string jpeg = format_text("%s/videob_%d.jpg", folder.c_str(), number);
    return toolkit.load_pixmap("load=" + (toolkit.files().exists(bmp) ? bmp : jpeg));
}

int parse_frame_count(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        return static_cast<int>(std::max(-value, static_cast<long long>(INT_MIN)));
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

int start_picture_sequence(Program& program, std::string_view folder) {
    PictureSequencePlayer& player = program.player;
    if (player.callback_id == 0)
        player.callback_id = program.toolkit.add_periodic_callback(
            [&program] { return step_picture_sequence(program); });
    return open_picture_sequence(program, folder, 0);
}

int open_picture_sequence(Program& program, std::string_view folder, int count) {
    reset_picture_sequence(program);
    PictureSequencePlayer& player = program.player;
    player.folder = std::string(folder.substr(0, largest_folder_name));
    int frames = count != 0 ? count : read_frame_count(program, player.folder);
    if (frames < 1 || frames > largest_frame_count) {
        program.toolkit.console_line(format_text("error %s\n", player.folder.c_str()));
        if (frames < 1) {
            player.state = SequenceState::empty;
            return 0;
        }
        frames = largest_frame_count;
    }
    player.frame_count = frames;
    player.frames.assign(static_cast<std::size_t>(frames), Pixmap{});
    player.state = SequenceState::loading;
    step_picture_sequence(program);
    program.toolkit.request_periodic_ticks();
    return player.frame_count;
}

bool load_rest_of_picture_sequence(Program& program) {
    PictureSequencePlayer& player = program.player;
    Toolkit& toolkit = program.toolkit;
    while (player.state == SequenceState::loading) {
        step_picture_sequence(program);
        toolkit.wait(0); // serves the window, so a close still ends the program
        if (!toolkit.window_open())
            return false;
    }
    return player.state == SequenceState::ready || player.state == SequenceState::playing;
}

bool play_picture_sequence(Program& program, int x, int y, int frames_per_second) {
    PictureSequencePlayer& player = program.player;
    Toolkit& toolkit = program.toolkit;
    if (!load_rest_of_picture_sequence(program))
        return false;
    stop_picture_sequence(program);
    player.current = 0;
    player.x = x;
    player.y = y;
    player.frames_per_second = std::clamp(frames_per_second, 1, 1000);
    player.state = SequenceState::playing;
    player.start_ms = toolkit.milliseconds();
    player.frame_period_ms = static_cast<std::uint64_t>(1000 / player.frames_per_second);
    player.next_frame_ms = 0;
    step_picture_sequence(program);
    toolkit.request_periodic_ticks();
    return player.state == SequenceState::ready || player.state == SequenceState::playing;
}

void stop_picture_sequence(Program& program, std::optional<Rgb> fill) {
    PictureSequencePlayer& player = program.player;
    if (player.state != SequenceState::playing)
        return;
    player.state = SequenceState::ready;
    Toolkit& toolkit = program.toolkit;
    if (!toolkit.window_open())
        return;
    toolkit.fill_window_rect(player.x, player.y, player.largest_width, player.largest_height,
                             fill.value_or(toolkit.window_layout().background));
    toolkit.flush();
}

void wait_picture_sequence(Program& program) {
    while (program.player.state == SequenceState::playing && program.toolkit.window_open())
        program.toolkit.wait(0.5);
    stop_picture_sequence(program); // after a close: ends the playback, drawing nothing
}

void reset_picture_sequence(Program& program) {
    stop_picture_sequence(program);
    const int callback_id = program.player.callback_id;
    const std::size_t memory_budget = program.player.memory_budget;
    program.player = PictureSequencePlayer{};
    program.player.callback_id = callback_id;
    program.player.memory_budget = memory_budget;
}

bool step_picture_sequence(Program& program) {
    PictureSequencePlayer& player = program.player;
    if (player.state == SequenceState::loading)
        load_next_frame(program);
    else if (player.state == SequenceState::playing)
        show_due_frames(program);
    return player.state == SequenceState::loading || player.state == SequenceState::playing;
}

} // namespace kubolux
