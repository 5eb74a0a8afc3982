// Fuzz target: a number typed into the terminal at a prompt of the parameter dialogue.
#include "settings/sound_parameter_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const int value = kubolux::parse_typed_number(line);
    // Digits after a sign never give a number of the other sign.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '-' && value > 0)
        __builtin_trap();
    return 0;
}
