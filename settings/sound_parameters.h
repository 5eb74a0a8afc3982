// The twelve counts of recorded sounds, videos and reward pictures, and their parameter file.
#pragma once

#include "state/sound_parameters.h"

namespace kubolux {

struct Program;

// One line of the parameter file as a count: a floating-point number truncated toward zero;
// a line that does not start with a number gives 0, and values beyond int are cut to its range.
int parse_parameter_line(const char* line);

// Reads the parameter file over the counts; a missing file prints its message, waits 5 s and
// keeps the counts.
void load_sound_parameters(Program& program);

} // namespace kubolux
