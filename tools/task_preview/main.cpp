// Entry of kubolux-tasks: an offscreen Qt application around the task preview.
#include "tools/task_preview/task_preview.h"
#include "tools/tool_application.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // No window is ever shown; the PDF worksheet is painted with Qt's own painter.
    const kubolux::tools::ToolApplication application("kubolux-tasks", argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kubolux::task_preview::run_task_preview(arguments, std::cout, std::cerr,
                                                   kubolux::user_folders_from_environment());
}
