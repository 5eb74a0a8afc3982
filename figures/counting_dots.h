// Counting dots: the rows of coloured dots that show the numbers of the first addition and
// subtraction tasks.
#pragma once

#include "figures/line_list.h"

namespace kubolux {

// How the added dots stand beside the first ones.
enum class DotLayout {
    continued_row = 1, // in the same row, after a gap one dot wide
    second_row = 2,    // in a row of their own below
};

// `first` blue dots of radius 10 from (50, 100) at a pitch of 30, then the `added` ones: cyan
// in the same row, or orange in the row at y = 150. A layout without a name adds no dots.
void draw_counting_dots(LineList& lines, int first, int added, DotLayout layout);

} // namespace kubolux
