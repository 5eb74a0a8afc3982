// Entry of the KUBOLUX game: the command line, the Qt window, the data folder as working folder,
// the main screen.
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/main_screen.h"
#include "state/program.h"
#include "toolkit/qt_application.h"
#include "toolkit/qt_toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#ifndef KUBOLUX_INSTALLED_DATA_DIR
#define KUBOLUX_INSTALLED_DATA_DIR "/usr/share/kubolux"
#endif

int main(int argc, char** argv) {
    // The help needs no window; the other arguments are read once Qt has taken its own.
    if (kubolux::parse_command_line(std::vector<std::string>(argv + 1, argv + argc)).help) {
        std::fputs(kubolux::command_line_usage, stdout);
        return 0;
    }
    const kubolux::QtApplication application(argc, argv, "KUBOLUX");
    const kubolux::CommandLine command_line =
        kubolux::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!command_line.error.empty()) {
        std::fprintf(stderr, "kubolux: %s\n%s", command_line.error.c_str(),
                     kubolux::command_line_usage);
        return 2;
    }
    std::error_code error;
    const kubolux::DataFolderSearch search =
        kubolux::find_data_folder(application.executable_folder(), KUBOLUX_INSTALLED_DATA_DIR,
                                  std::filesystem::current_path(error));
    if (!search.found) {
        std::fputs(kubolux::missing_data_folder_message(search).c_str(), stderr);
        return 1;
    }
    std::filesystem::current_path(*search.found, error);
    if (error) {
        std::fprintf(stderr, "kubolux: cannot enter the data folder \"%s\": %s\n",
                     search.found->c_str(), error.message().c_str());
        return 1;
    }

    kubolux::QtToolkit toolkit(".");
    toolkit.set_user_folders(kubolux::user_folders_from_environment());
    auto program = std::make_unique<kubolux::Program>(toolkit);
    program->settings.read_aloud = command_line.read_aloud;
    kubolux::run_main_screen(*program);
    program.reset();
    // A sound server that has stopped answering holds the sound thread, and the clean-up at
    // the process's exit would wait for it as well: the game ends without that clean-up.
    if (!toolkit.end_sound(std::chrono::milliseconds(250))) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
