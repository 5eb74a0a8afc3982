// The reference the browser's game test (tests/web/game.test.mjs) compares the page with: a
// 3-task game of the scripted twin over the real data folder, its clock stopped at the second
// the page's address names, played by clicks and, in a second game, by keys. For each wait for
// an answer it writes the input that answers it, the terminal's text since START and the board
// (the main area) as a PPM picture; at the end, the sounds asked for.
#include "app/main_screen.h"
#include "game/answer_board.h"
#include "test_support.h"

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

// Plays level 1 (one row of number boxes): the first and the last task right, the second wrong.
void write_reference_game(By by, const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(KUBOLUX_TEST_OUTPUT_DIR) / "web-reference";
    std::filesystem::create_directories(folder);
    StoppedClockToolkit toolkit(KUBOLUX_TEST_DATA_DIR);
    auto program = std::make_unique<Program>(toolkit);
    std::ostringstream steps;
    std::size_t start_of_game = 0;

    toolkit.act([&](ScriptedToolkit& twin) {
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
            write_ppm(twin.canvas(p.screen.main_area), folder / board);
            steps << (task > 1 ? ",\n" : "") << "  {\"board\": " << json_text(board)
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
        write_ppm(twin.canvas(program->screen.main_area), folder / (name + "-board-end.ppm"));
    });
    run_main_screen(*program);
    ASSERT_TRUE(toolkit.script_done());
    EXPECT_EQ(program->game.right_answers, 2);

    std::ofstream out(folder / (name + ".json"));
    out << "{\"seed\": " << page_seed << ", \"level\": 1, \"difficulty\": 1, \"tasks\": 3,\n"
        << " \"steps\": [\n" << steps.str() << "],\n \"endTerminal\": " << json_text(end_terminal)
        << ",\n \"sounds\": [";
    bool first = true;
    for (const auto& sound : toolkit.sounds()) {
        out << (first ? "" : ", ") << json_text(sound.path);
        first = false;
    }
    out << "]}\n";
}

// Not a check of its own beyond playing through: the browser's test does the comparing.
TEST(WebReference, WritesTheGamesThePageIsComparedWith) {
    write_reference_game(By::clicks, "clicks");
    write_reference_game(By::keys, "keys");
}

} // namespace
} // namespace kubolux
