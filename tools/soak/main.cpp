// Entry of kubolux-soak: an offscreen Qt application around the soak of whole games.
#include "tools/soak/soak.h"
#include "tools/tool_application.h"

#include <iostream>

int main(int argc, char** argv) {
    const kubolux::tools::ToolApplication application("kubolux-soak", argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kubolux::soak::run_soak_command(arguments, std::cout, std::cerr);
}
