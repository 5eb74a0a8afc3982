// Entry of the KUBOLUX game: the Qt window, the data folder as working folder, the main screen.
#include "app/data_folder.h"
#include "app/main_screen.h"
#include "state/program.h"
#include "toolkit/qt_application.h"
#include "toolkit/qt_toolkit.h"

#include <system_error>

#ifndef KUBOLUX_INSTALLED_DATA_DIR
#define KUBOLUX_INSTALLED_DATA_DIR "/usr/share/kubolux"
#endif

int main(int argc, char** argv) {
    const kubolux::QtApplication application(argc, argv, "KUBOLUX");
    const std::filesystem::path data =
        kubolux::find_data_folder(application.executable_folder(), KUBOLUX_INSTALLED_DATA_DIR);
    std::error_code error;
    std::filesystem::current_path(data, error);

    kubolux::QtToolkit toolkit(".");
    auto program = std::make_unique<kubolux::Program>(toolkit);
    kubolux::run_main_screen(*program);
    return 0;
}
