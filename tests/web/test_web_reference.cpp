// The reference the browser's game test (tests/web/game.test.mjs) compares the page with: a
// 3-task game of the scripted twin over the real data folder, its clock stopped at the second
// the page's address names, played by clicks and, in a second game, by keys. For each wait for
// an answer it writes the input that answers it, the terminal's text since START and the board
// (the main area) as a PPM picture; at the end, the sounds asked for and the console's lines.
// The game by clicks is played again over data folders with one broken picture or sound each
// (cases of the broken-asset tables), whose bytes it writes for the page to take instead; and
// by keys with VORLESEN on, for the texts spoken.
#include "app/main_screen.h"
#include "app/small_data_folder.h"
#include "game/answer_board.h"
#include "test_support.h"
#include "toolkit/wav_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kubolux {
namespace {

// The second the page's address stops the clock at ("?seed=" in tests/web/game.test.mjs).
constexpr std::int64_t page_seed = 1'800'000'000;

// The twin with the page's stopped clock.
class StoppedClockToolkit : public ScriptedToolkit {
  public:
    using ScriptedToolkit::ScriptedToolkit;
    std::int64_t clock_seconds() const override { return page_seed; }
};

std::string json_text(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void write_ppm(const Canvas& canvas, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << canvas.width() << ' ' << canvas.height() << "\n255\n";
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb colour = canvas.pixel(x, y);
            out.put(static_cast<char>(red_of(colour)));
            out.put(static_cast<char>(green_of(colour)));
            out.put(static_cast<char>(blue_of(colour)));
        }
}

enum class By { clicks, keys };

const std::filesystem::path& reference_folder() {
    static const std::filesystem::path folder =
        std::filesystem::path(KUBOLUX_TEST_OUTPUT_DIR) / "web-reference";
    return folder;
}

// Plays level 1 (one row of number boxes): the first and the last task right, the second wrong.
// `extra` goes into the JSON object as it is; without `boards` no board is written. With
// `read_aloud` VORLESEN is switched on before START, and the texts spoken are written too.
void write_reference_game(By by, const std::string& name,
                          const std::filesystem::path& data = KUBOLUX_TEST_DATA_DIR,
                          const std::string& extra = "", bool boards = true,
                          bool read_aloud = false) {
    const std::filesystem::path& folder = reference_folder();
    std::filesystem::create_directories(folder);
    StoppedClockToolkit toolkit(data);
    auto program = std::make_unique<Program>(toolkit);
    std::ostringstream steps;
    std::size_t start_of_game = 0;

    toolkit.act([&](ScriptedToolkit& twin) {
        if (read_aloud)
            twin.press("btvorlesen");
        twin.set_updown_value("udStufe", 1);
        twin.set_updown_value("udSchwierigkeit", 1);
        twin.set_updown_value("udAnzahlAufgaben", 3);
        start_of_game = twin.transcript().size();
        twin.press("btStart");
    });
    for (int task = 1; task <= 3; ++task)
        toolkit.act([&, task](ScriptedToolkit& twin) {
            const Program& p = *program;
            ASSERT_EQ(p.game.task_index, task);
            ASSERT_EQ(p.record.board_kind, BoardKind::numbers);
            const int i = p.game.task_index;
            const bool right = task != 2;
            int box = -1;
            for (int j = 0; j < p.record.option_count && box < 0; ++j)
                if ((p.options.numbers[i][j + 1] == p.record.correct_answer[i]) == right)
                    box = j;
            ASSERT_GE(box, 0);
            const std::string board = name + "-board-" + std::to_string(task) + ".ppm";
            if (boards)
                write_ppm(twin.canvas(p.screen.main_area), folder / board);
            steps << (task > 1 ? ",\n" : "") << "  {\"board\": " << (boards ? json_text(board) : "null")
                  << ", \"right\": " << (right ? "true" : "false")
                  << ", \"terminal\": " << json_text(twin.transcript().substr(start_of_game));
            if (by == By::clicks) {
                const Point at{testing::main_x(narrow_box_pitch * box + 60), testing::main_y(25)};
                twin.click(at.x, at.y);
                steps << ", \"click\": [" << at.x << ", " << at.y << "]}";
            } else {
                steps << ", \"keys\": [";
                for (int k = 0; k < box; ++k) {
                    twin.key(right_key);
                    steps << "\"ArrowRight\", ";
                }
                twin.key(enter_key);
                steps << "\"Enter\"]}";
            }
        });
    // Back at the control bar once the game is over: the last board and terminal.
    std::string end_terminal;
    toolkit.act([&](ScriptedToolkit& twin) {
        end_terminal = twin.transcript().substr(start_of_game);
        if (boards)
            write_ppm(twin.canvas(program->screen.main_area), folder / (name + "-board-end.ppm"));
    });
    run_main_screen(*program);
    ASSERT_TRUE(toolkit.script_done());
    EXPECT_EQ(program->game.right_answers, 2);
    program.reset();

    std::ofstream out(folder / (name + ".json"));
    out << "{" << extra << "\"seed\": " << page_seed << ", \"level\": 1, \"difficulty\": 1, \"tasks\": 3,\n"
        << " \"steps\": [\n" << steps.str() << "],\n \"endTerminal\": " << json_text(end_terminal)
        << ", \"endBoard\": " << (boards ? json_text(name + "-board-end.ppm") : "null")
        << ",\n \"sounds\": [";
    bool first = true;
    for (const auto& sound : toolkit.sounds()) {
        out << (first ? "" : ", ") << json_text(sound.path);
        first = false;
    }
    out << "],\n \"console\": [";
    first = true;
    for (const std::string& line : toolkit.console()) {
        out << (first ? "" : ", ") << json_text(line);
        first = false;
    }
    out << "],\n \"spoken\": [";
    first = true;
    for (const auto& spoken : toolkit.spoken()) {
        if (spoken.text.empty())
            continue;
        out << (first ? "" : ", ") << json_text(spoken.text);
        first = false;
    }
    out << "]}\n";
}

// A folder of links to the data folder's files, but where `broken` (a relative path) is left
// out, its folders made real.
void link_data_folder(const std::filesystem::path& from, const std::filesystem::path& to,
                      const std::filesystem::path& broken) {
    std::filesystem::create_directories(to);
    const auto first = *broken.begin();
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const auto name = entry.path().filename();
        if (name != first)
            std::filesystem::create_symlink(entry.path(), to / name);
        else if (std::distance(broken.begin(), broken.end()) > 1)
            link_data_folder(entry.path(), to / name, broken.lexically_relative(first));
    }
}

