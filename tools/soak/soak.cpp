// The soak: whole games with seeded random input on the scripted toolkit, and the checks after
// each of them.
//
// Sections: the data folder's state; the random child; the checks; the soak; shards.
#include "tools/soak/soak.h"

#include "app/main_screen.h"
#include "game/answer_board.h"
#include "state/program.h"
#include "toolkit/scripted_toolkit.h"
#include "toolkit/temporary_folder.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kubolux::soak {

namespace {

constexpr const char* parameter_file = "sound/soundparameter.txt";
constexpr const char* parameter_counts = "10\n10\n3\n6\n10\n3\n3\n6\n2\n1\n4\n6\n";

// ---- The data folder's state ------------------------------------------------------------------

FolderState folder_state(const std::filesystem::path& folder) {
    FolderState state;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            state[it->path().lexically_relative(folder).generic_string()] = {
                it->file_size(error), it->last_write_time(error)};
    }
    return state;
}

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// ---- The random child -------------------------------------------------------------------------

// Window coordinates of a point of the main area.
int window_x(int x) { return x + 10; }
int window_y(int y) { return y + 180; }

class RandomChild {
  public:
    RandomChild(Program& program, ScriptedToolkit& toolkit, std::uint32_t seed,
                std::vector<std::string>& findings)
        : program_(program), toolkit_(toolkit), random_(seed), findings_(findings) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }

    // The script of one run: perhaps an editor, then START, the answers, and ENDE.
    void script_run() {
        if (chance(15)) {
            toolkit_.press(task_selection_button, 1);
            for (int k = below(4); k > 0; --k)
                toolkit_.click(window_x(below(1280)), window_y(below(720)), 0.5);
            toolkit_.key(escape_key, 0.5);
        }
        if (chance(10)) {
            // Each step once the program listens: input during its pauses is dropped.
            toolkit_.act([](ScriptedToolkit& t) { t.press(options_button); }, 1);
            // Every line, or some and then Escape (nothing saved) or a close.
            const int lines = chance(70) ? 12 : below(12);
            for (int k = 0; k < lines; ++k)
                toolkit_.act([line = random_line()](ScriptedToolkit& t) { t.type_line(line); });
            if (lines < 12 && chance(50))
                toolkit_.act([](ScriptedToolkit& t) { t.key(escape_key); });
            else if (lines < 12)
                toolkit_.act([](ScriptedToolkit& t) { t.close_window(); });
        }
        if (chance(6)) {
            // ENDE without a game: the reward picture and the ghost hunt, the pointer wandering.
            toolkit_.act([](ScriptedToolkit& t) { t.press(quit_button); }, 1);
            for (int k = below(6); k > 0; --k)
                toolkit_.move_mouse(below(1305), below(915), 0.5 + below(30) / 10.0);
            return;
        }
        level_ = below(12) + 1;
        difficulty_ = below(3) + 1;
        tasks_ = below(24) + 1;
        if (chance(30))
            toolkit_.press(sound_button, 0.5);
        if (chance(30))
            toolkit_.press(read_aloud_button, 0.5);
        toolkit_.act(
            [this](ScriptedToolkit& toolkit) {
                toolkit.set_updown_value(level_updown, level_);
                toolkit.set_updown_value(difficulty_updown, difficulty_);
                toolkit.set_updown_value(task_count_updown, tasks_);
                toolkit.press(start_button);
                answer_next(toolkit);
            },
            1);
    }

    int tasks_asked() const { return tasks_asked_; }
    int level() const { return level_; }
    int difficulty() const { return difficulty_; }
    int tasks() const { return tasks_; }

  private:
    std::string random_line() {
        switch (below(6)) {
        case 0:
            return "";
        case 1:
            return "abc";
        case 2:
            return std::to_string(below(60) - 10);
        case 3:
            return "99999999999";
        case 4:
            return "  "; // keeps the value, as an empty line does
        default:
            return std::to_string(below(12));
        }
    }

    // The game ended, or none started because the editor left every variant of the row off.
    bool game_over() const {
        const std::string& shown = toolkit_.transcript(terminal);
        return count_of(shown, "neu starten") > 0 || count_of(shown, "Fehler Auswahl!") > 0;
    }

    // One step of the child while the game runs, and the next step scripted after it.
    void answer_next(ScriptedToolkit& toolkit) {
        toolkit.act(
            [this](ScriptedToolkit& next) {
                if (game_over()) {
                    next.press(quit_button, 1);
                    return;
                }
                act_on_board(next);
                answer_next(next);
            },
            1 + below(3));
    }

    void act_on_board(ScriptedToolkit& toolkit) {
        const int i = program_.game.task_index;
        if (!is_task_index(i))
            return;
        ++tasks_asked_;
        check_options(i);
        const int roll = below(100);
        if (roll < 3) {
            toolkit.close_window();
        } else if (roll < 10) {
            static constexpr int keys[] = {escape_key, '\r', '\n',   '3',
                                           '7',        ' ',  f1_key, right_key};
            toolkit.key(keys[below(8)]);
        } else if (roll < 18) {
            toolkit.click(window_x(below(1280)), window_y(110 + below(600)));
        } else if (roll < 40) {
            click_box(toolkit, below(6), below(2));
        } else {
            click_right_box(toolkit, i);
        }
    }

    // Box j of the board of the current task (row 0 top, 1 bottom of a two-number board).
    void click_box(ScriptedToolkit& toolkit, int j, int row) {
        const TaskRecord& record = program_.record;
        const bool wide = record.answer_mode == AnswerMode::decimal ||
                          record.answer_mode == AnswerMode::level_ten_decimal ||
                          record.board_kind >= BoardKind::plane_figures;
        const int pitch = wide ? wide_box_pitch : narrow_box_pitch;
        const int y = record.answer_mode == AnswerMode::two_numbers && row == 1 ? 90 : 25;
        toolkit.click(window_x(pitch * j + 60), window_y(y));
        if (record.answer_mode == AnswerMode::two_numbers && row == 0)
            toolkit.click(window_x(pitch * below(6) + 60), window_y(90), 0.5);
    }

    void click_right_box(ScriptedToolkit& toolkit, int i) {
        const TaskRecord& record = program_.record;
        const OptionLists& options = program_.options;
        const int n = std::clamp(record.option_count, 1, option_slots);
        int box = 0;
        if (record.board_kind != BoardKind::numbers) {
            box = record.correct_answer[i] - 1;
        } else if (record.answer_mode == AnswerMode::decimal ||
                   record.answer_mode == AnswerMode::level_ten_decimal) {
            for (int k = 1; k <= n; ++k)
                if (options.decimals[i][k] == record.decimal_answer[i])
                    box = k - 1;
        } else {
            for (int k = 1; k <= n; ++k)
                if (options.numbers[i][k] == record.correct_answer[i])
                    box = k - 1;
        }
        if (record.answer_mode == AnswerMode::two_numbers) {
            int second = 0;
            for (int k = 1; k <= n; ++k)
                if (options.second_numbers[i][k] == record.second_answer[i])
                    second = k - 1;
            toolkit.click(window_x(narrow_box_pitch * box + 60), window_y(25));
            toolkit.click(window_x(narrow_box_pitch * second + 60), window_y(90), 0.5);
            return;
        }
        click_box(toolkit, box, 0);
    }

    void find(const std::string& what) {
        findings_.push_back(format_text("level %d, difficulty %d, %d tasks, task %d: ", level_,
                                        difficulty_, tasks_, program_.game.task_index) +
                            what);
    }

    // The board of every task holds its correct answer.
    void check_options(int i) {
        const TaskRecord& record = program_.record;
        const OptionLists& options = program_.options;
        const int n = std::clamp(record.option_count, 1, option_slots);
        const auto holds = [&](const auto& slots, auto value) {
            for (int k = 1; k <= n; ++k)
                if (slots[static_cast<std::size_t>(k)] == value)
                    return true;
            return false;
        };
        switch (record.board_kind) {
        case BoardKind::numbers:
            break;
        case BoardKind::comparison:
            if (record.correct_answer[i] < 1 || record.correct_answer[i] > 3)
                find("the comparison answer is no box");
            return;
        case BoardKind::operators:
            if (record.correct_answer[i] < 1 || record.correct_answer[i] > 4)
                find("the operator answer is no box");
            return;
        default:
            if (record.correct_answer[i] < 1 || record.correct_answer[i] > 6)
                find("the figure answer is no box");
            return;
        }
        switch (record.answer_mode) {
        case AnswerMode::decimal:
        case AnswerMode::level_ten_decimal: {
            const std::string answer = decimal_text(record.decimal_answer[i], record.decimals);
            bool found = false;
            for (int k = 1; k <= n; ++k)
                found = found || decimal_text(options.decimals[i][k], record.decimals) == answer;
            if (!found)
                find("no box shows the decimal answer " + answer);
            return;
        }
        case AnswerMode::two_numbers:
            if (!holds(options.numbers[i], record.correct_answer[i]) ||
                !holds(options.second_numbers[i], record.second_answer[i]))
                find("the two rows do not hold the two numbers");
            return;
        default:
            if (!holds(options.numbers[i], record.correct_answer[i]))
                find(format_text("no box holds the answer %d", record.correct_answer[i]));
            return;
        }
    }

    Program& program_;
    ScriptedToolkit& toolkit_;
    std::mt19937 random_;
    std::vector<std::string>& findings_;
    int level_ = 1;
    int difficulty_ = 1;
    int tasks_ = 1;
    int tasks_asked_ = 0;
};

