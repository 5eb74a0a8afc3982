// Entry of the KUBOLUX game: the Qt window, the data folder as working folder, the main screen.
#include "app/data_folder.h"
#include "app/main_screen.h"
#include "state/program.h"
#include "toolkit/qt_application.h"
#include "toolkit/qt_toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifndef KUBOLUX_INSTALLED_DATA_DIR
#define KUBOLUX_INSTALLED_DATA_DIR "/usr/share/kubolux"
#endif

int main(int argc, char** argv) {
    const kubolux::QtApplication application(argc, argv, "KUBOLUX");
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