std::string picture_bytes(int width, int height, const char* format) {
    testing::TempFolder folder;
    testing::write_picture(folder, "picture", width, height, QColor(9, 99, 9), format);
    return Files(folder.path()).read_first_bytes("picture", 1 << 24).value_or("");
}

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Broken {
    const char* name;
    const char* path;
    std::string bytes;
};

// Pictures and sounds the games of the reference show and play, each broken as in the tables
// of the broken-asset tests.
std::vector<Broken> broken_files() {
    using testing::le32;
    using testing::wav_bytes;
    const std::filesystem::path data = KUBOLUX_TEST_DATA_DIR;
    const std::string start = file_bytes(data / "video_1/videob_0.jpg");
    const std::string right = file_bytes(data / "sound/RIGHT/right-0.wav");
    std::string claims_4_gb = right;
    claims_4_gb.replace(claims_4_gb.find("data") + 4, 4, le32(0xFFFFFFFF));
    return {
        {"logo, 0 bytes", "avatar/logo_14.bmp", ""},
        {"avatar, 3000 x 3000", "avatar/videob_100.bmp", picture_bytes(3000, 3000, "BMP")},
        {"start picture, truncated", "video_1/videob_0.jpg", start.substr(0, start.size() / 2)},
        {"start picture, 1 x 1", "video_1/videob_0.jpg", picture_bytes(1, 1, "JPG")},
        {"reward picture, not a picture", "Bilder/videob_1.jpg", "kein Bild\n"},
        {"reward picture, cut to its first 300 bytes", "Bilder/videob_2.jpg",
         file_bytes(data / "Bilder/videob_2.jpg").substr(0, 300)},
        {"right sound, empty", "sound/RIGHT/right-0.wav", ""},
        {"right sound, cut in half", "sound/RIGHT/right-0.wav", right.substr(0, right.size() / 2)},
        {"right sound, only the header", "sound/RIGHT/right-0.wav", right.substr(0, 44)},
        {"right sound, a data chunk that claims 4 GB", "sound/RIGHT/right-0.wav", claims_4_gb},
        {"right sound, 24-bit samples", "sound/RIGHT/right-0.wav", wav_bytes({1, 2, 48000, 24})},
        {"right sound, floating point", "sound/RIGHT/right-0.wav", wav_bytes({3, 1, 22050, 32})},
        {"right sound, six channels", "sound/RIGHT/right-0.wav", wav_bytes({1, 6, 48000, 16})},
        {"right sound, 4000 Hz", "sound/RIGHT/right-0.wav", wav_bytes({1, 1, 4000, 16})},
        {"wrong sound, no WAV file at all", "sound/WRONG/wrong-0.wav",
         "ID3\x04 an MP3 file under the wrong name"},
    };
}

// Not a check of its own beyond playing through: the browser's test does the comparing, with
// the reference of the normal build (scripts/test).
TEST(WebReference, WritesTheGamesThePageIsComparedWith) {
#if defined(KUBOLUX_SANITIZED_BUILD)
    GTEST_SKIP() << "runs in the normal build only";
#endif
    write_reference_game(By::clicks, "clicks");
    write_reference_game(By::keys, "keys");
    write_reference_game(By::keys, "spoken", KUBOLUX_TEST_DATA_DIR, "", false, true);
    const std::vector<Broken> broken = broken_files();
    std::ofstream list(reference_folder() / "broken.json");
    list << "[";
    for (std::size_t n = 0; n < broken.size(); ++n) {
        SCOPED_TRACE(broken[n].name);
        const std::string name = "broken-" + std::to_string(n + 1);
        testing::TempFolder folder;
        link_data_folder(KUBOLUX_TEST_DATA_DIR, folder.path() / "data", broken[n].path);
        folder.write(std::string("data/") + broken[n].path, broken[n].bytes);
        std::ofstream(reference_folder() / (name + ".bin"), std::ios::binary) << broken[n].bytes;
        write_reference_game(By::clicks, name, folder.path() / "data",
                             "\"case\": " + json_text(broken[n].name) +
                                 ", \"path\": " + json_text(broken[n].path) + ", \"bytes\": " +
                                 json_text(name + ".bin") + ",\n ",
                             !std::string_view(broken[n].path).starts_with("sound/"));
        list << (n > 0 ? ", " : "") << json_text(name);
    }
    list << "]\n";
}

} // namespace
} // namespace kubolux