// ---- The checks -------------------------------------------------------------------------------

// How many pixels of row 12 of an area, from its left edge, have the bar's colour.
int bar_width(const Canvas& area, Rgb colour) {
    int width = 0;
    while (width < area.width() && area.pixel(width, 12) == colour)
        ++width;
    return width;
}

bool has_ink(const Canvas& area) {
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (red_of(area.pixel(x, y)) + green_of(area.pixel(x, y)) < 200)
                return true;
    return false;
}

void check_game(const Program& program, const ScriptedToolkit& toolkit, const std::string& where,
                std::vector<std::string>& findings) {
    const GameState& game = program.game;
    const int n = program.settings.task_count;
    const auto find = [&](const std::string& what) { findings.push_back(where + what); };
    if (game.right_answers < 0 || game.wrong_answers < 0 ||
        game.right_answers + game.wrong_answers > n)
        find(format_text("right %d + wrong %d answers of %d tasks", game.right_answers,
                         game.wrong_answers, n));
    const bool ended = count_of(toolkit.transcript(terminal), "neu starten") > 0;
    if (!ended || n <= 1 || game.task_index <= 1)
        return;
    const ScreenAreas& screen = program.screen;
    const int right = bar_width(toolkit.canvas(screen.right_bar_area), rgb(100, 255, 100));
    const int wrong = bar_width(toolkit.canvas(screen.wrong_bar_area), rgb(255, 100, 0));
    if (right > 196 || wrong > 196 || right + wrong > 197)
        find(format_text("bars of %d and %d pixels", right, wrong));
    if (n > 5) {
        const double share = static_cast<double>(game.right_answers) / n;
        if (share >= 0.6 && !has_ink(toolkit.canvas(screen.grade_area)))
            find(format_text("no grade shown for a share of %.3f", share));
    }
}

} // namespace

