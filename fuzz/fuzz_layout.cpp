// Fuzz target: the window layout string, the graphic areas' settings and the control markup.
#include "toolkit/layout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// One input goes through all four parsers in turn, whatever format it resembles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto controls = kubolux::parse_control_markup(text);
    for (const kubolux::Control& control : controls)
        if (control.width < 0 || control.lines < 0 || control.scrollback < 0)
            __builtin_trap();
    // A parser may return no value for text it rejects; the bounds are checked only on a layout
    // that was accepted.
    if (const auto window = kubolux::parse_window_layout(text))
        if (window->width > kubolux::largest_canvas_side || window->height < 1)
            __builtin_trap();
    if (const auto area = kubolux::parse_area_settings(text))
        if (area->width > kubolux::largest_canvas_side || area->height < 1)
            __builtin_trap();
    // The result is dropped, so this call can fail only by crashing or hanging.
    kubolux::parse_colour(text);
    return 0;
}
