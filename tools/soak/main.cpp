// Entry of kubolux-soak: an offscreen Qt application around the soak of whole games.
#include "tools/soak/soak.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kubolux::soak::run_soak_command(arguments, std::cout, std::cerr);
}
