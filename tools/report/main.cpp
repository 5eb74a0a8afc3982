// Entry of kubolux-report: an offscreen Qt application around the report.
#include "tools/report/report.h"
#include "tools/tool_application.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // No window is ever shown; the PDF is painted in memory.
    const kubolux::tools::ToolApplication application("kubolux-report", argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kubolux::report::run_report(arguments, std::cout, std::cerr);
}
