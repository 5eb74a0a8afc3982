// The ghost hunt: the fade step, hits in the first and the second attempt, three misses, and
// ghosts that are white, empty, too large or partly beside the main area.
#include "feedback/ghost_hunt.h"
#include "feedback/picture_files.h"
#include "game/game_driver.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::count_of;
using testing::count_sounds;
using testing::main_x;
using testing::main_y;
using testing::ScriptedProgram;
using testing::write_picture;

constexpr Rgb background = rgb(200, 200, 200);

struct GhostHunt : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;

    void SetUp() override {
        set_up_main_screen(program);
        fill_background(background);
    }
    void fill_background(Rgb colour) {
        for (int i = 0; i < 1280; ++i)
            for (int j = 0; j < 720; ++j)
                program.planes.store.set(i, j, colour);
        s.toolkit.begin_drawing(program.screen.main_area);
        s.toolkit.clear(colour);
    }
    void load_ghost(int width, int height, QColor colour) {
        write_picture(s.folder, "Bilder/geist.bmp", width, height, colour);
        load_ghost_picture(program);
    }
    // The places the hunt will draw, from a copy of the random source: the first, then one
    // after each miss.
    std::vector<GhostPlace> predicted_places(int count) const {
        RandomSource random = program.random;
        std::vector<GhostPlace> places;
        for (int k = 0; k < count; ++k) {
            const int rows = k == 0 ? 600 : 480;
            GhostPlace place;
            place.speed = (random.r(5) + 5) * 0.1;
            place.x = 640 + random.r(1000) - 500;
            place.y = 360 + random.r(rows) - rows / 2;
            places.push_back(place);
        }
        return places;
    }
    // Moves the pointer onto the nose of a ghost of the loaded size, `after` seconds later.
    void move_to_nose(const GhostPlace& place, double after) {
        s.toolkit.move_mouse(main_x(place.x + program.planes.ghost_width / 2),
                             main_y(place.y + program.planes.ghost_height / 2 + 2), after);
    }
    void run() { run_ghost_hunt(program, program.planes.ghost_width, program.planes.ghost_height); }
    const Canvas& main_area() const { return s.toolkit.canvas(program.screen.main_area); }
};

TEST_F(GhostHunt, AHitBeforeTheFirstFadeStepIsRatedTopWithNoCycles) {
    load_ghost(100, 130, QColor(0, 0, 0));
    move_to_nose(predicted_places(1)[0], 0);
    run();
    const std::string& term = s.toolkit.transcript();
    EXPECT_NE(term.find("\n\n GEISTER - A L A R M\n Im Bild erscheint ein Geist!\n Drücke mit der "
                        "Maus so lange auf die Nase,\n bis er verschwindet.   "),
              std::string::npos);
    EXPECT_NE(term.find("\n\n Spitze!\n Du hast 0 Zyklen benötigt. "), std::string::npos);
    EXPECT_EQ(count_sounds(s.toolkit, "sound/ENDE/ENDE-0.wav"), 1);
    EXPECT_EQ(s.toolkit.now_ms(), 6000u); // the wait after the rating
}

TEST_F(GhostHunt, AHitAfterOneFadeStepCountsOneZyklus) {
    load_ghost(100, 130, QColor(0, 0, 0));
    // The first step ends at 0.11 s, where the pointer is found on the nose.
    s.toolkit.move_mouse(0, 0, 0);
    move_to_nose(predicted_places(1)[0], 0.1);
    run();
    EXPECT_NE(s.toolkit.transcript().find("\n\n Spitze!\n Du hast 1 Zyklus benötigt. "),
              std::string::npos)
        << s.toolkit.transcript();
}

TEST_F(GhostHunt, AHitAtCycleTwentyOfTheSecondAttemptCountsTheFirstAttemptsCycles) {
    load_ghost(100, 130, QColor(0, 0, 0));
    const std::vector<GhostPlace> places = predicted_places(2);
    s.toolkit.move_mouse(0, 0, 0);
    // Attempt 1: 151 steps of 0.11 s and the 9 s after the miss; attempt 2 starts at cycle 1
    // with steps of 0.21 s, so its cycle 20 is tested at 29.6 s.
    move_to_nose(places[1], 29.5);
    run();
    const std::string& term = s.toolkit.transcript();
    EXPECT_EQ(count_of(term, "Neuer Versuch, den Geist zu entdecken!"), 1);
    EXPECT_NE(term.find("\n\n Sehr gut!\n Du hast 170 Zyklen benötigt. "), std::string::npos);
    // The ghost of the second attempt has shown itself.
    const GhostPlace& second = places[1];
    EXPECT_LT(red_of(main_area().pixel(second.x + 20, second.y + 20)), 200);
}

TEST_F(GhostHunt, AWhiteGhostNeverShowsAndThreeMissesEndTheHunt) {
    load_ghost(100, 130, QColor(255, 255, 255));
    const std::vector<GhostPlace> places = predicted_places(4);
    int ghost_pixels_seen = 0;
    int red_marks_seen = 0;
    s.toolkit.watch_shows([&](int area) {
        if (area != program.screen.main_area)
            return;
        for (std::size_t k = 0; k < 3; ++k)
            for (int i = 0; i < 100; ++i)
                for (int j = 0; j < 130; ++j) {
                    if (!main_area().contains(places[k].x + i, places[k].y + j))
                        continue;
                    const Rgb colour = main_area().pixel(places[k].x + i, places[k].y + j);
                    red_marks_seen += colour == rgb(255, 0, 0);
                    ghost_pixels_seen += colour != background && colour != rgb(255, 0, 0);
                }
    });
    s.toolkit.move_mouse(0, 0, 0);
    run();
    EXPECT_EQ(ghost_pixels_seen, 0);
    EXPECT_GT(red_marks_seen, 0);
    const std::string& term = s.toolkit.transcript();
    EXPECT_EQ(count_of(term, "\n\n Neuer Versuch, den Geist zu entdecken! "), 3);
    EXPECT_EQ(count_of(term, "Zyklen"), 0);
    EXPECT_EQ(count_sounds(s.toolkit, "sound/WRONG/wrong-0.wav"), 6);
    // 151 steps of 0.11 s, then 150 of 0.21 s and 150 of 0.41 s, and 9 s after each miss.
    EXPECT_EQ(s.toolkit.now_ms(), 136610u);
    // The last restore leaves the background; the red mark of the third miss stood at
    // (x + 45, y + 55) of the third ghost.
    EXPECT_EQ(main_area().pixel(places[2].x + 50, places[2].y + 60), background);
}

