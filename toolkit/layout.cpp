// Parsers of the window layout string, the graphic areas' settings and the control-bar markup.
#include "toolkit/layout.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace kubolux {

namespace {

// Reads three kinds of text: the window layout, the settings of a graphic area, and the
// control-bar markup, which becomes a list of placed controls. All three cut their "key=value"
// lists with split_items, read numbers through parse_int and force them into range with bounded.
// The window and area parsers give nullopt when a required number is missing or a size is not
// positive, while the markup parser skips what it cannot use and carries on. Nothing is kept
// between calls.
std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Every position and size is kept within this many pixels either way, and every sum of them too,
// so that no number of a layout string can overflow the arithmetic or ask for a huge canvas.
constexpr int largest_extent = 1 << 16;
// The line cap also keeps a terminal's height, lines times line height, small, as that product is
// not bounded again.
constexpr int most_terminal_lines = 1000;
constexpr int most_scrollback_lines = 1'000'000;

// Takes a long long so that callers can add two ints in the wider type and clamp the sum before it
// is narrowed.
int bounded(long long value, int low = -largest_extent, int high = largest_extent) {
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

// The whole text must be one number, with an optional "%" right behind it: "50%" gives 50, while
// "50px", "+5", an empty text and a number too large for int give nullopt.
std::optional<int> parse_int(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "key=value" items separated by commas; items without "=" are kept in order as positional.
struct Items {
    std::map<std::string, std::string, std::less<>> named;
    std::vector<std::string> positional;

    // A missing key and an unreadable value look the same to the caller, so value_or supplies the
    // default for both.
    std::optional<int> integer(std::string_view key) const {
        const auto found = named.find(key);
        return found == named.end() ? std::nullopt : parse_int(found->second);
    }
};

// The first of several items with the same key wins, since emplace does not overwrite. Keys and
// named values are trimmed, positional items are not. A comma at the end adds no empty item, but
// one at the start or a doubled one does.
Items split_items(std::string_view text) {
    Items items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            items.positional.emplace_back(item);
        else
            items.named.emplace(std::string(trim(item.substr(0, equals))),
                                std::string(trim(item.substr(equals + 1))));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return items;
}

} // namespace

// Names match in lower case only. Anything else must be exactly six hexadecimal digits, with or
// without "#": "#FF8000" gives 0xFF8000, and the short form "#F80" is refused.
std::optional<Rgb> parse_colour(std::string_view text) {
    text = trim(text);
    static constexpr std::pair<std::string_view, Rgb> names[] = {
        {"white", 0xFFFFFF}, {"black", 0x000000}, {"yellow", 0xFFFF00}, {"red", 0xFF0000},
        {"green", 0x00FF00}, {"blue", 0x0000FF},  {"grey", 0x808080},   {"gray", 0x808080}};
    for (const auto& [name, colour] : names)
        if (text == name)
            return colour;
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<Rgb>(value);
}

// The title is all that stands before the first semicolon, so it cannot hold one itself.
// "Test;xs=800,ys=600" gives an 800 by 600 window at 50 percent both ways.
std::optional<WindowLayout> parse_window_layout(std::string_view layout) {
    const std::size_t semicolon = layout.find(';');
    if (semicolon == std::string_view::npos)
        return std::nullopt;
    WindowLayout window;
    window.title = std::string(layout.substr(0, semicolon));
    const Items items = split_items(layout.substr(semicolon + 1));
    const auto width = items.integer("xs");
    const auto height = items.integer("ys");
    // A size of zero or less is refused, but one that is too large is only cut down to the largest
    // canvas side.
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    window.width = bounded(*width, 1, largest_canvas_side);
    window.height = bounded(*height, 1, largest_canvas_side);
    window.x_percent = bounded(items.integer("x").value_or(50), 0, 100);
    window.y_percent = bounded(items.integer("y").value_or(50), 0, 100);
    // A colour that cannot be read leaves the layout's default background.
    if (const auto found = items.named.find("bgcolor"); found != items.named.end())
        window.background = parse_colour(found->second).value_or(window.background);
    return window;
}

std::optional<AreaSettings> parse_area_settings(std::string_view settings) {
    const Items items = split_items(settings);
    const auto x = items.integer("x");
    const auto y = items.integer("y");
    const auto width = items.integer("xs");
    const auto height = items.integer("ys");
    // The position is required here, unlike a window's, which falls back to 50 percent. It may be
    // negative; only the size must be positive.
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    AreaSettings area{bounded(*x), bounded(*y), bounded(*width, 1, largest_canvas_side),
                      bounded(*height, 1, largest_canvas_side), 0xFFFFFF};
    if (const auto found = items.named.find("backgroundcolor"); found != items.named.end())
        area.background = parse_colour(found->second).value_or(area.background);
    return area;
}

// An estimate from two fixed widths, not from a font's glyphs. Each UTF-8 character counts once,
// by its first byte: "ä b" takes two character widths and one space width.
int static_text_width(std::string_view text, const MarkupMetrics& metrics) {
    long long width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte of a UTF-8 character
        width += c == ' ' ? metrics.space_width : metrics.char_width;
    }
    return bounded(width, 0);
}

// Walks the markup with a cursor (x, y) that text and controls push to the right and line feeds
// move down. Text gathers in pending_text until something needs the cursor, so the controls come
// out in markup order.
std::vector<Control> parse_control_markup(std::string_view markup, const MarkupMetrics& metrics) {
    std::vector<Control> controls;
    std::map<std::string, int, std::less<>> saved_lines;
    int x = metrics.left;
    int y = metrics.top;
    std::string pending_text; // static text since the last tag, the label of an up-down control

    // Must run before the cursor is moved or read for a control, because the text is placed where
    // the cursor stands at the flush, not where its first character was met.
    const auto flush_text = [&] {
        if (pending_text.empty())
            return;
        Control text;
        text.kind = ControlKind::Text;
        text.label = pending_text;
        text.x = x;
        text.y = y;
        text.width = static_text_width(pending_text, metrics);
        text.height = metrics.line_height;
        x = bounded(static_cast<long long>(x) + text.width);
        controls.push_back(std::move(text));
        pending_text.clear();
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '\n') {
            flush_text();
            x = metrics.left;
            // A line is always line_height high, however tall the controls on it; markup below a
            // taller one has to leave enough line feeds.
            y = bounded(static_cast<long long>(y) + metrics.line_height);
            ++i;
            continue;
        }
        if (c != '<') {
            pending_text += c;
            ++i;
            continue;
        }
        const std::size_t close = markup.find('>', i);
        // A "<" that is never closed turns the whole rest into plain text, line feeds included.
        if (close == std::string_view::npos) {
            pending_text += markup.substr(i);
            break;
        }
        const std::string_view tag = markup.substr(i + 1, close - i - 1);
        i = close + 1;
        const std::size_t equals = tag.find('=');
        // A tag without "=" vanishes without a flush, so the text on both sides joins: "a<b>c"
        // becomes one Text control "ac". Tags of a kind not handled below are dropped the same
        // way.
        if (equals == std::string_view::npos)
            continue;
        const std::string_view kind = tag.substr(0, equals);
        const Items items = split_items(tag.substr(equals + 1));
        const std::string name = items.positional.empty() ? "" : std::string(items.positional[0]);

        if (kind == "x") {
            flush_text();
            // An unreadable number leaves x where the flushed text ended.
            x = bounded(parse_int(tag.substr(equals + 1)).value_or(x));
        } else if (kind == "save") {
            flush_text();
            // Only y is saved, so restoring keeps the current x. Saving again under the same name
            // replaces the earlier line.
            saved_lines[std::string(trim(tag.substr(equals + 1)))] = y;
        } else if (kind == "restore") {
            flush_text();
            const auto found = saved_lines.find(trim(tag.substr(equals + 1)));
            // A name that was not saved before this point leaves y alone.
            if (found != saved_lines.end())
                y = found->second;
        } else if (kind == "button" || kind == "updowncontrol" || kind == "combobox" ||
                   kind == "terminal") {
            Control control;
            control.name = name;
            control.width = bounded(items.integer("xs").value_or(0), 0);
            control.height = metrics.control_height;
            if (kind == "button") {
                flush_text();
                control.kind = ControlKind::Button;
                // The second positional item is the caption: "<button=ok,Start,xs=80>" is named
                // "ok" and shows "Start". Without one, the name is shown.
                control.label = items.positional.size() > 1 ? items.positional[1] : name;
            } else if (kind == "updowncontrol") {
                control.kind = ControlKind::UpDown;
                // Copied before flush_text empties pending_text. The same words also become a Text
                // control of their own to the left of this one.
                control.label = pending_text;
                flush_text();
                control.min = items.integer("min").value_or(0);
                control.max = items.integer("max").value_or(control.min);
                // std::clamp needs a lower bound no greater than the upper one, so a max below min
                // counts as min here: min=5 and max=1 start at 5.
                control.start = std::clamp(items.integer("start").value_or(control.min),
                                           control.min, std::max(control.min, control.max));
            } else if (kind == "combobox") {
                control.kind = ControlKind::ComboBox;
                control.label = pending_text;
                flush_text();
            } else {
                flush_text();
                control.kind = ControlKind::Terminal;
                control.lines = bounded(items.integer("lines").value_or(1), 1, most_terminal_lines);
                control.scrollback =
                    bounded(items.integer("scrollback").value_or(1000), 1, most_scrollback_lines);
                if (const auto font = items.named.find("font"); font != items.named.end())
                    control.font = font->second;
                // Replaces the common control height: 25 lines of 14 pixels make 350.
                control.height = control.lines * metrics.terminal_line_height;
            }
            // A control without a name is left out and takes no room, but text flushed before it
            // stays.
            if (control.name.empty())
                continue;
            control.x = x;
            control.y = y;
            // The next item starts right at this one's edge: x = 10 and a width of 80 go on at 90.
            // Without "xs" the width is 0 and the cursor stays put.
            x = bounded(static_cast<long long>(x) + control.width);
            controls.push_back(std::move(control));
        }
    }
    // Text behind the last tag has had nothing to flush it yet.
    flush_text();
    return controls;
}

} // namespace kubolux
