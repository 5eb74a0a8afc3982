// What the main screen keeps for the rest of the program: the handles of its graphic areas, and
// the settings of the game chosen at the last START.
#pragma once

#include "toolkit/toolkit.h"

namespace kubolux {

// The bars of the status panel, in pixels: the progress bar is the long one; the time, right and
// wrong bars are the short ones. Every small area of the panel is one bar high.
inline constexpr int progress_bar_width = 315;
inline constexpr int short_bar_width = 196;
inline constexpr int bar_height = 24;

// The controls of the control bar, by the names its markup gives them.
inline constexpr const char* level_updown = "udStufe";
inline constexpr const char* difficulty_updown = "udSchwierigkeit";
inline constexpr const char* task_count_updown = "udAnzahlAufgaben";
inline constexpr const char* task_selection_button = "btEdit";
inline constexpr const char* start_button = "btStart";
inline constexpr const char* quit_button = "btEnde";
inline constexpr const char* sound_button = "btton";
inline constexpr const char* read_aloud_button = "btvorlesen";
inline constexpr const char* practice_button = "btueben";
inline constexpr const char* options_button = "btparam";
inline constexpr const char* settings_button = "btsettings";

// Handles of the graphic areas placed at start-up (-1 before), and the main area's geometry.
struct ScreenAreas {
    int main_area = -1;
    int progress_area = -1;
    int sound_switch_area = -1;
    int read_aloud_switch_area = -1;
    int practice_switch_area = -1;
    int avatar_area = -1;
    int time_bar_area = -1;
    int right_bar_area = -1;
    int wrong_bar_area = -1;
    int school_grade_area = -1;
    int grade_area = -1;

    int main_area_width = 0;
    int main_area_height = 0;
    Point main_area_origin;
};

// The sound switch, the switches VORLESEN and ÜBEN and what the up-down controls held at the last START
// (0 before it).
struct GameSettings {
    int sound_switch = 1; // +1 on, -1 off
    bool read_aloud = false;
    bool practice = false; // ÜBEN: the tasks picked from the child's record
    int level = 0;
    int difficulty = 0;
    int task_count = 0;
    int school_grade = 0;
    int time_budget = 0;       // seconds for the whole game
    int elapsed_game_time = 0; // seconds
    std::string child_name;    // the name in the field "Name:" at START; "" for none

    bool sound_on() const { return sound_switch == 1; }
};

} // namespace kubolux