TEST_F(GhostHunt, TheFadeStepMixesTheDarkGhostPixelsIntoTheBackground) {
    struct Case {
        const char* name;
        Rgb background;
        QColor ghost;
        int cycle;
        Rgb expected;
    };
    // speed 0.5 and 0.9; delta = (ghost grey − background grey) × 0.0042 × cycle × speed.
    const Case cases[] = {
        {"black ghost on grey", rgb(200, 200, 200), QColor(0, 0, 0), 10, rgb(195, 195, 195)},
        {"grey 170 still shows", rgb(200, 200, 200), QColor(170, 170, 170), 10, rgb(199, 199, 199)},
        {"grey 171 stays transparent", rgb(200, 200, 200), QColor(171, 171, 171), 150,
         rgb(200, 200, 200)},
        {"cycle 0 leaves the background", rgb(10, 90, 250), QColor(0, 0, 0), 0, rgb(10, 90, 250)},
    };
    for (const Case& c : cases) {
        fill_background(c.background);
        load_ghost(4, 4, c.ghost);
        draw_ghost_fade(program, GhostPlace{100, 100, 0.5}, 4, 4, c.cycle);
        EXPECT_EQ(main_area().pixel(101, 101), c.expected) << c.name;
        EXPECT_EQ(main_area().pixel(104, 101), c.background) << c.name;
    }
    // Above 255 a channel becomes 255; below 0 it keeps the background.
    fill_background(rgb(255, 0, 0));
    load_ghost(4, 4, QColor(170, 170, 170));
    draw_ghost_fade(program, GhostPlace{100, 100, 0.9}, 4, 4, 150);
    EXPECT_EQ(main_area().pixel(101, 101), rgb(255, 48, 48));
    fill_background(rgb(0, 255, 255));
    load_ghost(4, 4, QColor(0, 0, 0));
    draw_ghost_fade(program, GhostPlace{100, 100, 0.9}, 4, 4, 150);
    EXPECT_EQ(main_area().pixel(101, 101), rgb(0, 158, 158));
}

TEST_F(GhostHunt, AGhostPartlyBesideTheAreaTouchesOnlyTheAreasPixels) {
    load_ghost(100, 130, QColor(0, 0, 0));
    for (const GhostPlace& place : {GhostPlace{1230, 650, 0.9}, GhostPlace{-50, -60, 0.9}}) {
        fill_background(background);
        draw_ghost_fade(program, place, 100, 130, 150);
        const int inside_x = std::clamp(place.x + 10, 0, 1279);
        const int inside_y = std::clamp(place.y + 10, 0, 719);
        EXPECT_NE(main_area().pixel(inside_x, inside_y), background) << place.x;
        restore_ghost_background(program, place, 100, 130);
        EXPECT_EQ(main_area().pixel(inside_x, inside_y), background) << place.x;
    }
}

TEST_F(GhostHunt, WithoutAGhostPictureTheHuntRunsItsThreeAttempts) {
    load_ghost_picture(program);
    EXPECT_EQ(program.planes.ghost_width, 0);
    EXPECT_EQ(program.planes.ghost_height, 0);
    s.toolkit.move_mouse(0, 0, 0);
    run();
    EXPECT_EQ(count_of(s.toolkit.transcript(), "Neuer Versuch"), 3);
}

TEST_F(GhostHunt, AGhostLargerThanThePlanesIsCutAndItsNoseBesideTheAreaStillCounts) {
    load_ghost(3000, 3000, QColor(0, 0, 0));
    EXPECT_EQ(program.planes.ghost_width, 2560);
    EXPECT_EQ(program.planes.ghost_height, 1440);
    const GhostPlace place = predicted_places(1)[0];
    s.toolkit.move_mouse(0, 0, 0);
    move_to_nose(place, 0.5);
    run();
    EXPECT_NE(s.toolkit.transcript().find("\n\n Spitze!\n Du hast 5 Zyklen benötigt. "),
              std::string::npos)
        << s.toolkit.transcript();
}

// With VORLESEN on the hunt says what to do, each miss and the rating, each once its sound has
// ended.
TEST_F(GhostHunt, WithVorlesenItSaysWhatToDoEachMissAndTheRating) {
    program.settings.read_aloud = true;
    load_ghost(100, 130, QColor(0, 0, 0));
    const std::vector<GhostPlace> places = predicted_places(2);
    s.toolkit.move_mouse(0, 0, 0);
    move_to_nose(places[1], 29.5);
    run();
    std::vector<std::string> spoken;
    for (const auto& entry : s.toolkit.spoken())
        spoken.push_back(entry.text);
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "Geister-Alarm! Im Bild erscheint ein Geist. Drücke mit der Maus so "
                          "lange auf seine Nase, bis er verschwindet.",
                          "Neuer Versuch, den Geist zu entdecken!",
                          "Sehr gut! Du hast den Geist entdeckt.",
                      }));
}

} // namespace
} // namespace kubolux
