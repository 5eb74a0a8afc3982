// Counting dots: the rows of coloured dots that show the numbers of the first addition and
// subtraction tasks.
#pragma once

namespace kubolux {

struct Program;

// Draws on the main area, then shows it. Kind 1: `first` blue dots and, after a gap one dot
// wide, `added` cyan dots in the same row; kind 2: the blue row and `added` orange dots in a
// row below it; any other kind: no dots.
void draw_counting_dots(Program& program, int first, int added, int kind);

} // namespace kubolux
