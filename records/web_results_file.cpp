// The results file of the browser build: the browser keeps no record of the games yet, and the
// opening says so, once a run, in the terminal (results_log.cpp tells it).
#include "records/results_file.h"

namespace kubolux {

namespace {

constexpr const char* not_in_the_browser = "im Browser werden noch keine Ergebnisse gespeichert";

} // namespace

ResultsFile::Opening ResultsFile::open(const std::filesystem::path& path, ResultsReaders readers,
                                       int lock_wait_ms) {
    (void)path, (void)readers, (void)lock_wait_ms;
    return {nullptr, not_in_the_browser};
}

ResultsFile::~ResultsFile() = default;

std::string ResultsFile::write(std::span<const ResultsEntry> entries) {
    (void)entries;
    return not_in_the_browser;
}

std::string ResultsFile::start_game(const GameResult& game) {
    (void)game;
    return not_in_the_browser;
}

std::string ResultsFile::add_task(const GameResult& game, const TaskResult& task) {
    (void)game, (void)task;
    return not_in_the_browser;
}

// Nothing is written, so nothing is read: a file is taken as empty.
ResultsReading read_results_file(const std::filesystem::path& path) {
    (void)path;
    ResultsReading reading;
    reading.empty = true;
    return reading;
}

} // namespace kubolux
