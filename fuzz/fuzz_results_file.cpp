// Fuzz target: a file's bytes as a results file, read as the report reads it. Whatever the bytes,
// the reading ends with games whose every value is within what a game writes, or with a reason.
#include "records/results_file.h"
#include "state/task_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// One file for the whole run, rewritten for each input, in a folder removed at the end.
class InputFolder {
  public:
    InputFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "kubolux-fuzz-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            std::abort();
        folder_ = folder;
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path file() const { return folder_ / "results.sqlite"; }

  private:
    std::filesystem::path folder_;
};

const std::filesystem::path& input_file() {
    static const InputFolder folder;
    static const std::filesystem::path path = folder.file();
    return path;
}

bool within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& path = input_file();
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0 || ::write(descriptor, data, size) != static_cast<ssize_t>(size))
        std::abort();
    ::close(descriptor);

    const kubolux::ResultsReading reading = kubolux::read_results_file(path);
    if (!reading.error.empty()) {
        if (!reading.games.empty())
            __builtin_trap(); // a refused file gives no games
        return 0;
    }
    for (const kubolux::RecordedGame& recorded : reading.games) {
        const kubolux::GameResult& game = recorded.game;
        if (!within(game.level, 1, 12) || !within(game.difficulty, 1, 3) ||
            !within(game.tasks_set, 1, kubolux::max_tasks) ||
            game.right + game.wrong + game.skipped > game.tasks_set || game.right < 0 ||
            game.wrong < 0 || game.skipped < 0 || game.seconds < 0)
            __builtin_trap();
        for (const kubolux::TaskResult& task : recorded.tasks)
            if (!within(task.number, 1, game.tasks_set) || task.code < 0 || task.seconds < 0)
                __builtin_trap();
    }
    return 0;
}