// ---- The soak ---------------------------------------------------------------------------------

std::uint32_t game_seed(std::uint32_t seed, int game) {
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(game), 0x6b75626fu};
    std::uint32_t value = 0;
    sequence.generate(&value, &value + 1);
    return value;
}

int soak_one_game(std::uint32_t seed, const std::filesystem::path& data_folder,
                  FolderState& folder_before, std::vector<std::string>& findings) {
    ScriptedToolkit toolkit(data_folder);
    auto program = std::make_unique<Program>(toolkit);
    RandomChild child(*program, toolkit, seed, findings);
    child.script_run();
    const std::size_t findings_before = findings.size();
    run_main_screen(*program);
    const std::string where = format_text("level %d, difficulty %d, %d tasks: ", child.level(),
                                          child.difficulty(), child.tasks());
    check_game(*program, toolkit, where, findings);

    FolderState after = folder_state(data_folder);
    FolderState expected = folder_before;
    FolderState compared = after;
    if (count_of(toolkit.transcript(terminal), "Werte gespeichert") > 0) {
        expected.erase(parameter_file);
        compared.erase(parameter_file);
    }
    if (compared != expected)
        findings.push_back(where + "the data folder changed");
    folder_before = std::move(after);
    for (std::size_t k = findings_before; k < findings.size(); ++k)
        findings[k] = format_text("seed %u: ", seed) + findings[k];
    return child.tasks_asked();
}

