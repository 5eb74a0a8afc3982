// The reward steps of a game and the picture loaders behind them.
#include "feedback/rewards.h"

#include "feedback/picture_drawing.h"
#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>

namespace kubolux {

namespace {

constexpr Rgb black = 0x000000;

// Copies the work pixmap into the picture store, at most max_width × max_height of it, and
// records the size copied as the picture size.
void store_work_pixmap(Program& program, int max_width = plane_columns,
                       int max_height = plane_rows) {
    // The picture is cut at the limits, not scaled to them, and the size that comes back is the
    // part really copied, which may be smaller than the limits.
    const PictureSize size =
        copy_pixmap_to_planes(program.work_pixmap, program.planes.store, max_width, max_height);
    program.planes.picture_width = size.width;
    program.planes.picture_height = size.height;
}

// Uses the same work pixmap as the picture loaders but copies into the avatar planes, so the
// stored picture and its size survive an avatar or logo being loaded.
void load_avatar_planes(Program& program, const std::string& command) {
    program.work_pixmap = program.toolkit.load_pixmap(command);
    const PictureSize size = copy_pixmap_to_planes(program.work_pixmap, program.planes.avatar);
    program.planes.avatar_width = size.width;
    program.planes.avatar_height = size.height;
}

// Puts what was drawn on the main area on the screen now, not after the wait that follows.
void show_main_area_now(Program& program) {
    program.toolkit.show(program.screen.main_area);
    program.toolkit.flush();
}

} // namespace

void load_picture_with_jpeg_stand_in(Program& program, const std::string& area_name,
                                     const std::string& bmp_path) {
    Toolkit& toolkit = program.toolkit;
    // Swaps the four characters of the ending: "video_3/videob_0.bmp" gives
    // "video_3/videob_0.jpg". The result is used only when the path really ends in ".bmp".
    const std::string jpeg_path = bmp_path.substr(0, bmp_path.size() - 4) + ".jpg";
    // The JPEG is decoded in memory: it shows what a BMP converted from it would show, and the
    // folder is left as it is (a BMP of the same name is never overwritten). A picture of the
    // teacher's own in either format comes before the installed one.
    const std::string found =
        bmp_path.ends_with(".bmp")
            ? toolkit.files().first_found({jpeg_path, bmp_path}).value_or(bmp_path)
            : bmp_path;
    // When neither file is found, the BMP path itself goes into the load command, so the toolkit
    // still gets a request for it.
    program.work_pixmap = toolkit.load_pixmap(area_name + ",load=" + found);
}

void load_video_picture(Program& program, int video, int picture) {
    load_picture_with_jpeg_stand_in(program, "ausgabegrafik1",
                                    format_text("video_%d/videob_%d.bmp", video, picture));
    store_work_pixmap(program);
}

// Goes straight to the toolkit, so a JPEG of the same name does not stand in here as it does for
// video and reward pictures.
void load_champion_picture(Program& program, int number) {
    program.work_pixmap = program.toolkit.load_pixmap(
        format_text("ausgabegrafik1,load=champion/videob_%d.bmp", number));
    store_work_pixmap(program);
}

// A picture beyond 2400 × 1300 is announced on the terminal and then cut. The two sides are
// checked separately: one of 2600 × 1400 prints both messages, waits twice and is stored as at
// most 2400 × 1300.
void load_reward_picture(Program& program, int number) {
    Toolkit& toolkit = program.toolkit;
    load_picture_with_jpeg_stand_in(program, "ausgabegrafik1",
                                    format_text("Bilder/videob_%d.bmp", number));
    int width = program.work_pixmap.width;
    int height = program.work_pixmap.height;
    if (width > 2400) {
        toolkit.print(terminal, format_text("\n\n !!! Bild %d zu groß in x-Richtung !!!", number));
        width = 2400;
        toolkit.wait(3);
    }
    if (height > 1300) {
        toolkit.print(terminal, format_text("\n\n !!! Bild %d zu groß in y-Richtung !!!", number));
        height = 1300;
        toolkit.wait(3);
    }
    store_work_pixmap(program, width, height);
}

void show_video_picture(Program& program) {
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    // Picture 0 is the start picture alone; the sequence player counts its frames from 1 and so
    // does not play it.
    load_video_picture(program, program.feedback.video_number, 0);
    draw_picture_faded(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    show_main_area_now(program);
    toolkit.wait(1);
}

// Loads nothing itself: it relies on the picture that the last loader left in the store.
void show_level_done(Program& program) {
    redraw_stored_picture(program);
    program.toolkit.flush();
    program.toolkit.play_sound(
        format_text("sound/GESCHAFFT/geschafft%d.wav", program.feedback.video_number));
    program.toolkit.wait(2);
}

void show_champion(Program& program) {
    Toolkit& toolkit = program.toolkit;
    toolkit.print(terminal, "\n\n\n\n DU BIST DER CHAMPION! \n Kein Fehler! \n  ");
    load_champion_picture(program, program.feedback.champion_number);
    draw_stored_picture(program, 0, 0, program.planes.picture_width, program.planes.picture_height);
    show_main_area_now(program);
    toolkit.play_sound(
        format_text("sound/CHAMPION/champion-%d.wav", program.feedback.champion_number));
    toolkit.wait(5);
}

// The share picks the picture by whole percent, rounded down: 0.427 loads number 42. A share below
// 0.01 would give 0 and is raised to 1. Nothing limits it above, so callers keep it at 1 or less.
void show_avatar(Program& program, int x, int y, double share) {
    int percent = static_cast<int>(share * 100);
    if (percent == 0)
        percent = 1;
    load_avatar_planes(program, format_text("ausgabegrafik4,load=avatar/videob_%d.bmp", percent));
    draw_avatar_picture(program, x, y, program.planes.avatar_width, program.planes.avatar_height);
}

void show_logo(Program& program) {
    load_avatar_planes(program, "ausgabegrafik4,load=avatar/logo_14.bmp");
    draw_avatar_picture(program, 0, 0, program.planes.avatar_width, program.planes.avatar_height);
}

// Past the limit the bar is full and red with its own label; at exactly the limit it is full and
// green. With 30 of 120 used, a quarter of the width is filled. When used is 0 and the limit is
// not negative, no bar is drawn and the area keeps what it showed.
void draw_time_bar(Program& program, int used, int limit) {
    if (used > limit)
        draw_status_bar(program, StatusBar::time, short_bar_width, rgb(200, 0, 0),
                        "ZEIT ABGELAUFEN!");
    else if (used > 0 && limit > 0)
        draw_status_bar(program, StatusBar::time,
                        static_cast<int>(static_cast<double>(used) / limit * short_bar_width),
                        rgb(0, 100, 0));
    // draw_status_bar leaves its own area as the drawing target, so the main area is selected
    // again for whatever is drawn next.
    program.toolkit.begin_drawing(program.screen.main_area);
}

void draw_status_bar(Program& program, StatusBar bar, int filled, Rgb colour, const char* label) {
    struct Style {
        // A pointer to member lets the constant table name the area, while its number is read from
        // program.screen at each call.
        int ScreenAreas::*area;
        int width;
        Rgb background;
        const char* label;
    };
    // Indexed by the value of StatusBar, so the rows must stay in the order of that enum.
    static constexpr Style styles[] = {
        {&ScreenAreas::progress_area, progress_bar_width, rgb(250, 250, 255),
         "F O R T S C H R I T T"},
        {&ScreenAreas::time_bar_area, short_bar_width, rgb(240, 240, 255), " Z E I T"},
        {&ScreenAreas::right_bar_area, short_bar_width, rgb(240, 240, 255), "AUFGABEN richtig"},
        {&ScreenAreas::wrong_bar_area, short_bar_width, rgb(240, 240, 255), "AUFGABEN falsch"},
    };
    const Style& style = styles[static_cast<std::size_t>(bar)];
    Toolkit& toolkit = program.toolkit;
    const int area = program.screen.*style.area;
    toolkit.begin_drawing(area);
    // Painting the full width first removes a longer bar drawn earlier and gives the even
    // background that the ink measurement below relies on.
    toolkit.fill_rect(0, 0, style.width, bar_height, style.background);
    toolkit.with_font(
        "9x15", [&] { toolkit.text(10, 5, label != nullptr ? label : style.label, rgb(0, 0, 0)); });
    // Over the bar the label's pixels take the text colour that reads on it, in the share in
    // which the black text covered the background.
    const int brightness = (red_of(colour) * 3 + green_of(colour) * 6 + blue_of(colour)) / 10;
    // Both time bar colours, rgb(200, 0, 0) and rgb(0, 100, 0), come to a brightness of 60 and so
    // get white text.
    const Rgb text_colour = brightness < 128 ? rgb(255, 255, 255) : rgb(0, 0, 0);
    Canvas& canvas = toolkit.canvas(area);
    // A fill wider than the bar is cut to its width; zero or less leaves just the empty bar with
    // its label.
    const int covered_width = std::min(filled, style.width);
    const double background_level = std::max(1, green_of(style.background));
    for (int x = 0; x < covered_width; ++x)
        for (int y = 0; y < bar_height; ++y) {
            if (!canvas.contains(x, y))
                continue;
            // Ink is 0 on bare background and 1 on black. With a background green of 240, an edge
            // pixel of 60 has ink 0.75, and over a bar green of 100 with white text it becomes
            // 216.
            const double ink =
                std::clamp(1.0 - green_of(canvas.pixel(x, y)) / background_level, 0.0, 1.0);
            const auto mix = [&](int from, int to) {
                return static_cast<int>(from + (to - from) * ink + 0.5);
            };
            // Each pixel is read once before it is overwritten, so the label can be recoloured in
            // place without a copy.
            canvas.set_pixel(x, y,
                             rgb(mix(red_of(colour), red_of(text_colour)),
                                 mix(green_of(colour), green_of(text_colour)),
                                 mix(blue_of(colour), blue_of(text_colour))));
        }
    toolkit.show();
}

} // namespace kubolux
