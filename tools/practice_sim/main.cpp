// Entry of kubolux-practice-sim: the simulation of children practising, as a table.
#include "tools/practice_sim/practice_sim.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kubolux::practice_sim::run_practice_sim_command(arguments, std::cout, std::cerr);
}
