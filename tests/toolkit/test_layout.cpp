// The layout parsers: the control bar, the window layout string and the areas' settings.
#include "app/main_screen.h"
#include "toolkit/layout.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

// Feeds markup and settings strings to three parsers and compares the returned structures with
// expected values. The control tests parse either the program's own control bar markup or short
// hand-written strings, then look controls up by name or take the first or last one. The placement
// checks work from the first row's y and the metrics' line height, and compare edges with fixed
// pixel columns of the areas around the controls. The window and area parsers return an optional,
// which is asserted before its fields are read. Extreme numbers are expected to be cut to fixed
// limits, while unusable input yields an empty optional or no control.
const Control* find_control(const std::vector<Control>& controls, std::string_view name) {
    // The first match wins. The pointer refers into the caller's vector, so it holds only while
    // that vector lives unchanged.
    for (const Control& control : controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

TEST(ControlMarkup, ControlBarHasItsControlsWithRangesWidthsAndLabels) {
    const std::vector<Control> controls = parse_control_markup(control_bar_markup);
    struct Expected {
        const char* name;
        ControlKind kind;
        const char* label;
        int min, max, start, width;
    };
    // The zeros for min, max and start in rows other than UpDown are fillers: the loop compares
    // those three fields for UpDown controls only.
    const Expected expected[] = {
        {"udStufe", ControlKind::UpDown, " Level: ", 1, 12, 1, 35},
        {"udSchwierigkeit", ControlKind::UpDown, " Stufe: ", 1, 3, 1, 30},
        {"udAnzahlAufgaben", ControlKind::UpDown, " Anzahl Aufgaben: ", 1, 24, 12, 40},
        {"btEdit", ControlKind::Button, "Aufgabenauswahl?", 0, 0, 0, 130},
        {"btStart", ControlKind::Button, "START", 0, 0, 0, 70},
        {"btEnde", ControlKind::Button, "ENDE", 0, 0, 0, 70},
        {"btton", ControlKind::Button, "TON", 0, 0, 0, 50},
        {"btparam", ControlKind::Button, "OPTIONEN", 0, 0, 0, 90},
        {"cbName", ControlKind::ComboBox, " Name:   ", 0, 0, 0, 200},
        {"term", ControlKind::Terminal, "", 0, 0, 0, 927},
    };
    for (const Expected& want : expected) {
        SCOPED_TRACE(want.name);
        const Control* control = find_control(controls, want.name);
        // An assertion, not an expectation: it ends the test before a null pointer is read. It
        // also covers the lookup of "term" after the loop, since that name is in the table.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, want.kind);
        EXPECT_EQ(control->label, want.label);
        EXPECT_EQ(control->width, want.width);
        if (want.kind == ControlKind::UpDown) {
            EXPECT_EQ(control->min, want.min);
            EXPECT_EQ(control->max, want.max);
            EXPECT_EQ(control->start, want.start);
        }
    }
    const Control* terminal = find_control(controls, "term");
    EXPECT_EQ(terminal->lines, 4);
    EXPECT_EQ(terminal->scrollback, 1000);
    EXPECT_EQ(terminal->font, "12x24");
}

TEST(ControlMarkup, PlacesTheRowTheTerminalAndTheGradeLabels) {
    // The same metrics go to the parser and into the expected positions, so both follow a change
    // of the default line height together.
    const MarkupMetrics metrics;
    const std::vector<Control> controls = parse_control_markup(control_bar_markup, metrics);
    const Control* start = find_control(controls, "btStart");
    const Control* ton = find_control(controls, "btton");
    const Control* options = find_control(controls, "btparam");
    const Control* terminal = find_control(controls, "term");

    // One row from the left, in markup order.
    int last_right = 0;
    for (const char* name : {"udStufe", "udSchwierigkeit", "udAnzahlAufgaben", "btEdit", "btStart",
                             "btEnde", "btton", "btparam"}) {
        const Control* control = find_control(controls, name);
        EXPECT_EQ(control->y, start->y) << name;
        // Controls may touch but not overlap: after one that ends at 100, an x of 100 passes and
        // 99 fails.
        EXPECT_GT(control->x, last_right - 1) << name;
        last_right = control->x + control->width;
    }
    // The sound switch area (680..720) sits between TON and OPTIONEN; the progress bar (830)
    // starts after OPTIONEN.
    EXPECT_LE(ton->x + ton->width, 680);
    EXPECT_GE(options->x, 720);
    EXPECT_LE(options->x + options->width, 830);

    // The second row: the child's name at the left, below the level; it ends before the sound
    // switch area's column (680) and takes one control's height.
    const Control* name = find_control(controls, "cbName");
    EXPECT_EQ(name->y, start->y + 2 * metrics.line_height);
    // The label is static text in front of the box, so the box starts at the left margin of 10
    // plus the label's width.
    EXPECT_EQ(name->x, 10 + static_text_width(" Name:   ", metrics));
    EXPECT_LE(name->x + name->width, 680);
    EXPECT_LE(name->y + name->height, terminal->y);

    // The terminal stands below the second row of controls (two lines below the first) and
    // ends above the main graphic area (y = 180).
    EXPECT_EQ(terminal->x, 10);
    EXPECT_EQ(terminal->y, start->y + 4 * metrics.line_height);
    // With the terminal four lines below the first row, this holds only while a control is at most
    // two lines high.
    EXPECT_GE(terminal->y, start->y + 2 * metrics.line_height + metrics.control_height);
    EXPECT_LE(terminal->y + terminal->height, 180);

    // The static text eight lines below the first row, at x = 950; its two words stand left of
    // the school grade area (1005) and the grade area (1104).
    const Control& grades = controls.back();
    // Found by position because static text has no name to look up here; the grade text must
    // therefore stay last in the markup.
    EXPECT_EQ(grades.kind, ControlKind::Text);
    EXPECT_EQ(grades.label, " Klasse:                 Note: ");
    EXPECT_EQ(grades.x, 950);
    EXPECT_EQ(grades.y, start->y + 8 * metrics.line_height);
    EXPECT_LE(grades.x + static_text_width(" Klasse:", metrics), 1005);
    EXPECT_LE(grades.x + grades.width, 1104);
}

TEST(ControlMarkup, SkipsTagsItCannotRead) {
    // Three unreadable tags: a button without a name, an unknown tag and a button whose bracket is
    // not closed.
    const auto controls = parse_control_markup("a<button=,x><oops> b<button=ok,OK,xs=20");
    for (const Control& control : controls)
        EXPECT_EQ(control.kind, ControlKind::Text) << control.label;
    // The text before a skipped tag stays a control of its own and is not joined with the " b"
    // after it.
    EXPECT_EQ(controls.front().label, "a");
}

// Numbers beyond any screen are cut, so that no sum of them overflows and no canvas gets huge.
TEST(ControlMarkup, ExtremeNumbersAreCutToWhatAScreenHolds) {
    struct Case {
        const char* markup;
        int x, width, lines;
    };
    // Each row describes the first control only. Widths are cut to 0..65536, so xs=-1 gives 0, and
    // x to -65536..65536; a control without a given x starts at 10.
    const Case cases[] = {
        {"<button=b,xs=2147483647>a", 10, 65536, 0},
        {"<terminal=t,lines=99999999,scrollback=2147483647>", 10, 0, 1000},
        {"<x=2147483647>a", 65536, 6, 0},
        {"<x=-2147483648><button=b,xs=-1>", -65536, 0, 0},
        {"<updowncontrol=u,xs=-2147483648><button=b,xs=-1>", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto controls = parse_control_markup(c.markup);
        ASSERT_FALSE(controls.empty());
        EXPECT_EQ(controls.front().x, c.x);
        EXPECT_EQ(controls.front().width, c.width);
        EXPECT_EQ(controls.front().lines, c.lines);
        // Later controls are held to the limits too. In the first row the button starts at 10 and
        // is 65536 wide, so the "a" after it would stand at 65546 if the running position were not
        // cut as well.
        for (const Control& control : controls) {
            EXPECT_LE(std::abs(control.x), 65536);
            EXPECT_LE(control.scrollback, 1'000'000);
        }
    }
    // Line breaks alone must make no control, as the letter has to be the first one, and its y
    // stops at the limit however many breaks precede it.
    std::string many_lines(100'000, '\n');
    EXPECT_EQ(parse_control_markup(many_lines + "a").front().y, 65536);
}

TEST(WindowLayout, ReadsTitleCentreSizeAndColour) {
    const auto window =
        parse_window_layout("KUBOLUX screen 1920x1080;,x=50%,y=50%,xs=1305,ys=915,bgcolor=e0e0e0");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title, "KUBOLUX screen 1920x1080");
    EXPECT_EQ(window->x_percent, 50);
    EXPECT_EQ(window->y_percent, 50);
    EXPECT_EQ(window->width, 1305);
    EXPECT_EQ(window->height, 915);
    // The colour is read as hexadecimal: e0 is 224.
    EXPECT_EQ(window->background, rgb(224, 224, 224));
    EXPECT_FALSE(parse_window_layout("no separator"));
    // Percentages are cut to 0..100 and both sides to 16384; out-of-range numbers do not make the
    // layout invalid.
    const auto huge = parse_window_layout("t;,x=500,y=-5,xs=2147483647,ys=2147483647");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->x_percent, 100);
    EXPECT_EQ(huge->y_percent, 0);
    EXPECT_EQ(huge->width, 16384);
    EXPECT_EQ(huge->height, 16384);
}

TEST(AreaSettings, ReadsPlaceSizeAndBackground) {
    struct Case {
        const char* settings;
        bool valid;
        AreaSettings expected;
    };
    // A colour is a name or six hexadecimal digits, and white when left out. Positions are cut at
    // 65536 either way, sizes at 16384. A zero width or a value that is no number rejects the
    // whole string.
    const Case cases[] = {
        {"x=10,y=180,xs=1280,ys=720,backgroundcolor=white", true, {10, 180, 1280, 720, 0xFFFFFF}},
        {"x=1104,y=140,xs=40,ys=24,backgroundcolor=yellow", true, {1104, 140, 40, 24, 0xFFFF00}},
        {"x=1,y=2,xs=3,ys=4,backgroundcolor=102030", true, {1, 2, 3, 4, 0x102030}},
        {"x=2147483647,y=-2147483648,xs=2147483647,ys=99999999",
         true,
         {65536, -65536, 16384, 16384, 0xFFFFFF}},
        {"x=1,y=2,xs=0,ys=4", false, {}},
        {"x=a,y=2,xs=3,ys=4", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const auto area = parse_area_settings(c.settings);
        ASSERT_EQ(area.has_value(), c.valid);
        // An invalid row has an empty optional, so its fields must not be read.
        if (!c.valid)
            continue;
        EXPECT_EQ(area->x, c.expected.x);
        EXPECT_EQ(area->y, c.expected.y);
        EXPECT_EQ(area->width, c.expected.width);
        EXPECT_EQ(area->height, c.expected.height);
        EXPECT_EQ(area->background, c.expected.background);
    }
}

} // namespace
} // namespace kubolux