int soak_one_game(std::uint32_t seed, const std::filesystem::path& data_folder,
                  std::vector<std::string>& findings) {
    std::unique_ptr<TemporaryFolder> temporary;
    std::filesystem::path folder = data_folder;
    if (folder.empty()) {
        temporary = std::make_unique<TemporaryFolder>("kubolux-soak-");
        folder = temporary->path();
        std::filesystem::create_directories(folder / "sound");
        std::ofstream(folder / parameter_file, std::ios::binary) << parameter_counts;
    }
    FolderState state = folder_state(folder);
    return soak_one_game(seed, folder, state, findings);
}

namespace {

// Copies the folders of the data folder into `copy`.
void copy_data_folder(const std::filesystem::path& data_folder, const std::filesystem::path& copy) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data_folder, error))
        if (entry.is_directory(error))
            std::filesystem::copy(entry.path(), copy / entry.path().filename(),
                                  std::filesystem::copy_options::recursive, error);
}

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Games played one after another on one copy of the data folder, or each on a fresh temporary
// folder without one. Each game starts from the folder as it was: a parameter file that a game's
// dialogue saved is put back after it, so that the replay of one game alone plays it again.
class GameRun {
  public:
    GameRun(const SoakOptions& options, std::filesystem::path copy)
        : options_(options), copy_(std::move(copy)),
          state_(copy_.empty() ? FolderState{} : folder_state(copy_)),
          parameters_(copy_.empty() ? "" : file_bytes(copy_ / parameter_file)) {}

    // Plays game number `game`: counts it and its tasks in the result, and writes each finding
    // to the log with the command that replays the game.
    void play(int game, SoakResult& result, std::ostream& log) {
        std::vector<std::string> findings;
        const std::uint32_t seed = game_seed(options_.seed, game);
        result.tasks += copy_.empty() ? soak_one_game(seed, copy_, findings)
                                      : soak_one_game(seed, copy_, state_, findings);
        if (!copy_.empty() && file_bytes(copy_ / parameter_file) != parameters_) {
            std::ofstream(copy_ / parameter_file, std::ios::binary | std::ios::trunc)
                << parameters_;
            state_ = folder_state(copy_);
        }
        ++result.games;
        for (const std::string& finding : findings) {
            log << "finding in game " << game << " (replay: kubolux-soak --seed " << options_.seed
                << " --first " << game << " --games 1): " << finding << "\n";
            result.findings.push_back(finding);
        }
    }

  private:
    const SoakOptions& options_;
    std::filesystem::path copy_;
    FolderState state_;      // each game's state after it is the next one's before it
    std::string parameters_; // the parameter file the run started with
};

} // namespace

SoakResult run_soak(const SoakOptions& options, std::ostream& log) {
    // The games play on a copy of the data folder's folders, so a saved parameter file or a
    // written picture never changes the folder itself.
    std::unique_ptr<TemporaryFolder> copy;
    if (!options.data_folder.empty()) {
        copy = std::make_unique<TemporaryFolder>("kubolux-soak-data-");
        copy_data_folder(options.data_folder, copy->path());
    }
    GameRun run(options, copy ? copy->path() : std::filesystem::path());
    SoakResult result;
    for (int game = options.first_game; game < options.first_game + options.games; ++game)
        run.play(game, result, log);
    return result;
}

