// The main screen: start-up, the status panel, the control-bar loop and the START sequence.
#include "app/main_screen.h"

#include "app/child_name.h"
#include "feedback/end_sequence.h"
#include "feedback/picture_sequence.h"
#include "feedback/rewards.h"
#include "feedback/sound_feedback.h"
#include "game/game_loop.h"
#include "game/practice_game.h"
#include "game/task_samples.h"
#include "records/results_log.h"
#include "settings/editors.h"
#include "settings/sound_parameter_file.h"
#include "settings/task_selection_setting.h"
#include "settings/teacher_settings.h"
#include "settings/user_settings_file.h"
#include "state/program.h"
#include "state/rules.h"
#include "tasks/task_generator.h"
#include "toolkit/process_memory.h"
#include "toolkit/text_format.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace kubolux {

namespace {

// The main graphic area in the window: where the tasks, their boards and the pictures are drawn.
constexpr int main_area_left = 10;
constexpr int main_area_top = 180;
constexpr int main_area_width = 1280;
constexpr int main_area_height = 720;

} // namespace

// Two rows of controls above the terminal: the game's settings and buttons at y = 7, and at
// y = 41 the child's name at the left, ÜBEN with its switch area (x = 520..560) before VORLESEN,
// VORLESEN under TON, right-aligned with it (TON spans x = 615..665), its switch area under
// TON's, and EINSTELLUNGEN under OPTIONEN; the terminal below them ends above the main graphic
// area.
constexpr const char control_bar_text[] =
    " Level: <updowncontrol=udStufe,min=1,max=12,start=1,xs=35> Stufe: "
    "<updowncontrol=udSchwierigkeit,min=1,max=3,start=1,xs=30> Anzahl Aufgaben: "
    "<updowncontrol=udAnzahlAufgaben,min=1,max= 24,start=12,xs=40>  "
    "<button=btEdit,Aufgabenauswahl?,xs=130>   <button=btStart,START,xs=70> "
    "<button=btEnde,ENDE,xs=70> <save=y1>   <button=btton,TON,xs=50>              "
    "<button=btparam,OPTIONEN,xs=90>\n\n"
    "<x=10> Name:   <combobox=cbName,xs=200><x=440><button=btueben,ÜBEN,xs=70>"
    "<x=575><button=btvorlesen,VORLESEN,xs=90>"
    "<x=725><button=btsettings,EINSTELLUNGEN,xs=115>\n\n "
    "<x=10><terminal=term,xs=927,lines=4,scrollback=1000,font=12x24><restore=y1>\n\n\n\n\n\n\n\n"
    "<x=950> Klasse:                 Note: ";
const char* const control_bar_markup = control_bar_text;

// Whether the markup names a control as the code does: "=name," in it.
constexpr bool markup_names(std::string_view name) {
    const std::string_view markup = control_bar_text;
    for (std::size_t at = markup.find(name); at != std::string_view::npos;
         at = markup.find(name, at + 1))
        if (at > 0 && markup[at - 1] == '=' && markup.substr(at + name.size(), 1) == ",")
            return true;
    return false;
}
static_assert(markup_names(terminal) && markup_names(level_updown) &&
              markup_names(difficulty_updown) && markup_names(task_count_updown) &&
              markup_names(task_selection_button) && markup_names(start_button) &&
              markup_names(quit_button) && markup_names(sound_button) &&
              markup_names(read_aloud_button) && markup_names(practice_button) &&
              markup_names(options_button) &&
              markup_names(name_field));

const char* const window_layout_format = "KUBOLUX;,x=50%,y=50%,xs=1305,ys=915,bgcolor=e0e0e0";

namespace {

constexpr Rgb black = 0x000000;
// The texts of the small status areas are drawn in this font, whatever font is selected, so
// that they stay whole in their 24 pixels.
constexpr const char* panel_font = "9x15";

// The green " AN" or red "AUS" of a switch area (TON's, VORLESEN's, ÜBEN's).
void draw_switch(Program& program, int area, bool on) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(area);
    toolkit.fill_rect(0, 0, 40, 25, on ? sound_on_colour : sound_off_colour);
    toolkit.with_font(panel_font, [&] { toolkit.text(10, 5, on ? " AN" : "AUS", black); });
    toolkit.show();
}

// The sound switch holds 1 for on and -1 for off, so it has to be compared with 1: as a plain
// truth value, -1 would count as on too.
void draw_sound_switch(Program& program) {
    draw_switch(program, program.screen.sound_switch_area, program.settings.sound_switch == 1);
}

void draw_read_aloud_switch(Program& program) {
    draw_switch(program, program.screen.read_aloud_switch_area, program.settings.read_aloud);
}

void draw_practice_switch(Program& program) {
    draw_switch(program, program.screen.practice_switch_area, program.settings.practice);
}

