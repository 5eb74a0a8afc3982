// The page's side of the record of results: where this browser's results file is, its name as
// a download, and the games of a loaded file added to it, after the checks the game makes of a
// file before it writes one and those the report makes of every value.
#include "page_results.h"

#include "records/results_file.h"
#include "records/results_log.h"
#include "state/program.h"

#include <emscripten.h>

#include <chrono>
#include <set>
#include <tuple>

namespace kubolux {

namespace {

Program* served = nullptr;
std::string answer; // the text handed to the page last; it lives until the next call

// The second part of a download's name, where the desktop has the user's account: a browser
// has none, and the tablet's name (the first part) tells the files of a class apart.
constexpr const char* browser_user = "browser";

std::filesystem::path own_results_file(const Program& program) {
    return program.toolkit.user_folders().data / results_file_name;
}

// A game is one that the record has already when it started in the same second under the same
// name, at the same level and difficulty.
using GameKey = std::tuple<std::string, std::string, int, int>;
GameKey key_of(const GameResult& game) {
    return {game.started, game.name, game.level, game.difficulty};
}

// After its last task or its GAME OVER a game's ending is no longer cut short.
bool game_runs(const Program& program) {
    return !program.game_result.started.empty() &&
           program.game_result.ending == GameEnding::cut_short;
}

std::string games_text(std::size_t count) {
    return count == 1 ? "1 Spiel" : std::to_string(count) + " Spiele";
}

// The checks' messages name the file by its path; the page's user knows it by its own name.
std::string with_shown_name(std::string message, const std::string& path, const std::string& shown) {
    for (std::size_t at = message.find(path); at != std::string::npos;
         at = message.find(path, at + shown.size()))
        message.replace(at, path.size(), shown);
    return message;
}

// What a loading did: its message, in German, and whether it was refused.
struct Loading {
    bool refused;
    std::string message;
};

Loading load_results(Program& program, const std::filesystem::path& loaded,
                     const std::string& shown_name) {
    const std::string file = "„" + shown_name + "“";
    if (!program.results)
        return {true, "Hier werden keine Ergebnisse aufgezeichnet, also auch keine geladen."};
    if (game_runs(program))
        return {true, "Ergebnisse werden zwischen zwei Spielen geladen: bitte erst das Spiel zu "
                      "Ende spielen."};
    if (wait_until_recorded(program, std::chrono::milliseconds(0)) != 0)
        return {true, "Die letzten Ergebnisse sind noch nicht gespeichert; bitte gleich noch "
                      "einmal laden."};
    // The game's checks of a file it would write, then the report's of each value.
    if (ResultsFile::Opening opening = ResultsFile::open(loaded); !opening.file)
        return {true, with_shown_name(opening.refusal, loaded.string(), shown_name) +
                          "; nichts geladen."};
    const ResultsReading theirs = read_results_file(loaded);
    if (!theirs.error.empty()) {
        program.toolkit.console_line("kubolux: " + theirs.error + "\n");
        return {true, file + " enthält Werte, die kein KUBOLUX schreibt; nichts geladen."};
    }
    if (theirs.games.empty())
        return {true, file + " enthält keine Spiele."};
    const std::filesystem::path own = own_results_file(program);
    const ResultsReading mine = read_results_file(own);
    if (!mine.error.empty()) {
        program.toolkit.console_line("kubolux: " + mine.error + "\n");
        return {true, "Die Ergebnisse dieses Browsers sind nicht zu lesen; nichts geladen."};
    }
    std::set<GameKey> known;
    for (const RecordedGame& recorded : mine.games)
        known.insert(key_of(recorded.game));
    std::vector<ResultsEntry> entries;
    std::size_t added = 0;
    for (const RecordedGame& recorded : theirs.games) {
        if (!known.insert(key_of(recorded.game)).second)
            continue;
        ++added;
        entries.push_back({recorded.game, std::nullopt});
        for (const TaskResult& task : recorded.tasks)
            entries.push_back({recorded.game, task});
    }
    if (added == 0)
        return {false, theirs.games.size() == 1 ? "Das Spiel aus " + file + " ist schon da."
                                                : "Alle " + games_text(theirs.games.size()) +
                                                      " aus " + file + " sind schon da."};
    // The record's writer lets the file go for the one transaction and takes it again.
    program.results.reset();
    std::string failure;
    if (ResultsFile::Opening opening = ResultsFile::open(own); opening.file)
        failure = opening.file->write(entries);
    else
        failure = opening.refusal;
    open_results_log(program);
    if (!failure.empty())
        return {true, "Nichts geladen: " + failure + "."};
    const std::size_t there = theirs.games.size() - added;
    return {false, games_text(added) + " aus " + file + " geladen" +
                       (there == 0 ? "" : "; " + games_text(there) + " waren schon da") + "."};
}

const char* hand_over(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

void serve_results(Program& program) { served = &program; }
void serve_no_results() { served = nullptr; }

} // namespace kubolux

// What web/page.js calls; each text it gets lives until the next call.
extern "C" {

// This browser's results file, or "" while nothing is recorded (another tab records).
EMSCRIPTEN_KEEPALIVE const char* kubolux_results_file() {
    using namespace kubolux;
    return hand_over(served != nullptr && served->results ? own_results_file(*served).string()
                                                          : "");
}

// The name of a download of the results file, as a class folder holds the desktop's:
// "results-TABLET-browser.sqlite".
EMSCRIPTEN_KEEPALIVE const char* kubolux_results_download_name(const char* tablet) {
    using namespace kubolux;
    return hand_over(class_results_file_name(tablet, browser_user));
}

// Adds the games of the file at `loaded` (put there by the page) that the record has not got;
// what happened, in German, naming the file as `shown_name`, after "+" where nothing went wrong
// and "!" where the file was refused.
EMSCRIPTEN_KEEPALIVE const char* kubolux_load_results(const char* loaded, const char* shown_name) {
    using namespace kubolux;
    const Loading loading = served == nullptr
                                ? Loading{true, "KUBOLUX ist beendet; bitte die Seite neu laden."}
                                : load_results(*served, loaded, shown_name);
    return hand_over((loading.refused ? "!" : "+") + loading.message);
}
}
