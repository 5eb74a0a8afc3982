// Reading the sound parameter file.
#include "settings/sound_parameters.h"

#include "state/program.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kubolux {

// Fills the counts of program.sound from the parameter file among the toolkit's files, matching
// lines to counts by position. A file that can be read replaces every count, since
// parse_parameter_line turns unusable text into 0. Without the file the function returns before
// touching any count.
int parse_parameter_line(const char* line) {
    char* end = nullptr;
    const double value = std::strtod(line, &end);
    if (end == line || !std::isfinite(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value); // truncates toward zero
}

void load_sound_parameters(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const auto lines = toolkit.files().read_lines(sound_parameter_file);
    if (!lines) {
        toolkit.print("term", "Datei soundparameter fehlt! ");
        toolkit.wait(5);
        return;
    }
    const auto counts = program.sound.lines();
    // The loop runs over the counts, not the lines: surplus lines are ignored, and a missing line
    // becomes an empty string, which parses to 0.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Lines are read up to 999 characters, as the file format allows.
        const std::string line = i < lines->size() ? lines->at(i).substr(0, 999) : std::string();
        *counts[i] = parse_parameter_line(line.c_str());
    }
}

} // namespace kubolux
