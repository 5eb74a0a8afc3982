// Small helpers for tests: a temporary data folder and a program over a scripted toolkit.
#pragma once

#include "app/main_screen.h"
#include "state/program.h"
#include "toolkit/scripted_toolkit.h"
#include "toolkit/temporary_folder.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace kubolux {

// How a failed comparison of read_line's answers shows them.
inline void PrintTo(const TypedLine& typed, std::ostream* out) {
    static constexpr const char* ends[] = {"enter", "escape", "closed"};
    *out << ends[static_cast<int>(typed.end)];
    if (typed.end == TypedLine::End::enter)
        *out << " \"" << typed.text << "\"";
}

} // namespace kubolux

namespace kubolux::testing {

// A temporary folder that tests can write files into.
class TempFolder : public TemporaryFolder {
  public:
    TempFolder() : TemporaryFolder("kubolux-test-") {}

    // Writes a file below the folder, making its folders.
    void write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
};

// A program over a scripted toolkit on its own temporary data folder. A parameter file is
// written unless told otherwise, so start-up does not wait for the missing-file message.
struct ScriptedProgram {
    explicit ScriptedProgram(bool with_parameter_file = true) {
        if (with_parameter_file)
            folder.write("sound/soundparameter.txt", "10\n10\n3\n6\n10\n3\n3\n6\n2\n1\n4\n6\n");
    }
    TempFolder folder;
    ScriptedToolkit toolkit{folder.path()};
    std::unique_ptr<Program> program = std::make_unique<Program>(toolkit);
};

// The names of the entries of a folder.
inline std::set<std::string> file_names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// While it lives, no file of this process grows beyond `bytes`, as on a full disk: a write
// beyond fails (with EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_before_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_before_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*signal_before_)(int) = SIG_DFL;
};

// Window coordinates of a point of the main graphic area.
inline int main_x(int x) { return x + 10; }
inline int main_y(int y) { return y + 180; }

} // namespace kubolux::testing
