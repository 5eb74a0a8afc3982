// The ghost hunt: placing the ghost, its fade steps over the stored background, the hit test on
// its nose, the misses and the rating, printed and read aloud.
#include "feedback/ghost_hunt.h"

#include "feedback/sound_feedback.h"
#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <string>

namespace kubolux {

namespace {

// Both the length of an attempt and the weight of a missed one in the final count. The fade
// strength also grows with the cycle, so a larger value makes the ghost end up darker or lighter
// against the picture, not just slower to finish.
constexpr int cycles_per_attempt = 150;
// Sizes the three tables below, which are indexed with attempt - 1, so a further attempt needs an
// entry in each.
constexpr int attempts = 3;
// Ghost pixels lighter than this stay transparent.
constexpr int lightest_ghost_grey = 170;
constexpr Rgb nose_mark = rgb(255, 0, 0);

// Rating texts and pauses between fade steps, by attempt 1 to 3.
constexpr std::array<const char*, attempts> rating_texts = {
    "\n\n Spitze!\n Du hast %s benötigt. ",
    "\n\n Sehr gut!\n Du hast %s benötigt. ",
    "\n\n Gut!\n Du hast %s benötigt. ",
};
// Seconds. Over 150 cycles they add up to about 15, 30 and 60 s, so each further attempt leaves
// more time to find the ghost.
constexpr std::array<double, attempts> fade_pauses = {0.1, 0.2, 0.4};
// What is read aloud: how to hunt, and each rating and miss in words a child understands.
constexpr const char* spoken_start = "Geister-Alarm! Im Bild erscheint ein Geist. Drücke mit der "
                                     "Maus so lange auf seine Nase, bis er verschwindet.";
constexpr std::array<const char*, attempts> spoken_ratings = {
    "Spitze! Du hast den Geist entdeckt.",
    "Sehr gut! Du hast den Geist entdeckt.",
    "Gut! Du hast den Geist entdeckt.",
};
constexpr const char* spoken_miss = "Neuer Versuch, den Geist zu entdecken!";

// The ghost's pixels that fall on the main area (and so inside the store): columns [i0, i1)
// and rows [j0, j1) of the ghost.
struct GhostClip {
    int i0, i1, j0, j1;
};

// Cuts the ghost's rectangle to what the main area and the planes both cover. With an area 1280
// wide and a ghost 100 wide, x = -30 gives columns 30 to 99 and x = 1230 gives 0 to 49. A ghost
// wholly outside gives i0 >= i1 or j0 >= j1, and the callers' loops then do nothing.
GhostClip clip_to_main_area(const Program& program, const GhostPlace& place, int width,
                            int height) {
    const int area_width = std::min(program.screen.main_area_width, plane_columns);
    const int area_height = std::min(program.screen.main_area_height, plane_rows);
    return {std::max(0, -place.x), std::min({width, plane_columns, area_width - place.x}),
            std::max(0, -place.y), std::min({height, plane_rows, area_height - place.y})};
}

// The place is the ghost's top left corner, not its centre, and may lie partly outside the area.
// The draws come in the order speed, column, row; changing that order changes the hunt a given
// seed produces.
GhostPlace place_ghost(Program& program, int row_range) {
    RandomSource& random = program.random;
    const int cx = program.screen.main_area_width / 2;
    const int cy = program.screen.main_area_height / 2;
    GhostPlace place;
    place.speed = (random.r(5) + 5) * 0.1;
    place.x = cx + random.r(1000) - 500;
    place.y = cy + random.r(row_range) - row_range / 2;
    return place;
}

// The pointer rests on the nose zone around the ghost's centre.
bool pointer_on_nose(const Program& program, const GhostPlace& place, int width, int height) {
    // The mouse position is relative to the window, the ghost's place to the main area, so the
    // origin is taken off first.
    const Point mouse = program.toolkit.mouse_position();
    const int mx = mouse.x - program.screen.main_area_origin.x;
    const int my = mouse.y - program.screen.main_area_origin.y;
    const int nose_x = place.x + width / 2;
    const int nose_y = place.y + height / 2;
    // The bounds are strict and reach further down than up: a nose at (250, 300) is hit from x 246
    // to 254 and y 296 to 309.
    return nose_x - 5 < mx && mx < nose_x + 5 && nose_y - 5 < my && my < nose_y + 10;
}

// Caps a channel at 255, but one that would fall below 0 keeps its background value instead of
// turning black: 10 with a delta of -31.5 stays 10.
int channel_after_fade(int background, double delta) {
    const int value = static_cast<int>(delta + background);
    if (value > 255)
        return 255;
    return value < 0 ? background : value;
}

} // namespace

void load_ghost_picture(Program& program) {
    program.work_pixmap = program.toolkit.load_pixmap("ausgabegrafik1,load=Bilder/geist.bmp");
    const PictureSize size = copy_pixmap_to_planes(program.work_pixmap, program.planes.ghost);
    program.planes.ghost_width = size.width;
    program.planes.ghost_height = size.height;
}

// Each step is computed from the stored background, never from the canvas, so steps replace one
// another instead of adding up. Cycle 0 has strength 0 and shows the plain background.
void draw_ghost_fade(Program& program, const GhostPlace& place, int width, int height, int cycle) {
    Canvas& canvas = program.toolkit.canvas(program.screen.main_area);
    const PlaneStore& store = program.planes.store;
    const PlaneStore& ghost = program.planes.ghost;
    const GhostClip clip = clip_to_main_area(program, place, width, height);
    const double strength = 0.0042 * cycle * place.speed;
    for (int j = clip.j0; j < clip.j1; ++j) {
        const Rgb* background_row = store.row(place.y + j);
        const Rgb* ghost_row = ghost.row(j);
        for (int i = clip.i0; i < clip.i1; ++i) {
            const Rgb background = background_row[place.x + i];
            const Rgb ghost_colour = ghost_row[i];
            const int ghost_grey =
                (red_of(ghost_colour) + green_of(ghost_colour) + blue_of(ghost_colour)) / 3;
            if (ghost_grey > lightest_ghost_grey) {
                canvas.set_pixel(place.x + i, place.y + j, background);
                continue;
            }
            const int red = red_of(background), green = green_of(background),
                      blue = blue_of(background);
            const int background_grey = (red + green + blue) / 3;
            // All three channels shift by the same amount, towards the ghost's grey. At cycle 150
            // and speed 0.5 the strength is 0.315; ghost grey 70 over background grey 170 gives
            // -31.5, so a red of 200 becomes 168.
            const double delta = (ghost_grey - background_grey) * strength;
            canvas.set_pixel(place.x + i, place.y + j,
                             rgb(channel_after_fade(red, delta), channel_after_fade(green, delta),
                                 channel_after_fade(blue, delta)));
        }
    }
}

void restore_ghost_background(Program& program, const GhostPlace& place, int width, int height) {
    Canvas& canvas = program.toolkit.canvas(program.screen.main_area);
    const GhostClip clip = clip_to_main_area(program, place, width, height);
    for (int j = clip.j0; j < clip.j1; ++j)
        for (int i = clip.i0; i < clip.i1; ++i)
            canvas.set_pixel(place.x + i, place.y + j,
                             program.planes.store.at(place.x + i, place.y + j));
}

// The store must already hold the picture the ghost appears on, since fading and restoring both
// read it. Width and height are the ghost's, as load_ghost_picture leaves them in the planes.
void run_ghost_hunt(Program& program, int width, int height) {
    Toolkit& toolkit = program.toolkit;
    const int area = program.screen.main_area;
    toolkit.print(terminal, "\n\n GEISTER - A L A R M");
    toolkit.print(terminal, "\n Im Bild erscheint ein Geist!\n Drücke mit der Maus so lange "
                            "auf die Nase,\n bis er verschwindet.   ");
    read_aloud(program, spoken_start);
    GhostPlace place = place_ghost(program, 600);
    int attempt = 1;
    int cycle = 0;
    toolkit.begin_drawing(area);
    toolkit.next_event_or_mouse_move();
    while (toolkit.window_open()) {
        if (pointer_on_nose(program, place, width, height)) {
            // Missed attempts count in full: a hit at cycle 20 of the second attempt reports 170.
            const int cycles = cycles_per_attempt * (attempt - 1) + cycle;
            const std::string counted =
                cycles == 1 ? std::string("1 Zyklus") : format_text("%d Zyklen", cycles);
            toolkit.print(terminal, format_text(rating_texts[static_cast<std::size_t>(attempt - 1)],
                                                counted.c_str()));
            toolkit.play_sound("sound/ENDE/ENDE-0.wav");
            read_aloud(program, spoken_ratings[static_cast<std::size_t>(attempt - 1)]);
            toolkit.wait(6);
            return;
        }
        draw_ghost_fade(program, place, width, height, cycle);
        toolkit.show(area);
        toolkit.wait(fade_pauses[static_cast<std::size_t>(attempt - 1)]);
        // The window can be closed during a wait, so it is asked again before anything more is
        // drawn or played.
        if (!toolkit.window_open())
            return;
        if (cycle >= cycles_per_attempt) {
            toolkit.begin_drawing(area);
            toolkit.fill_rect(place.x + 45, place.y + 55, 10, 10, nose_mark);
            cycle = 0;
            ++attempt;
            toolkit.play_sound("sound/WRONG/wrong-0.wav");
            toolkit.show(area);
            toolkit.wait(9);
            if (!toolkit.window_open())
                return;
            toolkit.print(terminal, "\n\n Neuer Versuch, den Geist zu entdecken! ");
            toolkit.play_sound("sound/WRONG/wrong-0.wav");
            read_aloud(program, spoken_miss);
            // Needs the old place, so it must come before the new one is drawn by lot; otherwise
            // the faded ghost would stay in the picture.
            restore_ghost_background(program, place, width, height);
            toolkit.show(area);
            place = place_ghost(program, 480);
        }
        ++cycle;
        toolkit.wait(0.01);
        // Leaves before the loop comes round again, because attempt - 1 would then index past the
        // end of the tables.
        if (attempt > attempts)
            return;
    }
}

} // namespace kubolux
