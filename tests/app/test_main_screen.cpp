// The main screen on the scripted toolkit: start-up, TON, VORLESEN, START, ENDE and closing the
// window.
#include "feedback/rewards.h"
#include "game/game_driver.h"
#include "records/results_file.h"
#include "records/results_log.h"
#include "test_support.h"

#include <QImage>

#include <fstream>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// Colours found in an area, by how many pixels have them.
int count_colour(const Canvas& canvas, Rgb colour) {
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.pixel(x, y) == colour;
    return count;
}

bool is_ink(Rgb colour) { return red_of(colour) + green_of(colour) + blue_of(colour) < 200; }

int count_ink(const Canvas& canvas) {
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += is_ink(canvas.pixel(x, y));
    return count;
}

// The width of the black text in a label area: from its first to its last dark column.
int text_width(const Canvas& canvas) {
    int left = canvas.width(), right = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (is_ink(canvas.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

TEST(MainScreen, StartUpBuildsTheWindowAndTheStatusPanel) {
    ScriptedProgram s;
    set_up_main_screen(*s.program);
    const Toolkit& toolkit = s.toolkit;
    EXPECT_EQ(toolkit.window_layout().title, "KUBOLUX");
    EXPECT_EQ(toolkit.window_layout().width, 1305);
    EXPECT_EQ(toolkit.window_layout().height, 915);
    EXPECT_EQ(toolkit.window_layout().background, rgb(224, 224, 224));
    ASSERT_EQ(toolkit.area_count(), 11);
    const ScreenAreas& screen = s.program->screen;
    const GameSettings& settings = s.program->settings;
    EXPECT_EQ(toolkit.area_settings(screen.main_area).width, 1280);
    EXPECT_EQ(toolkit.area_settings(screen.grade_area).background, rgb(255, 255, 0));
    EXPECT_EQ(screen.main_area_origin.x, 10);
    EXPECT_EQ(screen.main_area_origin.y, 180);
    EXPECT_EQ(settings.sound_switch, 1);
    EXPECT_EQ(toolkit.target(), screen.main_area);

    const Canvas& progress = toolkit.canvas(screen.progress_area);
    EXPECT_EQ(progress.pixel(300, 20), rgb(250, 250, 255));
    EXPECT_EQ(toolkit.canvas(screen.time_bar_area).pixel(190, 20), rgb(240, 240, 255));
    EXPECT_GT(count_ink(progress), 20);
    const Canvas& sound = toolkit.canvas(screen.sound_switch_area);
    EXPECT_GT(count_colour(sound, sound_on_colour), 500);
    EXPECT_GT(count_ink(sound), 5);
    // VORLESEN's switch under TON's, off for a user who never switched it on.
    const AreaSettings& read_aloud = toolkit.area_settings(screen.read_aloud_switch_area);
    EXPECT_EQ(read_aloud.x, toolkit.area_settings(screen.sound_switch_area).x);
    EXPECT_EQ(read_aloud.y, 41);
    EXPECT_FALSE(settings.read_aloud);
    EXPECT_GT(count_colour(toolkit.canvas(screen.read_aloud_switch_area), sound_off_colour), 500);
    // ÜBEN's switch on the same row, between ÜBEN (x = 440..510) and VORLESEN (x = 575), off.
    const AreaSettings& practice = toolkit.area_settings(screen.practice_switch_area);
    EXPECT_EQ(practice.x, 520);
    EXPECT_EQ(practice.y, 41);
    EXPECT_FALSE(settings.practice);
    EXPECT_GT(count_colour(toolkit.canvas(screen.practice_switch_area), sound_off_colour), 500);
    // Every default variant is enabled, and nothing beyond the count.
    Tables& tables = s.program->tables;
    EXPECT_EQ(*tables.selection_slot(3, 3, 15), 15);
    EXPECT_EQ(*tables.selection_slot(3, 3, 16), 0);
    EXPECT_EQ(tables.time_limits[12][3], 60);
}

TEST(MainScreen, TonTogglesTheSoundSwitchAreaOffAndOnAgain) {
    ScriptedProgram s;
    s.toolkit.press("btton").press("btton");
    set_up_main_screen(*s.program);
    const ScreenAreas& screen = s.program->screen;
    const GameSettings& settings = s.program->settings;
    const Canvas& area = s.toolkit.canvas(screen.sound_switch_area);

    s.toolkit.next_event();
    toggle_sound_switch(*s.program);
    EXPECT_EQ(settings.sound_switch, -1);
    EXPECT_GT(count_colour(area, sound_off_colour), 500);
    EXPECT_EQ(count_colour(area, sound_on_colour), 0);

    run_control_bar_loop(*s.program);
    EXPECT_EQ(settings.sound_switch, 1);
    EXPECT_GT(count_colour(area, sound_on_colour), 500);
    EXPECT_EQ(count_colour(area, sound_off_colour), 0);
}

// VORLESEN is kept in the user's settings between runs; a start with it on (kubolux
// --read-aloud) overrides a setting of off without changing it; TON leaves it alone.
TEST(MainScreen, VorlesenSwitchesTheReadingAndIsKeptForTheUser) {
    testing::TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    // One run: starts, with the switch on from the command line or not, presses the buttons,
    // and gives what it ended with and what its switch area showed.
    const auto run = [&](bool started_on, std::vector<const char*> buttons) {
        ScriptedProgram s;
        s.toolkit.set_user_folders(folders);
        s.program->settings.read_aloud = started_on;
        for (const char* button : buttons)
            s.toolkit.press(button);
        run_main_screen(*s.program);
        const Canvas& area = s.toolkit.canvas(s.program->screen.read_aloud_switch_area);
        const bool shown_on = count_colour(area, sound_on_colour) > 500;
        EXPECT_EQ(shown_on, count_colour(area, sound_off_colour) == 0);
        EXPECT_EQ(shown_on, s.program->settings.read_aloud);
        return s.program->settings.read_aloud;
    };
    EXPECT_TRUE(run(false, {"btvorlesen", "btton"}));
    EXPECT_TRUE(run(false, {}));
    EXPECT_FALSE(run(false, {"btton", "btvorlesen"}));
    EXPECT_FALSE(run(false, {}));
    EXPECT_TRUE(run(true, {}));
    EXPECT_FALSE(run(false, {}));
    const auto file = Files(folders.settings).read_lines("kubolux.conf", 10, 100);
    ASSERT_TRUE(file);
    EXPECT_NE(std::find(file->begin(), file->end(), "read_aloud=0"), file->end());
}

// The task selection kept in the user's settings holds from the start: a game draws only the
// variants left on, and START of a row with every variant off starts no game, not even after
// the editor was used on another row.
TEST(MainScreen, TheKeptTaskSelectionHoldsFromTheStart) {
    testing::TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    std::filesystem::create_directories(folders.settings);
    std::ofstream(folders.settings / "kubolux.conf")
        << "task_selection.3.1=1,2,3,4,5,6,7,8,9\ntask_selection.1.3=7,6,5,4,3,2,1,x\n"
           "task_selection.2.1=4,0\n";
    ScriptedProgram s;
    s.toolkit.set_user_folders(folders);
    Program& program = *s.program;
    const auto start = [&](int level, int difficulty, int tasks) {
        s.toolkit.act([=](ScriptedToolkit& t) {
            t.set_updown_value("udStufe", level);
            t.set_updown_value("udSchwierigkeit", difficulty);
            t.set_updown_value("udAnzahlAufgaben", tasks);
            t.press("btStart");
        });
    };
    start(3, 1, 4);
    script_answers(s, 4, [](int) { return testing::Answer::right; });
    s.toolkit.act([](ScriptedToolkit& t) { t.press("btEdit"); }, 1);
    s.toolkit.key(escape_key, 0.5);
    s.toolkit.act([&](ScriptedToolkit&) {
        // Only variant 10 was asked: "a  -  b  -  ? = c".
        EXPECT_EQ(testing::count_of(s.toolkit.transcript(), "LSG"), 4);
        EXPECT_EQ(testing::count_of(s.toolkit.transcript(), "  -  ? = "), 4);
        s.toolkit.clear_transcript();
    });
    start(1, 3, 12);
    run_main_screen(program);

    EXPECT_EQ(program.game.right_answers, 4);
    EXPECT_EQ(*program.tables.selection_slot(2, 1, 1), 1);
    EXPECT_EQ(*program.tables.selection_slot(2, 1, 3), 3);
    EXPECT_EQ(wait_until_recorded(program, std::chrono::seconds(10)), 0u);
    EXPECT_EQ(read_results_file(folders.data / "results.sqlite").games.size(), 1u);
    // The message says what to do; after its pause the START ends as every game does.
    EXPECT_EQ(s.toolkit.transcript(), "\n \n Fehler Auswahl!\n Es wurden keine Aufgaben im Bereich "
                                      "bis 7 ausgewählt.\n Bitte in der Aufgabenauswahl mindestens "
                                      "eine Aufgabe einschalten.\n\n neu starten? \n  ");
}

// Level, difficulty, number of tasks and TON are kept for the user from one run to the next,
// as VORLESEN and the name are; a value edited by hand into something else is passed over.
TEST(MainScreen, TheControlBarIsKeptBetweenRuns) {
    testing::TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    {
        ScriptedProgram s;
        s.toolkit.set_user_folders(folders);
        s.toolkit.press("btton").act([](ScriptedToolkit& t) {
            t.set_updown_value("udStufe", 7);
            t.set_updown_value("udSchwierigkeit", 2);
            t.set_updown_value("udAnzahlAufgaben", 2);
            t.press("btStart");
        });
        script_answers(s, 2, [](int) { return testing::Answer::right; });
        run_main_screen(*s.program);
    }
    const auto next_run = [&] {
        auto s = std::make_unique<ScriptedProgram>();
        s->toolkit.set_user_folders(folders);
        set_up_main_screen(*s->program);
        return s;
    };
    {
        const auto s = next_run();
        EXPECT_EQ(s->toolkit.updown_value("udStufe"), 7);
        EXPECT_EQ(s->toolkit.updown_value("udSchwierigkeit"), 2);
        EXPECT_EQ(s->toolkit.updown_value("udAnzahlAufgaben"), 2);
        EXPECT_EQ(s->program->settings.sound_switch, -1);
        const Canvas& area = s->toolkit.canvas(s->program->screen.sound_switch_area);
        EXPECT_GT(count_colour(area, sound_off_colour), 500);
    }
    std::ofstream(folders.settings / "kubolux.conf")
        << "level=zwölf\ndifficulty=9\ntask_count=-3\nsound=ja\n";
    const auto s = next_run();
    EXPECT_EQ(s->toolkit.updown_value("udStufe"), 1);
    EXPECT_EQ(s->toolkit.updown_value("udSchwierigkeit"), 3);
    EXPECT_EQ(s->toolkit.updown_value("udAnzahlAufgaben"), 1);
    EXPECT_EQ(s->program->settings.sound_switch, 1);
}

// EINSTELLUNGEN sets the class folder, and the next game of the run is recorded there.
TEST(MainScreen, EinstellungenSendsTheNextGamesToTheClassFolder) {
    testing::TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    const std::filesystem::path klasse = home.path() / "klasse";
    std::filesystem::create_directories(klasse);
    ScriptedProgram s;
    s.toolkit.set_user_folders(folders);
    s.toolkit.press("btsettings").act([&](ScriptedToolkit& t) { t.type_line(klasse.string()); });
    s.toolkit.act([](ScriptedToolkit& t) {
        t.set_updown_value("udAnzahlAufgaben", 1);
        t.press("btStart");
    });
    script_answers(s, 1, [](int) { return testing::Answer::right; });
    run_main_screen(*s.program);
    EXPECT_EQ(wait_until_recorded(*s.program, std::chrono::seconds(10)), 0u);
    EXPECT_EQ(read_results_file(klasse / "results-rechner-kind.sqlite").games.size(), 1u);
    EXPECT_TRUE(read_results_file(folders.data / "results.sqlite").games.empty());
    const auto file = Files(folders.settings).read_lines("kubolux.conf", 20, 200);
    ASSERT_TRUE(file);
    EXPECT_NE(std::find(file->begin(), file->end(), "class_folder=" + klasse.string()),
              file->end());
}

TEST(MainScreen, StartShowsTheSchoolGradeInItsColourAndKeepsTheLabelsWhole) {
    struct Case {
        int level;
        int grade;
        Rgb colour;
    };
    for (const Case c : {Case{5, 2, rgb(255, 150, 150)}, Case{10, 4, rgb(100, 200, 255)},
                         Case{1, 1, rgb(150, 255, 150)}, Case{8, 3, rgb(150, 150, 255)}}) {
        SCOPED_TRACE(c.level);
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        const ScreenAreas& screen = s.program->screen;
        const GameSettings& settings = s.program->settings;
        // The time bar keeps its label (with no answer given, no time is counted), redrawn in
        // the panel's font so that it stays whole.
        const int labels_before = text_width(s.toolkit.canvas(screen.time_bar_area));
        s.toolkit.set_updown_value("udStufe", c.level);
        s.toolkit.press("btStart");
        run_control_bar_loop(*s.program);
        EXPECT_EQ(settings.level, c.level);
        EXPECT_EQ(settings.school_grade, c.grade);
        const Canvas& grade = s.toolkit.canvas(screen.school_grade_area);
        EXPECT_EQ(grade.pixel(1, 1), c.colour);
        EXPECT_GT(count_ink(grade), 5);
        EXPECT_EQ(text_width(s.toolkit.canvas(screen.time_bar_area)), labels_before);
    }
}

TEST(MainScreen, AGameOfTwentyTasksPausesFourSecondsEvenWithTheSoundOff) {
    // The script is empty, so the window closes at the game's first wait for a click; until
    // then the clock shows the pauses of the START sequence (the start picture takes 1 s).
    for (const int tasks : {19, 20}) {
        SCOPED_TRACE(tasks);
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        s.toolkit.set_updown_value("udAnzahlAufgaben", tasks);
        toggle_sound_switch(*s.program);
        run_start_sequence(*s.program);
        EXPECT_TRUE(s.toolkit.sounds().empty());
        EXPECT_EQ(s.toolkit.now_ms(), tasks == 20 ? 5000u : 1000u);
    }
}

TEST(MainScreen, EndeAndClosingTheWindowEndTheLoop) {
    {
        ScriptedProgram s;
        s.toolkit.press("btton").press("btEnde").press("btStart");
        run_main_screen(*s.program);
        EXPECT_FALSE(s.toolkit.script_done());   // START after ENDE was never taken
        EXPECT_TRUE(s.toolkit.sounds().empty()); // sound off: no end sequence
    }
    {
        ScriptedProgram s;
        s.toolkit.close_window().press("btStart");
        run_main_screen(*s.program);
        EXPECT_FALSE(s.toolkit.window_open());
        EXPECT_TRUE(s.toolkit.transcript().find("E N D E") == std::string::npos);
    }
}

// Input the program was not listening for is not acted on: presses during the pauses at the
// end of a game, and a click or Escape during the pause after a wrong answer.
TEST(StaleInput, PressesDuringTheEndOfAGameAreNotActedOn) {
    struct Case {
        const char* name;
        const char* button;
    };
    for (const Case c : {Case{"ENDE", "btEnde"}, Case{"START", "btStart"}}) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s;
        set_up_main_screen(*s.program);
        s.toolkit.set_updown_value("udAnzahlAufgaben", 1);
        s.toolkit.press("btStart");
        testing::script_answers(s, 1, [](int) { return testing::Answer::right; });
        // Half a second after the answer the level-done picture holds the screen for 2 s.
        s.toolkit.press(c.button, 0.5).press("btton", 5);
        run_control_bar_loop(*s.program);
        EXPECT_EQ(s.program->settings.sound_switch, -1); // the loop went on to TON
        EXPECT_EQ(testing::count_of(s.toolkit.transcript(), "neu starten?"), 1);
        EXPECT_EQ(s.toolkit.transcript().find("E N D E"), std::string::npos);
    }
}

TEST(StaleInput, AClickOrEscapeDuringTheWrongAnswerPauseLeavesTheNextTaskAlone) {
    struct Case {
        const char* name;
        std::function<void(ScriptedToolkit&)> during_pause;
    };
    const Case cases[] = {
        {"click on a box",
         [](ScriptedToolkit& t) { t.click(testing::main_x(60), testing::main_y(25), 1); }},
        {"Escape", [](ScriptedToolkit& t) { t.key(escape_key, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        std::vector<int> answered;
        const auto answer = [&](int i) {
            answered.push_back(i);
            return i == 1 ? testing::Answer::wrong : testing::Answer::right;
        };
        testing::script_answers(s, 1, answer);
        c.during_pause(s.toolkit);
        testing::script_answers(s, 2, answer, 10);
        testing::start_game(s, 2, 1, 3);
        EXPECT_EQ(answered, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(program.game.wrong_answers, 1);
        EXPECT_EQ(program.game.right_answers, 2);
    }
}

// Every text drawn into a fixed area, in the font the program draws it in, lies inside the
// area: drawn on a larger canvas, none of its ink falls outside the area's rectangle.
TEST(TextsInTheirAreas, EveryTextIsWhole) {
    struct Case {
        const char* place;
        int width, height; // the area, or the box the text stands in
        int x, y;          // where the text is drawn in it
        const char* font;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"progress label", 315, 24, 10, 5, "9x15", "F O R T S C H R I T T"},
        {"time label", 196, 24, 10, 5, "9x15", " Z E I T"},
        {"time over", 196, 24, 10, 5, "9x15", "ZEIT ABGELAUFEN!"},
        {"right label", 196, 24, 10, 5, "9x15", "AUFGABEN richtig"},
        {"wrong label", 196, 24, 10, 5, "9x15", "AUFGABEN falsch"},
        {"sound on", 40, 25, 10, 5, "9x15", " AN"},
        {"sound off", 40, 25, 10, 5, "9x15", "AUS"},
        {"school grade", 35, 24, 10, 5, "9x15", "  4"},
        {"grade 1", 40, 24, 10, 5, "9x15", " 1  "},
        {"grade 2 +", 40, 24, 10, 5, "9x15", " 2 +"},
        {"grade 3 +", 40, 24, 10, 5, "9x15", " 3 +"},
        {"number box", 100, 40, 0, 5, "arial28", "9999"},
        {"negative number box", 100, 40, 0, 5, "arial28", "-999"},
        {"decimal box", 130, 40, 0, 5, "arial28", "99.999"},
        {"sign box", 100, 40, 0, 5, "arial28", "  :"},
    };
    FontLibrary fonts;
    constexpr int margin = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Canvas canvas(c.width + 2 * margin, c.height + 2 * margin, 0xFFFFFF);
        canvas.draw_text(margin + c.x, margin + c.y, c.text, *fonts.find(c.font), 0x000000);
        int inside = 0, outside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                if (canvas.pixel(x, y) == 0xFFFFFF)
                    continue;
                const bool in_area =
                    x >= margin && x < margin + c.width && y >= margin && y < margin + c.height;
                ++(in_area ? inside : outside);
            }
        EXPECT_GT(inside, 10);
        EXPECT_EQ(outside, 0);
    }
}

TEST(MainScreen, ShowsTheLogoWhenItExistsAndNothingWhenItDoesNot) {
    ScriptedProgram s;
    QImage logo(132, 162, QImage::Format_RGB32);
    logo.fill(QColor(10, 20, 200));
    std::filesystem::create_directories(s.folder.path() / "avatar");
    ASSERT_TRUE(
        logo.save(QString::fromStdString((s.folder.path() / "avatar/logo_14.bmp").string())));
    set_up_main_screen(*s.program);
    const Canvas& avatar = s.toolkit.canvas(s.program->screen.avatar_area);
    EXPECT_EQ(avatar.pixel(0, 0), rgb(10, 20, 200));
    EXPECT_EQ(avatar.pixel(131, 161), rgb(10, 20, 200));

    ScriptedProgram bare;
    set_up_main_screen(*bare.program);
    EXPECT_EQ(count_colour(bare.toolkit.canvas(bare.program->screen.avatar_area), 0xFFFFFF),
              132 * 162);
}

TEST(PicturePlanes, APictureLargerThanThePlanesIsCutAtTheirEdge) {
    ScriptedProgram s;
    Pixmap huge{3000, 1500, std::vector<std::uint32_t>(3000u * 1500u, 0x336699)};
    const PictureSize size = copy_pixmap_to_planes(huge, s.program->planes.avatar);
    EXPECT_EQ(size.width, plane_columns);
    EXPECT_EQ(size.height, plane_rows);
    EXPECT_EQ(s.program->planes.avatar.at(2559, 1439), 0x336699u);
    EXPECT_EQ(s.program->planes.ghost.at(0, 0), 0u); // the next store is untouched
}

} // namespace
} // namespace kubolux