// ---- Shards -----------------------------------------------------------------------------------

namespace {

int usable_cores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cores));
}

void send(int descriptor, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t written = write(descriptor, text.data() + sent, text.size() - sent);
        if (written <= 0)
            return;
        sent += static_cast<std::size_t>(written);
    }
}

// A shard as the soak's first process sees it: the process that plays its games on its copy of
// the data folder and the pipe it reports through, a line at a time: "started G" before game G,
// each finding's line, and "played TASKS" after the game.
struct Shard {
    SoakOptions options; // its run of games
    std::unique_ptr<TemporaryFolder> copy;
    pid_t process = -1;
    int pipe = -1;      // the reading end; -1 once the shard has closed it
    std::string unread; // the start of a line not yet complete
    int game = -1;      // the game it started last
    int played = 0;     // the games it has ended

    bool done() const { return played == options.games; }
};

// The shard's own process: copies the data folder, plays the games and reports them, then ends.
// An exception ends it here too, as it would end a soak in one process.
[[noreturn]] void run_shard_process(const Shard& shard, int pipe,
                                    const InApplication& in_application) noexcept {
    if (shard.copy)
        copy_data_folder(shard.options.data_folder, shard.copy->path());
    std::exit(in_application([&] {
        GameRun run(shard.options, shard.copy ? shard.copy->path() : std::filesystem::path());
        const int end = shard.options.first_game + shard.options.games;
        for (int game = shard.options.first_game; game < end; ++game) {
            send(pipe, format_text("started %d\n", game));
            SoakResult result;
            std::ostringstream findings;
            run.play(game, result, findings);
            send(pipe, findings.str() + format_text("played %d\n", result.tasks));
        }
        return 0;
    }));
}

void take_line(Shard& shard, const std::string& line, SoakResult& result, std::ostream& log) {
    int tasks = 0;
    if (std::sscanf(line.c_str(), "started %d", &shard.game) == 1)
        return;
    if (std::sscanf(line.c_str(), "played %d", &tasks) == 1) {
        ++shard.played;
        ++result.games;
        result.tasks += tasks;
        return;
    }
    log << line << "\n";
    result.findings.push_back(line);
}

// Reads what the shard has sent; false at its end.
bool read_shard(Shard& shard, SoakResult& result, std::ostream& log) {
    char buffer[4096];
    const ssize_t count = read(shard.pipe, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
        return true;
    if (count <= 0)
        return false;
    shard.unread.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t end = shard.unread.find('\n'); end != std::string::npos;
         end = shard.unread.find('\n')) {
        take_line(shard, shard.unread.substr(0, end), result, log);
        shard.unread.erase(0, end + 1);
    }
    return true;
}

