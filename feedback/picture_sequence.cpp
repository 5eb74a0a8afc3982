// The picture-sequence player over the toolkit: frames are kept as their files hold them and
// decoded in memory when they are shown, so the player never writes, converts or deletes a file
// of the folder, and a minute of full-area video fits.
#include "feedback/picture_sequence.h"

#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kubolux {

namespace {

constexpr std::size_t frame_count_bytes = 20;

// The file of frame `number`: its BMP where one stands, else its JPEG; a frame of the user's own
// folder in either format comes before an installed one.
std::string frame_file(const Files& files, const std::string& folder, int number) {
    const std::string bmp = format_text("%s/videob_%d.bmp", folder.c_str(), number);
    const std::string jpeg = format_text("%s/videob_%d.jpg", folder.c_str(), number);
    return files.first_found({bmp, jpeg}).value_or(jpeg);
}

// An amount of memory for the console: in MiB where it is whole ones.
std::string memory_text(std::size_t bytes) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    return bytes % mebibyte == 0 ? format_text("%zu MiB", bytes / mebibyte)
                                 : format_text("%zu bytes", bytes);
}

// The sequence ends with the frames loaded, as the next one does not fit the budget; the
// console names the cut once a run for each folder.
void end_sequence_at_budget(Program& program) {
    PictureSequencePlayer& player = program.player;
    if (player.cut_reported.insert(player.folder).second)
        program.toolkit.console_line(
            format_text("%s: %d of %d frames play, the others pass the %s a video may hold\n",
                        player.folder.c_str(), player.loaded, player.frame_count,
                        memory_text(player.memory_budget).c_str()));
    player.frame_count = player.loaded;
    player.frames.resize(static_cast<std::size_t>(player.loaded));
    player.state = player.loaded > 0 ? SequenceState::ready : SequenceState::empty;
}

// Reads the next frame's file whole, as it is, into the player. A frame without a readable
// picture file stays empty and holds nothing; its place in the playback shows nothing new.
void load_next_frame(Program& program) {
    PictureSequencePlayer& player = program.player;
    const Files& files = program.toolkit.files();
    const std::size_t room = player.memory_budget - player.frame_bytes;
    StoredPicture frame;
    if (std::optional<InputFile> file =
            InputFile::open(files.resolve(frame_file(files, player.folder, player.loaded + 1)))) {
        if (file->size() > room) {
            end_sequence_at_budget(program);
            return;
        }
        // A file that grew since it was opened is read only as far as its size was checked.
        if (std::optional<std::string> bytes = file->read(static_cast<std::size_t>(file->size())))
            frame = store_picture(std::move(*bytes));
    }
    player.frame_bytes += frame.bytes.size();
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
        // An empty or broken frame decodes to nothing and leaves the frame before it standing.
        decode_picture(player.frames[static_cast<std::size_t>(player.current)], player.shown_frame);
        toolkit.draw_pixmap_on_window(player.shown_frame, player.x, player.y);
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
    return toolkit.load_pixmap("load=" + frame_file(toolkit.files(), folder, number));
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
    player.frames.assign(static_cast<std::size_t>(frames), StoredPicture{});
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
    player.shown_frame = Pixmap{};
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
    PictureSequencePlayer& player = program.player;
    PictureSequencePlayer fresh;
    fresh.callback_id = player.callback_id;
    fresh.memory_budget = player.memory_budget;
    fresh.cut_reported = std::move(player.cut_reported);
    player = std::move(fresh);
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
