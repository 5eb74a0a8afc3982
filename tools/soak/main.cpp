// Entry of kubolux-soak: an offscreen Qt application around the soak of whole games.
#include "tools/soak/soak.h"
#include "tools/tool_application.h"

#include <iostream>
#include <malloc.h>

int main(int argc, char** argv) {
    // Every game decodes its pictures and frames into memory it frees at its end: the next game
    // takes the same memory again rather than fresh pages from the system.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Each process that plays games makes its own application; the first of several only
    // shares the games out.
    return kubolux::soak::run_soak_command(
        arguments, std::cout, std::cerr, [&](const std::function<int()>& play) {
            const kubolux::tools::ToolApplication application("kubolux-soak", argc, argv);
            return play();
        });
}
