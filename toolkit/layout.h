// Plain descriptions of the window, the control bar and the graphic areas, parsed from the
// program's layout strings; both toolkit backends build their widgets from them.
#pragma once

#include "toolkit/canvas.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

// "TITLE;,x=50%,y=50%,xs=W,ys=H,bgcolor=RRGGBB": the title, the position in percent of the
// free screen space (50 centres the window), the size and the background colour.
struct WindowLayout {
    std::string title;
    int x_percent = 50;
    int y_percent = 50;
    int width = 0;
    int height = 0;
    Rgb background = 0xFFFFFF;
};

// "x=10,y=180,xs=1280,ys=720,backgroundcolor=white": a graphic area in window pixels.
struct AreaSettings {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Rgb background = 0xFFFFFF;
};

enum class ControlKind { Text, Button, UpDown, Terminal, ComboBox };

// One element of the control bar. Static text has only a label; an up-down control and a combo
// box (a field to type into or to pick one of its items from) take the static text right before
// them as their label; a button carries its label on it.
struct Control {
    ControlKind kind = ControlKind::Text;
    std::string name;
    std::string label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int min = 0;
    int max = 0;
    int start = 0;
    int lines = 0;
    int scrollback = 0;
    std::string font;
};

// How the markup is laid out: a row starts at the left margin, static text advances by a fixed
// width per character, a control by its own width, and "\n" moves one line down.
struct MarkupMetrics {
    int left = 10;
    int top = 7;
    int line_height = 17;
    int space_width = 4;
    int char_width = 6;
    int control_height = 24;
    int terminal_line_height = 24;
};

// The largest width or height of a window or a graphic area; larger sizes are cut to it.
inline constexpr int largest_canvas_side = 16384;

// Parsers return std::nullopt for a string they cannot read; unknown keys are ignored. Numbers
// beyond what a screen can hold are cut to it: positions to ±65536 pixels, control widths to
// 0..65536, terminals to 1..1000 lines and 1..1000000 lines of scrollback.
std::optional<WindowLayout> parse_window_layout(std::string_view layout);
std::optional<AreaSettings> parse_area_settings(std::string_view settings);
// Colour words ("white", "yellow", ...) or six hex digits.
std::optional<Rgb> parse_colour(std::string_view text);

// Markup: static text, "\n", <button=NAME,LABEL,xs=W>, <updowncontrol=NAME,min=,max=,start=,xs=>,
// <combobox=NAME,xs=W>, <terminal=NAME,xs=,lines=,scrollback=,font=>, <x=X>, <save=REG> and
// <restore=REG> (the line).
// Static text keeps its spaces. A tag that cannot be read is skipped.
std::vector<Control> parse_control_markup(std::string_view markup,
                                          const MarkupMetrics& metrics = {});

int static_text_width(std::string_view text, const MarkupMetrics& metrics = {});

} // namespace kubolux
