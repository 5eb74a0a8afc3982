// The main screen: the window, its control bar and status panel, and the control-bar loop.
#pragma once

#include "toolkit/toolkit.h"

namespace kubolux {

struct Program;

inline constexpr Rgb sound_on_colour = rgb(100, 255, 100);
inline constexpr Rgb sound_off_colour = rgb(255, 100, 100);

extern const char* const control_bar_markup;
extern const char* const window_layout_format;

// The colour of a school grade's area (the grade of a level: school_grade_of_level in
// tasks/task_generator.h).
Rgb school_grade_colour(int school_grade);

void run_main_screen(Program& program);
// The start-up steps up to the control-bar loop.
void set_up_main_screen(Program& program);
void build_status_panel(Program& program);
void draw_status_labels(Program& program);
// The grade box ("Note") empty, as it stands until a game has a grade.
void clear_grade_box(Program& program);
// Serves the control bar until ENDE or the window is closed.
void run_control_bar_loop(Program& program);
void toggle_sound_switch(Program& program);
// VORLESEN: the questions read aloud, or not; kept in the user's settings.
void toggle_read_aloud(Program& program);
// ÜBEN: the next games' tasks picked from the child's record, or drawn; kept in the user's
// settings.
void toggle_practice(Program& program);
void run_start_sequence(Program& program);

} // namespace kubolux