// A shard whose process ended before its report, or with a failure of its own (a sanitizer's
// report at its exit, say), is a finding: of the game it played, or of all its games.
void check_shard_ending(const Shard& shard, int status, SoakResult& result, std::ostream& log) {
    if (shard.done() && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    const bool in_a_game = !shard.done() && shard.game >= 0;
    const int first = in_a_game ? shard.game : shard.options.first_game;
    const int games = in_a_game ? 1 : shard.options.games;
    const std::string how = WIFSIGNALED(status)
                                ? format_text("signal %d", WTERMSIG(status))
                                : format_text("exit status %d", WEXITSTATUS(status));
    std::string line = in_a_game
                           ? format_text("finding in game %d", first)
                           : format_text("finding in games %d to %d", first, first + games - 1);
    line += format_text(" (replay: kubolux-soak --seed %u --first %d --games %d): its process "
                        "ended with %s",
                        shard.options.seed, first, games, how.c_str());
    log << line << "\n";
    result.findings.push_back(line);
}

// Plays the games in `shard_count` processes at once, each a run of them; their findings come to
// the log as they are found, their counts into one result.
SoakResult run_sharded_soak(const SoakOptions& options, int shard_count, std::ostream& log,
                            const InApplication& in_application) {
    // Shard k plays from game first_of(k) up to first_of(k + 1).
    const auto first_of = [&](int k) {
        return options.first_game +
               static_cast<int>(static_cast<long long>(options.games) * k / shard_count);
    };
    std::vector<Shard> shards(static_cast<std::size_t>(shard_count));
    for (int k = 0; k < shard_count; ++k) {
        Shard& shard = shards[static_cast<std::size_t>(k)];
        shard.options = options;
        shard.options.first_game = first_of(k);
        shard.options.games = first_of(k + 1) - first_of(k);
        if (!options.data_folder.empty())
            shard.copy = std::make_unique<TemporaryFolder>("kubolux-soak-data-");
    }
    log.flush();
    for (Shard& shard : shards) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::system_error(errno, std::generic_category(), "kubolux-soak: pipe");
        shard.process = fork();
        if (shard.process < 0)
            throw std::system_error(errno, std::generic_category(), "kubolux-soak: fork");
        if (shard.process == 0) {
            close(ends[0]);
            for (const Shard& started : shards)
                if (started.pipe >= 0)
                    close(started.pipe);
            run_shard_process(shard, ends[1], in_application);
        }
        close(ends[1]);
        shard.pipe = ends[0];
    }

    SoakResult result;
    std::vector<pollfd> waiting;
    std::vector<Shard*> waiting_shards; // the shard of each pipe waited for
    for (;;) {
        waiting.clear();
        waiting_shards.clear();
        for (Shard& shard : shards)
            if (shard.pipe >= 0) {
                waiting.push_back({shard.pipe, POLLIN, 0});
                waiting_shards.push_back(&shard);
            }
        if (waiting.empty())
            break;
        if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "kubolux-soak: poll");
        for (std::size_t k = 0; k < waiting.size(); ++k) {
            Shard& shard = *waiting_shards[k];
            if (waiting[k].revents == 0 || read_shard(shard, result, log))
                continue;
            close(shard.pipe);
            shard.pipe = -1;
        }
    }
    for (const Shard& shard : shards) {
        int status = 0;
        while (waitpid(shard.process, &status, 0) < 0 && errno == EINTR) {
        }
        check_shard_ending(shard, status, result, log);
    }
    return result;
}

} // namespace

int run_soak_command(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err, const InApplication& in_application) {
    SoakOptions options;
    int shards = usable_cores();
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& name = arguments[k];
        if (k + 1 >= arguments.size()) {
            err << "kubolux-soak: " << name << " needs a value\n";
            return 2;
        }
        const std::string& value = arguments[++k];
        if (name == "--data") {
            options.data_folder = value;
            continue;
        }
        long long number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size() || number < 0 ||
            number > 0xFFFFFFFFll) {
            err << "kubolux-soak: " << name << " takes a whole number, not \"" << value << "\"\n";
            return 2;
        }
        if (name == "--games" && number <= 1'000'000)
            options.games = static_cast<int>(number);
        else if (name == "--seed")
            options.seed = static_cast<std::uint32_t>(number);
        else if (name == "--first" && number <= 1'000'000'000)
            options.first_game = static_cast<int>(number);
        else if (name == "--shards" && number >= 1 && number <= 1024)
            shards = static_cast<int>(number);
        else {
            err << "kubolux-soak: usage: kubolux-soak [--games N] [--seed S] [--first G] "
                   "[--data DIR] [--shards N]\n";
            return 2;
        }
    }
    shards = std::min(shards, options.games);
    SoakResult result;
    if (shards > 1)
        result = run_sharded_soak(options, shards, out, in_application);
    else
        in_application([&] {
            result = run_soak(options, out);
            return 0;
        });
    out << "games played: " << result.games << ", tasks answered: " << result.tasks
        << ", findings: " << result.findings.size() << "\n";
    return result.findings.empty() ? 0 : 1;
}

} // namespace kubolux::soak
