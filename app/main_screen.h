// The main screen: the window, its control bar and status panel, and the control-bar loop.
#pragma once

#include "toolkit/toolkit.h"

namespace kubolux {

struct Program;

inline constexpr Rgb sound_on_colour = rgb(100, 255, 100);
inline constexpr Rgb sound_off_colour = rgb(255, 100, 100);

extern const char* const control_bar_markup;
extern const char* const window_layout_format;

// Handles of the graphic areas and the state the main screen keeps for the rest of the program.
struct MainScreen {
    int main_area = -1;
    int progress_area = -1;
    int sound_switch_area = -1;
    int avatar_area = -1;
    int time_bar_area = -1;
    int right_bar_area = -1;
    int wrong_bar_area = -1;
    int school_grade_area = -1;
    int grade_area = -1;

    int main_area_width = 0;
    int main_area_height = 0;
    Point main_area_origin;

    int sound_switch = 1; // +1 on, -1 off
    int level = 0;
    int difficulty = 0;
    int task_count = 0;
    int school_grade = 0;
    int time_budget = 0;       // seconds for the whole game
    int elapsed_game_time = 0; // seconds
};

bool sound_on(const Program& program);
int school_grade_of_level(int level);
Rgb school_grade_colour(int school_grade);

void run_main_screen(Program& program);
// The start-up steps up to the control-bar loop.
void set_up_main_screen(Program& program);
void build_status_panel(Program& program);
void draw_status_labels(Program& program);
// Serves the control bar until ENDE or the window is closed.
void run_control_bar_loop(Program& program);
void toggle_sound_switch(Program& program);
void run_start_sequence(Program& program);

} // namespace kubolux