// The up-down controls that the user's settings keep from one START to the next run.
struct KeptControl {
    const char* control;
    const char* setting;
};
constexpr KeptControl kept_controls[] = {{level_updown, level_setting},
                                         {difficulty_updown, difficulty_setting},
                                         {task_count_updown, task_count_setting}};

// Sets the controls as the user left them; a value that is no number is passed over, one out
// of a control's range is held to it.
void restore_kept_controls(Program& program) {
    for (const KeptControl& kept : kept_controls) {
        const std::string text = program.user.value(kept.setting).value_or("");
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            program.toolkit.set_updown_value(kept.control, value);
    }
}

void keep_controls(Program& program) {
    for (const KeptControl& kept : kept_controls)
        program.user.set_value(kept.setting,
                               std::to_string(program.toolkit.updown_value(kept.control)));
    save_user_settings(program);
}

} // namespace

// Grade 4 has no case of its own; it shares the default colour with any number outside 1 to 3.
Rgb school_grade_colour(int school_grade) {
    switch (school_grade) {
    case 1:
        return rgb(150, 255, 150);
    case 2:
        return rgb(255, 150, 150);
    case 3:
        return rgb(150, 150, 255);
    default:
        return rgb(100, 200, 255);
    }
}

void draw_status_labels(Program& program) {
    for (const StatusBar bar :
         {StatusBar::progress, StatusBar::time, StatusBar::right, StatusBar::wrong})
        draw_status_bar(program, bar, 0, 0x000000);
    program.toolkit.begin_drawing(program.screen.main_area);
}

void clear_grade_box(Program& program) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.grade_area);
    toolkit.fill_rect(0, 0, 40, bar_height, rgb(255, 255, 0));
    toolkit.show();
}

void build_status_panel(Program& program) {
    Toolkit& toolkit = program.toolkit;
    ScreenAreas& screen = program.screen;
    GameSettings& settings = program.settings;
    program.record.option_count = 6;
    screen.main_area = toolkit.place_area(format_text("x=%d,y=%d,xs=%d,ys=%d,backgroundcolor=white",
                                                      main_area_left, main_area_top,
                                                      main_area_width, main_area_height));
    // A bar's area at (x, y).
    const auto place_bar = [&](int x, int y, int width) {
        return toolkit.place_area(
            format_text("x=%d,y=%d,xs=%d,ys=%d,backgroundcolor=white", x, y, width, bar_height));
    };
    screen.progress_area = place_bar(830, 7, progress_bar_width);
    screen.sound_switch_area = toolkit.place_area("x=680,y=7,xs=40,ys=25,backgroundcolor=white");
    screen.avatar_area = toolkit.place_area("x=1160,y=7,xs=132,ys=162,backgroundcolor=white");
    screen.time_bar_area = place_bar(950, 40, short_bar_width);
    screen.right_bar_area = place_bar(950, 70, short_bar_width);
    screen.wrong_bar_area = place_bar(950, 100, short_bar_width);
    screen.school_grade_area = toolkit.place_area("x=1005,y=140,xs=35,ys=24,backgroundcolor=white");
    screen.grade_area = toolkit.place_area("x=1104,y=140,xs=40,ys=24,backgroundcolor=yellow");
    screen.read_aloud_switch_area =
        toolkit.place_area("x=680,y=41,xs=40,ys=25,backgroundcolor=white");
    screen.practice_switch_area =
        toolkit.place_area("x=520,y=41,xs=40,ys=25,backgroundcolor=white");
    draw_status_labels(program);
    screen.main_area_width = main_area_width;
    screen.main_area_height = main_area_height;
    screen.main_area_origin = {main_area_left, main_area_top};
    // TON as the user left it; on for a new user.
    settings.sound_switch = program.user.flag(sound_setting, true) ? 1 : -1;
    program.game.wrong_answers = 0;
    program.game.right_answers = 0;
    draw_sound_switch(program);
    // On when the user left it on, or when the game was started with it on.
    settings.read_aloud = settings.read_aloud || program.user.flag(read_aloud_setting, false);
    draw_read_aloud_switch(program);
    // ÜBEN as the user left it; off for a new user.
    settings.practice = program.user.flag(practice_setting, false);
    draw_practice_switch(program);
    toolkit.begin_drawing(screen.main_area);
    program.sound = SoundParameters{};
    load_sound_parameters(program);
    reset_variant_tables(program.tables);
    apply_task_selection(program.user, program.tables);
    toolkit.select_font("arial28");
}

void set_up_main_screen(Program& program) {
    Toolkit& toolkit = program.toolkit;
    load_user_settings(program);
    program.seed_random_from_clock();
    toolkit.select_font("crnew48");
    toolkit.select_font("9x15");
    toolkit.open_window(window_layout_format);
    toolkit.add_controls(control_bar_markup);
    restore_kept_controls(program);
    show_child_name(program);
    build_status_panel(program);
    show_logo(program);
    reset_time_limits(program.tables);
    open_results_log(program);
}

