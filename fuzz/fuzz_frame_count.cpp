// Fuzz target: the frame count file "obj-anz.txt" of a picture sequence, as far as it is read.
#include "feedback/picture_sequence.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The player reads the first 20 bytes of the file.
    const std::string_view first(reinterpret_cast<const char*>(data),
                                 std::min<std::size_t>(size, 20));
    const int count = kubolux::parse_frame_count(first);
    // Digits after a minus sign never give a count above 0.
    const std::size_t at = first.find_first_not_of(" \t\n\v\f\r");
    if (at != std::string_view::npos && first[at] == '-' && count > 0)
        __builtin_trap();
    return 0;
}
