// Painting the still pictures and the frames of the picture sequences.
//
// Sections: logo and icon, avatars, reward pictures, ghost, champion pictures, sequences.
#include "tools/assets/pictures.h"

#include "tools/assets/asset_counts.h"
#include "tools/assets/paint_kit.h"
#include "tools/assets/scenes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace kubolux::assets {

namespace {

// Paints each still picture on a new QImage and returns it by value. Every make_ function opens a
// painter on its canvas, turns antialiasing on and lays shapes down from back to front, so the
// order of the calls decides what covers what. Helpers such as the cube, the tower pieces and the
// trophy are shared or split off to keep that order readable. Reward pictures and sequence frames
// hand their painter to paint_scene with a moment in seconds. No state is kept between calls, so
// the pictures can be made in any order.
constexpr double pi = std::numbers::pi;

// The KUBOLUX cube: yellow top, red and blue sides, a smile on the left side.
void draw_logo_cube(QPainter& painter, QPointF centre, double size) {
    draw_cube(painter, centre, size, QColor(255, 215, 40), QColor(240, 70, 70),
              QColor(50, 140, 235));
    // Map the unit square onto the left side's parallelogram to paint the face on it.
    const double half = size / 2.0;
    // For size 76 half is 38 and quarter is 19. The transform then sends (0, 0) to (centre.x − 38,
    // centre.y − 19), (1, 0) to the centre itself and (0, 1) to 38 below the first point, which is
    // the left side of the cube.
    const double quarter = size / 4.0;
    painter.save();
    // The final `true` multiplies this mapping onto the painter's current transform instead of
    // replacing it, so the cube still follows any scale or shift set by the caller.
    painter.setTransform(
        QTransform(half, quarter, 0.0, half, centre.x() - half, centre.y() - quarter), true);
    draw_face(painter, QPointF(0.5, 0.5), 0.8);
    painter.restore();
    // Pips on the right side, like a die.
    painter.save();
    // The right side starts at the centre and climbs: (1, 0) lands at half to the right and a
    // quarter up, (0, 1) at half straight down. The negative quarter is what makes it lean the
    // other way from the left side.
    painter.setTransform(QTransform(half, -quarter, 0.0, half, centre.x(), centre.y()), true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    for (const QPointF pip : {QPointF(0.3, 0.3), QPointF(0.5, 0.5), QPointF(0.7, 0.7)})
        painter.drawEllipse(pip, 0.09, 0.09);
    painter.restore();
}

} // namespace

// ---- logo and icon -------------------------------------------------------------------------

QImage make_logo() {
    QImage image = make_canvas(avatar_width, avatar_height);
    QPainter painter(&image);
    prepare_painter(painter);
    fill_vertical_gradient(painter, QRectF(0, 0, avatar_width, avatar_height),
                           QColor(190, 230, 255), QColor(255, 240, 200));
    draw_star(painter, QPointF(20, 22), 9, 4, QColor(255, 220, 60), 10);
    draw_star(painter, QPointF(112, 30), 7, 3, QColor(250, 120, 190), -8);
    draw_star(painter, QPointF(104, 96), 5, 2, QColor(120, 210, 120));
    draw_logo_cube(painter, QPointF(66, 64), 76);
    draw_block_text(painter, QPointF(66, 132), "KUBOLUX", 3.0, true);
    return image;
}

QImage make_icon() {
    // The icon needs an alpha channel, so it does not use make_canvas, whose canvas is opaque
    // white. The fill must come before painting because a new QImage has uninitialised pixels.
    QImage image(icon_side, icon_side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    prepare_painter(painter);
    QLinearGradient back(0, 0, 0, icon_side);
    back.setColorAt(0.0, QColor(140, 110, 240));
    back.setColorAt(1.0, QColor(60, 150, 240));
    painter.setPen(round_pen(4));
    painter.setBrush(back);
    // The pen is 4 wide and centred on the edge, so it reaches 2 pixels outside this rectangle.
    // With an inset of 6 that leaves 4 transparent pixels on each side.
    painter.drawRoundedRect(QRectF(6, 6, icon_side - 12, icon_side - 12), 26, 26);
    draw_star(painter, QPointF(28, 28), 10, 4, QColor(255, 230, 80), 15);
    draw_star(painter, QPointF(102, 100), 8, 3, QColor(255, 160, 210));
    draw_logo_cube(painter, QPointF(64, 66), 78);
    return image;
}

// ---- avatars -------------------------------------------------------------------------------

namespace {

// The y of 0 percent. Since y grows downwards, a height of p percent lies at avatar_ground − p;
// the ruler, the tower and the goal line all use this one scale.
constexpr double avatar_ground = 142.0;
constexpr double tower_left = 46.0;
constexpr double tower_width = 40.0;
constexpr double tower_depth = 6.0; // the isometric side and top, in pixels

// Draws one block as a front rectangle and a darker slanted side. Here `top` is the smaller y. The
// block's upper face is left out, because the next block or draw_tower_top closes it.
void draw_tower_block(QPainter& painter, double bottom, double top, const QColor& colour) {
    const QRectF front(tower_left, top, tower_width, bottom - top);
    painter.setPen(round_pen(1.0));
    painter.setBrush(colour);
    painter.drawRect(front);
    painter.setBrush(colour.darker(135));
    painter.drawPolygon(QPolygonF() << front.topRight()
                                    << front.topRight() + QPointF(tower_depth, -tower_depth / 2)
                                    << front.bottomRight() + QPointF(tower_depth, -tower_depth / 2)
                                    << front.bottomRight());
}

// Closes the tower with a lighter parallelogram whose back edge lies 6 right and 3 up. It shares
// that slant with the sides of draw_tower_block, so both must change together.
void draw_tower_top(QPainter& painter, double top, const QColor& colour) {
    painter.setPen(round_pen(1.0));
    painter.setBrush(colour.lighter(135));
    const QPointF left(tower_left, top);
    const QPointF right(tower_left + tower_width, top);
    painter.drawPolygon(QPolygonF()
                        << left << right << right + QPointF(tower_depth, -tower_depth / 2)
                        << left + QPointF(tower_depth, -tower_depth / 2));
}

// The little cube figure standing with its feet at `feet`.
void draw_figure(QPainter& painter, QPointF feet, bool cheering) {
    // The body ends 3 above the feet, which leaves room for the short legs. Arms are drawn before
    // the body so that it covers their shoulder ends.
    const QRectF body(feet.x() - 9, feet.y() - 19, 18, 16);
    painter.setPen(round_pen(1.5));
    if (cheering) {
        painter.drawLine(body.topLeft() + QPointF(1, 7), body.topLeft() + QPointF(-6, -3));
        painter.drawLine(body.topRight() + QPointF(-1, 7), body.topRight() + QPointF(6, -3));
    } else {
        painter.drawLine(body.topLeft() + QPointF(1, 9), body.topLeft() + QPointF(-5, 14));
        painter.drawLine(body.topRight() + QPointF(-1, 9), body.topRight() + QPointF(5, 14));
    }
    painter.drawLine(feet + QPointF(-4, -3), feet + QPointF(-4, 0));
    painter.drawLine(feet + QPointF(4, -3), feet + QPointF(4, 0));
    painter.setBrush(QColor(255, 150, 40));
    painter.drawRoundedRect(body, 4, 4);
    draw_face(painter, body.center(), 14);
    if (cheering) {
        // A golden crown for the full tower.
        const double top = body.top();
        // The crown sits on the body's upper edge. At 100 percent the feet are at y 41, so the
        // body starts at 22 and the middle point of the crown reaches 13.
        painter.setPen(round_pen(1.0, QColor(150, 100, 0)));
        painter.setBrush(QColor(255, 210, 40));
        painter.drawPolygon(QPolygonF()
                            << QPointF(feet.x() - 7, top) << QPointF(feet.x() - 8, top - 7)
                            << QPointF(feet.x() - 3, top - 3) << QPointF(feet.x(), top - 9)
                            << QPointF(feet.x() + 3, top - 3) << QPointF(feet.x() + 8, top - 7)
                            << QPointF(feet.x() + 7, top));
    }
}

} // namespace

QImage make_avatar(int percent) {
    QImage image = make_canvas(avatar_width, avatar_height);
    QPainter painter(&image);
    prepare_painter(painter);
    fill_vertical_gradient(painter, QRectF(0, 0, avatar_width, avatar_height),
                           QColor(185, 225, 255), QColor(245, 250, 255));
    const bool complete = percent >= 100;
    // The y of 100 percent, 42 with the ground at 142. The full tower ends exactly on the dashed
    // line.
    const double goal = avatar_ground - 100.0;

    // The goal: a dashed line at full height with a star at the ruler's top.
    painter.setPen(QPen(QColor(120, 120, 170), 1.0, Qt::DashLine));
    painter.drawLine(QPointF(18, goal), QPointF(118, goal));
    painter.setPen(round_pen(1.5, QColor(80, 80, 130)));
    painter.drawLine(QPointF(14, avatar_ground), QPointF(14, goal));
    for (int tick = 0; tick <= 100; tick += 10) {
        // Ticks at 0, 50 and 100 are longer than the other tens.
        const double length = tick % 50 == 0 ? 6.0 : 3.5;
        painter.drawLine(QPointF(14, avatar_ground - tick),
                         QPointF(14 + length, avatar_ground - tick));
    }
    draw_star(painter, QPointF(14, goal - 8), 7, 3, QColor(255, 215, 40));

    // One pixel of tower for each percent, in blocks of ten.
    const double top = avatar_ground - percent;
    // Counts the started tens. For 37 this gives blocks 0 to 3; for 30 it stops after block 2, so
    // no block of zero height is drawn. For 0 nothing is drawn.
    for (int block = 0; block * 10 < percent; ++block) {
        const double bottom = avatar_ground - block * 10;
        // Cuts the last block off at the tower's top. For 37 the top is 105 and block 3 has its
        // bottom at 112, so it is 7 high instead of 10.
        const double block_top = std::max(top, bottom - 10.0);
        draw_tower_block(painter, bottom, block_top, rainbow_colour(block));
    }
    // Subtracting 1 gives the cover the colour of the highest block: 30 yields index 2, the last
    // block drawn, where 30 / 10 would already pick the next colour. Zero percent has no tower and
    // so no cover.
    if (percent > 0)
        draw_tower_top(painter, top, rainbow_colour((percent - 1) / 10));

    // Grass in front of the tower's foot.
    QPainterPath grass;
    grass.moveTo(0, avatar_height);
    grass.lineTo(0, avatar_ground + 2);
    // Each bump spans 11 pixels and peaks at about 141.5, just above the ground line, which hides
    // the tower's lower edge. The last bump may run past the right border; the image cuts it off.
    for (int x = 0; x <= avatar_width; x += 11)
        grass.quadTo(x + 5.5, avatar_ground - 3, x + 11, avatar_ground + 2);
    grass.lineTo(avatar_width, avatar_height);
    grass.closeSubpath();
    painter.setPen(round_pen(1.0, QColor(50, 130, 50)));
    painter.setBrush(QColor(100, 195, 80));
    painter.drawPath(grass);

    // Comes after the grass so that the feet stay visible on a low tower. The point (68, top − 1)
    // is close to the middle of the slanted cover, and at 0 percent the figure stands on the
    // ground.
    draw_figure(painter, QPointF(tower_left + tower_width / 2 + 2, top - 1), complete);
    if (complete) {
        draw_star(painter, QPointF(30, 22), 7, 3, QColor(255, 215, 40), 10);
        draw_star(painter, QPointF(104, 18), 8, 3.5, QColor(250, 110, 180), -12);
        draw_star(painter, QPointF(112, 56), 5, 2, QColor(90, 200, 90));
        draw_confetti(painter, QRectF(20, 0, 100, 40), 14, 4242, 0.0, 0.4);
    }
    const std::string label = std::to_string(percent) + "%";
    draw_block_text(painter, QPointF(avatar_width / 2.0, 153), label, 1.6, false,
                    QColor(255, 255, 255));
    return image;
}

// ---- reward pictures -----------------------------------------------------------------------

QImage make_reward_picture(int number) {
    static constexpr std::array<int, 6> scenes = {2, 3, 1, 4, 9, 10};
    static constexpr std::array<const char*, 6> words = {"TOLL!",   "SUPER!",  "PRIMA!",
                                                         "KLASSE!", "SPITZE!", "BRAVO!"};
    // Numbers start at 1, so 1 gives index 0 and 7 starts again with the first scene. The cast to
    // an unsigned type keeps the index within the arrays. One index serves both lists, so they
    // must stay equally long.
    const auto index = static_cast<std::size_t>(number - 1) % scenes.size();
    QImage image = make_canvas(screen_width, screen_height);
    QPainter painter(&image);
    prepare_painter(painter);
    // No scale is set here, unlike in make_video_frame, so one scene unit is one pixel of the
    // canvas.
    paint_scene(painter, scenes[index], scene_poster_time(scenes[index]));
    const double cell = 15.0;
    const double text_width = block_text_width(words[index], cell);
    // Fits the banner around the word with 50 pixels left and right and 25 above and below the 7
    // cells of letter height, which makes it 155 high.
    const QRectF banner(640 - text_width / 2 - 50, 40, text_width + 100, 7 * cell + 50);
    painter.setPen(round_pen(5, QColor(255, 255, 255)));
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawRoundedRect(banner, 40, 40);
    draw_block_text(painter, banner.center(), words[index], cell, true);
    draw_star(painter, banner.topLeft() + QPointF(10, 10), 30, 13, QColor(255, 215, 40), 12);
    draw_star(painter, banner.bottomRight() - QPointF(10, 10), 26, 11, QColor(250, 110, 180), -9);
    return image;
}

// ---- ghost ---------------------------------------------------------------------------------

QImage make_ghost() {
    QImage image = make_canvas(ghost_width, ghost_height);
    QPainter painter(&image);
    prepare_painter(painter);
    // The body: a round head, straight sides and a wavy hem, with two little waving arms.
    QPainterPath body;
    body.moveTo(15, 44);
    // Starts at the left end of the head and sweeps −180 degrees, which is clockwise in Qt, over
    // the top to (75, 44).
    body.arcTo(QRectF(15, 12, 60, 64), 180, -180);
    body.lineTo(76, 94);
    const std::array<double, 4> hem = {76, 55.5, 35, 14};
    // Four hem points make three scallops from right to left. The control point at 106 pulls each
    // curve down to y 100, halfway from 94. Closing the path then draws the left side.
    for (std::size_t i = 0; i + 1 < hem.size(); ++i) {
        const double middle = (hem[i] + hem[i + 1]) / 2.0;
        body.quadTo(QPointF(middle, 106), QPointF(hem[i + 1], 94));
    }
    body.closeSubpath();
    QPainterPath arms;
    arms.addEllipse(QPointF(12, 62), 7, 11);
    arms.addEllipse(QPointF(79, 56), 7, 11);
    // Joining the shapes gives one outline around all of them; drawn separately, the arms would
    // leave lines across the body.
    body = body.united(arms);

    // White fills stay invisible in the game (lighter than grey 170); everything drawn in
    // colour below that — outline, shading, eyes, nose, mouth, cheeks — is what fades in.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 255));
    painter.drawPath(body);
    painter.save();
    // Keeps the crescent of shade inside the ghost. The clip is dropped again before the outline,
    // because it would cut away the outer half of the 3 pixel line.
    painter.setClipPath(body);
    QPainterPath shade;
    shade.addEllipse(QRectF(22, 14, 60, 100));
    QPainterPath lit;
    lit.addEllipse(QRectF(12, 6, 58, 96));
    painter.setBrush(QColor(150, 150, 200));
    // What the large ellipse has beyond the lit one is a crescent on the lower right. Its colour
    // has a qGray value of 157, below the limit of 170.
    painter.drawPath(shade.subtracted(lit));
    painter.restore();
    painter.setPen(round_pen(3.0, QColor(70, 60, 130)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 70));
    painter.drawEllipse(QPointF(35, 43), 5, 7);
    painter.drawEllipse(QPointF(55, 43), 5, 7);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QPointF(36.5, 41), 1.8, 1.8);
    painter.drawEllipse(QPointF(56.5, 41), 1.8, 1.8);
    painter.setBrush(QColor(225, 115, 145));
    painter.drawEllipse(QPointF(27, 58), 4.5, 2.8);
    painter.drawEllipse(QPointF(63, 58), 4.5, 2.8);
    // The nose, at the picture's centre (the game's pointer target).
    painter.setBrush(QColor(190, 80, 110));
    painter.drawEllipse(QPointF(ghost_width / 2.0, ghost_height / 2.0), 4.0, 3.2);
    QPainterPath mouth;
    mouth.moveTo(37, 63);
    mouth.quadTo(45, 72, 53, 63);
    painter.setPen(round_pen(2.5, QColor(70, 60, 130)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);
    return image;
}

// ---- champion pictures ---------------------------------------------------------------------

namespace {

void draw_trophy(QPainter& painter, QPointF centre) {
    painter.save();
    painter.translate(centre);
    // The gradient runs across the trophy's own coordinates, so bowl, stem and foot share one
    // highlight instead of each having its own.
    QLinearGradient gold(-160, 0, 160, 0);
    gold.setColorAt(0.0, QColor(205, 140, 20));
    gold.setColorAt(0.35, QColor(255, 235, 120));
    gold.setColorAt(1.0, QColor(200, 130, 15));
    const QPen edge = round_pen(7, QColor(130, 80, 10));
    // Handles first, so the bowl covers their inner ends.
    painter.setPen(QPen(QColor(130, 80, 10), 34, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree. The wide dark stroke is overpainted by a 22
    // wide golden one on the same arc, which leaves a dark edge of 6 on both sides.
    painter.drawArc(QRectF(-250, -170, 150, 150), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(100, -170, 150, 150), -90 * 16, 180 * 16);
    painter.setPen(QPen(QColor(250, 200, 60), 22, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(-250, -170, 150, 150), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(100, -170, 150, 150), -90 * 16, 180 * 16);
    QPainterPath bowl;
    bowl.moveTo(-165, -190);
    bowl.lineTo(165, -190);
    bowl.cubicTo(165, -20, 90, 40, 0, 50);
    bowl.cubicTo(-90, 40, -165, -20, -165, -190);
    painter.setPen(edge);
    painter.setBrush(gold);
    painter.drawPath(bowl);
    painter.drawRect(QRectF(-28, 45, 56, 80));
    painter.drawRoundedRect(QRectF(-110, 120, 220, 45), 14, 14);
    painter.setBrush(QColor(170, 60, 60));
    painter.drawRoundedRect(QRectF(-150, 160, 300, 55), 14, 14);
    draw_star(painter, QPointF(0, -95), 62, 27, QColor(255, 80, 80), 0);
    draw_face(painter, QPointF(0, -88), 60);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 140));
    painter.drawEllipse(QPointF(-110, -120), 16, 42);
    painter.restore();
}

} // namespace

QImage make_champion_picture(int number) {
    static constexpr std::array<const char*, 3> words = {"SUPER!", "SPITZE!", "KLASSE!"};
    static const std::array<std::array<QColor, 2>, 3> backgrounds = {{
        {QColor(160, 90, 230), QColor(60, 30, 130)},
        {QColor(60, 170, 240), QColor(20, 60, 150)},
        {QColor(255, 150, 70), QColor(200, 50, 90)},
    }};
    // Numbers start at 0 here. Number 3 repeats the word and colours of 0, but its rays are turned
    // by 0.3 radians and its confetti gets the seed 703.
    const auto index = static_cast<std::size_t>(number) % words.size();
    QImage image = make_canvas(screen_width, screen_height);
    QPainter painter(&image);
    prepare_painter(painter);
    const QPointF middle(640, 430);
    QRadialGradient back(middle, 800);
    back.setColorAt(0.0, backgrounds[index][0]);
    back.setColorAt(1.0, backgrounds[index][1]);
    painter.fillRect(QRectF(0, 0, screen_width, screen_height), back);
    // Rays of light behind the trophy.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    constexpr int rays = 18;
    for (int i = 0; i < rays; ++i) {
        // Rays start 20 degrees apart and are 10 wide, so light and gap are equal. Their length of
        // 1500 goes well past the upper left corner, about 771 from the middle.
        const double from = 2.0 * pi * i / rays + number * 0.1;
        const double to = from + pi / rays;
        painter.drawPolygon(QPolygonF()
                            << middle << middle + QPointF(std::cos(from), std::sin(from)) * 1500
                            << middle + QPointF(std::cos(to), std::sin(to)) * 1500);
    }
    draw_confetti(painter, QRectF(0, 0, screen_width, screen_height), 240, 700u + number, 0.0, 2.2);
    draw_trophy(painter, middle + QPointF(0, 40));
    draw_block_text(painter, QPointF(640, 105), words[index], 18.0, true);
    for (int i = 0; i < 6; ++i) {
        const double side = i % 2 == 0 ? -1.0 : 1.0;
        // Even i goes left and odd i right, with i / 2 as the row. The first pair sits at x 260
        // and 1020; each lower row is 40 further out, 150 deeper and a little smaller.
        draw_star(painter, QPointF(640 + side * (380 + 40 * (i / 2)), 200 + 150.0 * (i / 2)),
                  34 - 4 * (i / 2), 14, QColor(255, 225, 60), i * 13.0);
    }
    return image;
}

// ---- sequences -----------------------------------------------------------------------------

QImage make_video_poster(int video) {
    QImage image = make_canvas(screen_width, screen_height);
    QPainter painter(&image);
    prepare_painter(painter);
    // Time 0 is also the time of frame 1, so the sequence starts on the picture its poster shows.
    paint_scene(painter, video, 0.0);
    return image;
}

QImage make_video_frame(int video, int frame) {
    QImage image = make_canvas(frame_width, frame_height);
    QPainter painter(&image);
    prepare_painter(painter);
    // Must be set before painting: the scenes draw in their own logical size, and this shrinks or
    // stretches it to the frame.
    painter.scale(frame_width / scene_width, frame_height / scene_height);
    // Frames count from 1, so frame 1 is painted at 0 seconds.
    paint_scene(painter, video, (frame - 1) / frames_per_second);
    return image;
}

} // namespace kubolux::assets