void run_main_screen(Program& program) {
    set_up_main_screen(program);
    run_control_bar_loop(program);
    // A name typed and not yet played with is kept too.
    take_child_name(program);
}

void toggle_sound_switch(Program& program) {
    program.settings.sound_switch = -program.settings.sound_switch;
    draw_sound_switch(program);
    program.user.set_flag(sound_setting, program.settings.sound_switch == 1);
    save_user_settings(program);
}

void toggle_read_aloud(Program& program) {
    GameSettings& settings = program.settings;
    settings.read_aloud = !settings.read_aloud;
    draw_read_aloud_switch(program);
    // Switching off also cuts short a question that is being read at that moment.
    if (!settings.read_aloud)
        program.toolkit.stop_speech();
    // The flag is stored only here, so starting with --read-aloud does not by itself change the
    // user's setting; the first press of the button does.
    program.user.set_flag(read_aloud_setting, settings.read_aloud);
    save_user_settings(program);
}

void toggle_practice(Program& program) {
    program.settings.practice = !program.settings.practice;
    draw_practice_switch(program);
    program.user.set_flag(practice_setting, program.settings.practice);
    save_user_settings(program);
}

void run_control_bar_loop(Program& program) {
    Toolkit& toolkit = program.toolkit;
    while (toolkit.window_open()) {
        const Event event = toolkit.next_event();
        if (event.is_button(quit_button)) {
            if (sound_on(program))
                run_end_sequence(program);
            return;
        }
        if (event.is_button(options_button)) {
            edit_sound_parameters(program);
            toolkit.drop_pending_input();
        }
        if (event.is_button(sound_button))
            toggle_sound_switch(program);
        if (event.is_button(read_aloud_button))
            toggle_read_aloud(program);
        if (event.is_button(practice_button))
            toggle_practice(program);
        if (event.is_button(settings_button)) {
            // The next games go to the new class folder (or the own folder) at once.
            if (edit_teacher_settings(program))
                open_results_log(program);
            toolkit.drop_pending_input();
        }
        if (event.is_button(task_selection_button)) {
            edit_task_selection(program, task_sample);
            toolkit.drop_pending_input();
        }
        // Presses made while a game or an editor ran are not acted on afterwards.
        if (event.is_button(start_button)) {
            run_start_sequence(program);
            toolkit.drop_pending_input();
        }
    }
}

void run_start_sequence(Program& program) {
    Toolkit& toolkit = program.toolkit;
    ScreenAreas& screen = program.screen;
    GameSettings& settings = program.settings;
    settings.level = toolkit.updown_value(level_updown);
    settings.difficulty = toolkit.updown_value(difficulty_updown);
    settings.task_count = toolkit.updown_value(task_count_updown);
    keep_controls(program);
    // A game with every variant switched off is never started: no sound, picture or record;
    // after the message it ends as every game does.
    if (!any_variant_enabled(program)) {
        print_no_variant_enabled(program);
        toolkit.wait(selection_error_seconds);
        print_restart_prompt(program);
        return;
    }
    take_child_name(program);
    // With ÜBEN on the tasks come from the child's record; without a name there is none, and
    // no game, as above.
    std::optional<PracticeGame> practice;
    if (settings.practice) {
        practice = start_practice_game(program);
        if (!practice) {
            toolkit.wait(selection_error_seconds);
            wait_until_heard(program);
            print_restart_prompt(program);
            return;
        }
    }
    settings.school_grade = school_grade_of_level(settings.level);

    toolkit.begin_drawing(screen.school_grade_area);
    toolkit.fill_rect(0, 0, 35, 24, school_grade_colour(settings.school_grade));
    toolkit.with_font(panel_font, [&] {
        toolkit.text(10, 5, format_text("  %d", settings.school_grade), black);
    });
    toolkit.show();
    // The grade box stays empty until this game has a grade.
    clear_grade_box(program);

    set_video_count_for_grade(program.sound, settings.school_grade);
    pick_feedback_indices(program);
    if (opens_with_fanfare(settings.task_count)) {
        if (sound_on(program))
            toolkit.play_sound("sound/CHAMPION/champion-a1.wav");
        toolkit.wait(fanfare_seconds);
    }
    if (sound_on(program))
        start_picture_sequence(program, format_text("video_%d", program.feedback.video_number));
    show_video_picture(program);
    if (sound_on(program))
        play_start_sound(program);
    toolkit.begin_drawing(screen.main_area);
    toolkit.select_font("arial28");
    settings.time_budget =
        program.tables.time_limit(settings.level, settings.difficulty) * settings.task_count;
    draw_status_labels(program);
    run_game(program, practice ? &*practice : nullptr);
    settings.elapsed_game_time = 0;
    // What the game's pictures and frames freed goes back to the system, not kept by the heap.
    release_free_memory();
}

} // namespace kubolux
