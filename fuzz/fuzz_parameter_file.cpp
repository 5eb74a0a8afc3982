// Fuzz target: the sound parameter file, line by line as the program reads it at start-up.
#include "settings/sound_parameter_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        kubolux::parse_parameter_line(line.c_str());
        start = end + 1;
    }
    return 0;
}
