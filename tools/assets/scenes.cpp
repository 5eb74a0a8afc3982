// The scenes, one routine each, all in a 1280 × 720 logical area. Motion comes from `time`
// alone, so every frame can be painted on its own and in any order.
#include "tools/assets/scenes.h"

#include "tools/assets/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kubolux::assets {

namespace {

// Paints ten animated scenes as pure functions of the time in seconds. paint_scene picks the
// routine by number, and each routine covers the whole logical area with a sky or water before it
// adds things from back to front. Nothing is remembered between frames: movement is computed from
// `time`, and scattered things come from a RandomSequence that is built anew with a fixed seed in
// each call, so they keep their places from frame to frame. scene_poster_time names a good moment
// for a still picture of a scene.
constexpr double pi = std::numbers::pi;
constexpr double width = scene_width;
constexpr double height = scene_height;
// The rocket and sunrise scenes divide by this to get a share from 0 to 1. They take a power or a
// square root of that share, so their time must not be negative.
constexpr double run_time = 2.4; // seconds, the length of every sequence

void paint_day_sky(QPainter& painter) {
    fill_vertical_gradient(painter, QRectF(0, 0, width, height), QColor(90, 170, 245),
                           QColor(200, 235, 255));
}

void paint_night_sky(QPainter& painter, double time, std::uint64_t seed) {
    fill_vertical_gradient(painter, QRectF(0, 0, width, height), QColor(15, 20, 70),
                           QColor(60, 50, 130));
    // The fixed seed gives the same stars in each frame. The draws must not depend on time, in
    // number or range, or the stars would jump about between frames.
    RandomSequence random(seed);
    for (int i = 0; i < 70; ++i) {
        const QPointF where(random.uniform(0, width), random.uniform(0, height * 0.8));
        const double size = random.uniform(3.0, 9.0);
        // Swings the size between half and full. Adding i shifts the phase from star to star, so
        // the sky does not pulse as one.
        const double twinkle = 0.75 + 0.25 * std::sin(time * 6.0 + i);
        draw_star(painter, where, size * twinkle, size * 0.45 * twinkle, QColor(255, 240, 150));
    }
}

// ---- 1: rocket -----------------------------------------------------------------------------

void draw_rocket(QPainter& painter, QPointF base, double scale, double time) {
    // The origin is the middle of the rocket's lower end, with the tip at y −360 and the flame
    // below at positive y. Scaling after the translation keeps `base` fixed while the size
    // changes.
    painter.save();
    painter.translate(base);
    painter.scale(scale, scale);
    // Flame under the rocket, flickering.
    const double flicker = 1.0 + 0.15 * std::sin(time * 40.0);
    QPainterPath flame;
    flame.moveTo(-30, 0);
    // A quadratic curve goes only halfway to its control point, so the flame is about 80 long and
    // flickers between 68 and 92. Its tip therefore lies near the orange stop of the gradient at
    // 75.
    flame.quadTo(0, 160 * flicker, 30, 0);
    flame.closeSubpath();
    QLinearGradient fire(0, 0, 0, 150);
    fire.setColorAt(0.0, QColor(255, 250, 150));
    fire.setColorAt(0.5, QColor(255, 160, 30));
    fire.setColorAt(1.0, QColor(240, 60, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fire);
    painter.drawPath(flame);
    // Fins.
    painter.setPen(round_pen(5));
    painter.setBrush(QColor(230, 50, 60));
    // The inner edges at x ±45 lie within the body, which is 48 wide on each side and painted
    // later, so it covers the joints.
    painter.drawPolygon(QPolygonF() << QPointF(-45, -120) << QPointF(-95, 10) << QPointF(-45, -10));
    painter.drawPolygon(QPolygonF() << QPointF(45, -120) << QPointF(95, 10) << QPointF(45, -10));
    // Body and nose.
    QPainterPath body;
    body.moveTo(-48, 0);
    body.lineTo(-48, -200);
    body.quadTo(-48, -300, 0, -360);
    body.quadTo(48, -300, 48, -200);
    body.lineTo(48, 0);
    body.closeSubpath();
    QLinearGradient metal(-48, 0, 48, 0);
    metal.setColorAt(0.0, QColor(200, 205, 225));
    metal.setColorAt(0.4, QColor(255, 255, 255));
    metal.setColorAt(1.0, QColor(170, 175, 200));
    painter.setBrush(metal);
    painter.drawPath(body);
    QPainterPath nose;
    nose.moveTo(-38, -270);
    nose.quadTo(0, -250, 38, -270);
    nose.quadTo(20, -330, 0, -360);
    nose.quadTo(-20, -330, -38, -270);
    painter.setBrush(QColor(230, 50, 60));
    painter.drawPath(nose);
    // Window with a smiling pilot.
    painter.setBrush(QColor(120, 200, 255));
    painter.drawEllipse(QPointF(0, -170), 30, 30);
    painter.setBrush(QColor(255, 210, 170));
    painter.setPen(round_pen(3));
    painter.drawEllipse(QPointF(0, -168), 17, 17);
    draw_face(painter, QPointF(0, -168), 30);
    painter.restore();
}

void paint_rocket(QPainter& painter, double time) {
    paint_night_sky(painter, time, 11);
    // A ringed planet and the moon.
    painter.setPen(round_pen(5));
    painter.setBrush(QColor(250, 160, 80));
    painter.drawEllipse(QPointF(1050, 150), 70, 70);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(round_pen(10, QColor(255, 220, 120)));
    painter.drawEllipse(QPointF(1050, 150), 120, 28);
    painter.setPen(round_pen(4));
    painter.setBrush(QColor(245, 245, 220));
    painter.drawEllipse(QPointF(200, 130), 55, 55);
    painter.setBrush(QColor(215, 215, 190));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(185, 115), 12, 12);
    painter.drawEllipse(QPointF(220, 150), 9, 9);
    draw_hills(painter, width, 640, 20, 0.5, height, QColor(70, 160, 80));
    const double share = time / run_time;
    // The power makes the start slow: at half time the rocket has risen about 191 of 620. At the
    // full time its base is at y −20, so only the flame still hangs into the picture.
    const double rise = 620.0 * std::pow(share, 1.7);
    // Multiplying by the share keeps the rocket still on the ground and lets the wobble grow with
    // the flight.
    const double wobble = 6.0 * std::sin(time * 9.0) * share;
    // Smoke puffs stay behind on the ground, growing.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // The radius grows from 20 to 55 during the run, and each puff is larger than the one to
        // its left. Meanwhile the row doubles its width around x 640.
        const double puff = (20.0 + 35.0 * share) * (1.0 + 0.15 * i);
        painter.setBrush(QColor(235, 235, 245, 220));
        painter.drawEllipse(QPointF(640 + (i - 2.5) * 45.0 * (1.0 + share), 650 - 8.0 * (i % 2)),
                            puff, puff * 0.7);
    }
    draw_rocket(painter, QPointF(640 + wobble, 600 - rise), 0.9, time);
}

// ---- 2: balloons ---------------------------------------------------------------------------

void paint_meadow(QPainter& painter, double phase) {
    // The phase shifts the hills only; the flowers stand at fixed places. The nearer hills get 2.0
    // more, so the two ridges do not run in parallel.
    draw_hills(painter, width, 560, 25, phase, height, QColor(120, 200, 80));
    draw_hills(painter, width, 630, 18, phase + 2.0, height, QColor(80, 180, 70));
    for (int i = 0; i < 9; ++i)
        draw_flower(painter, QPointF(70 + i * 140.0, 710 - 10.0 * (i % 3)), 60 + 12.0 * (i % 2),
                    rainbow_colour(i * 3));
}

void paint_balloons(QPainter& painter, double time) {
    paint_day_sky(painter);
    draw_sun(painter, QPointF(1120, 120), 60, time * 20.0, true);
    draw_cloud(painter, QPointF(250 + time * 30.0, 140), 1.0);
    draw_cloud(painter, QPointF(800 + time * 20.0, 90), 0.7);
    paint_meadow(painter, 0.0);
    for (int i = 0; i < 6; ++i) {
        // The factor (i * 5) % 6 gives 0, 5, 4, 3, 2, 1, so each balloon has its own speed between
        // 120 and 295 without the row rising in a slope. The fastest has left through the top by
        // 2.4 seconds.
        const double speed = 120.0 + 35.0 * ((i * 5) % 6);
        const double x = 180.0 + i * 185.0 + 25.0 * std::sin(time * 2.0 + i);
        const double y = 560.0 - 40.0 * (i % 2) - speed * time;
        draw_balloon(painter, QPointF(x, y), 55.0 + 5.0 * (i % 3), rainbow_colour(i * 2 + 1),
                     std::sin(time * 3.0 + i));
    }
}

// ---- 3: fish -------------------------------------------------------------------------------

void draw_fish(QPainter& painter, QPointF centre, double size, const QColor& colour, bool right,
               double wag) {
    painter.save();
    painter.translate(centre);
    // The fish is drawn looking right; a negative x scale mirrors all of it, including the
    // highlight and the mouth. The tail comes first so that the body covers its tip.
    painter.scale(right ? size : -size, size);
    painter.setPen(round_pen(4));
    painter.setBrush(colour.darker(115));
    // Only the two outer corners follow `wag`, up to 12 each way for −1 to 1, so the tail swings
    // around its fixed root at (−60, 0).
    painter.drawPolygon(QPolygonF() << QPointF(-60, 0) << QPointF(-105, -35 + wag * 12)
                                    << QPointF(-105, 35 + wag * 12));
    QRadialGradient scales(QPointF(15, -15), 80);
    scales.setColorAt(0.0, colour.lighter(150));
    scales.setColorAt(1.0, colour);
    painter.setBrush(scales);
    painter.drawEllipse(QPointF(0, 0), 70, 45);
    painter.setBrush(colour.darker(120));
    painter.drawPolygon(QPolygonF() << QPointF(-20, -40) << QPointF(10, -70) << QPointF(25, -40));
    painter.setPen(round_pen(3, colour.darker(150)));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(-30, -30, 40, 60), -60 * 16, 120 * 16);
    painter.setPen(round_pen(3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(35, -10), 13, 13);
    painter.setBrush(QColor(30, 30, 50));
    painter.drawEllipse(QPointF(39, -10), 6, 6);
    QPainterPath mouth;
    mouth.moveTo(52, 12);
    mouth.quadTo(60, 20, 66, 10);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);
    painter.restore();
}

void paint_fish(QPainter& painter, double time) {
    fill_vertical_gradient(painter, QRectF(0, 0, width, height), QColor(90, 210, 230),
                           QColor(20, 70, 160));
    // Light rays from the surface.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Only the phase differs by i, so the rays sway by 20 to either side and not all together.
        const double x = 150.0 + i * 260.0 + 20.0 * std::sin(time + i);
        painter.setBrush(QColor(255, 255, 255, 30));
        painter.drawPolygon(QPolygonF() << QPointF(x, 0) << QPointF(x + 90, 0)
                                        << QPointF(x + 10, height) << QPointF(x - 120, height));
    }
    // Sand, seaweed and a starfish.
    QPainterPath sand;
    sand.moveTo(0, height);
    sand.lineTo(0, 640);
    sand.quadTo(320, 600, 640, 640);
    sand.quadTo(960, 680, width, 630);
    sand.lineTo(width, height);
    sand.closeSubpath();
    painter.setPen(round_pen(4, QColor(200, 160, 80)));
    painter.setBrush(QColor(240, 210, 130));
    painter.drawPath(sand);
    for (int i = 0; i < 7; ++i) {
        const double x = 80.0 + i * 185.0;
        QPainterPath weed;
        // The root at y 660 lies within the sand, whose surface dips to about 658 at its lowest.
        // The tip moves one and a half times as far as the bend, while the root stays put.
        weed.moveTo(x, 660);
        const double bend = 30.0 * std::sin(time * 2.5 + i);
        weed.cubicTo(x - 40 + bend, 560, x + 40 + bend, 500, x + bend * 1.5, 400 + 30.0 * (i % 3));
        painter.setPen(round_pen(16, QColor(40, 150, 80)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(weed);
    }
    draw_star(painter, QPointF(1000, 665), 40, 18, QColor(255, 120, 90), 10);
    // Bubbles rising.
    RandomSequence random(33);
    painter.setPen(round_pen(3, QColor(255, 255, 255, 200)));
    painter.setBrush(QColor(255, 255, 255, 60));
    for (int i = 0; i < 18; ++i) {
        const double x = random.uniform(0, width) + 10.0 * std::sin(time * 4.0 + i);
        // fmod keeps the sign of its first argument, so ten heights are added to stay positive
        // without changing the remainder. A bubble from 100 is at −284 after 2.4 seconds; 6916
        // modulo 720 puts it at 436, coming up again from below. This holds for 45 seconds.
        const double y = std::fmod(random.uniform(0, height) - time * 160.0 + 10 * height, height);
        const double r = random.uniform(6, 16);
        painter.drawEllipse(QPointF(x, y), r, r);
    }
    // The fish swim at different speeds and heights, the pink one to the left, and each wags at
    // its own rate. They are painted last, in front of weeds and bubbles.
    draw_fish(painter, QPointF(150 + time * 420.0, 250 + 20.0 * std::sin(time * 3.0)), 1.1,
              QColor(255, 150, 40), true, std::sin(time * 12.0));
    draw_fish(painter, QPointF(1150 - time * 380.0, 420), 0.9, QColor(240, 80, 160), false,
              std::sin(time * 10.0 + 1.0));
    draw_fish(painter, QPointF(380 + time * 300.0, 540), 0.7, QColor(250, 220, 50), true,
              std::sin(time * 14.0 + 2.0));
}

// ---- 4: sunrise ----------------------------------------------------------------------------

void paint_sunrise(QPainter& painter, double time) {
    const double share = time / run_time;
    // Mixes two colours channel by channel: share 0 gives a, share 1 gives b. The share must stay
    // within 0 to 1 to keep the channels valid.
    auto blend = [&](QColor a, QColor b) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                                a.greenF() + (b.greenF() - a.greenF()) * share,
                                a.blueF() + (b.blueF() - a.blueF()) * share);
    };
    fill_vertical_gradient(painter, QRectF(0, 0, width, height),
                           blend(QColor(250, 150, 120), QColor(90, 170, 245)),
                           blend(QColor(255, 220, 150), QColor(210, 240, 255)));
    // The square root lets the sun rise quickly and then slow down: after a quarter of the run it
    // is already halfway, at y 355. The hills are painted later and hide its lower part at the
    // start.
    draw_sun(painter, QPointF(640, 530 - 350 * std::sqrt(share)), 90, time * 25.0, true);
    draw_cloud(painter, QPointF(220 + 40 * time, 170), 0.9);
    draw_cloud(painter, QPointF(1050 - 30 * time, 230), 0.8);
    draw_hills(painter, width, 560, 30, 1.0, height, QColor(110, 190, 80));
    for (int i = 0; i < 8; ++i) {
        // Flowers open one after the other from the left. The first is fully open at share 0.625,
        // the last begins at 0.35 and is done at 0.975, just before the end. The clamp holds them
        // closed before and open after.
        const double open = std::clamp(share * 1.6 - 0.08 * i, 0.0, 1.0);
        draw_flower(painter, QPointF(90 + i * 155.0, 705), 90 + 15.0 * (i % 3),
                    rainbow_colour(i * 2), open);
    }
}

// ---- 5: car --------------------------------------------------------------------------------

void draw_wheel(QPainter& painter, QPointF centre, double radius, double turn) {
    painter.setPen(round_pen(5));
    painter.setBrush(QColor(50, 50, 60));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(210, 210, 220));
    painter.drawEllipse(centre, radius * 0.5, radius * 0.5);
    // Each line is a whole diameter, so three of them at 60 degrees make six spokes.
    for (int i = 0; i < 3; ++i) {
        const double angle = turn + i * pi / 3.0;
        const QPointF spoke(std::cos(angle) * radius * 0.5, std::sin(angle) * radius * 0.5);
        painter.drawLine(centre - spoke, centre + spoke);
    }
}

void paint_car(QPainter& painter, double time) {
    paint_day_sky(painter);
    draw_sun(painter, QPointF(150, 120), 55, time * 20.0, true);
    // The car stays in the middle and the world slides left: the cloud at 60 pixels a second, the
    // trees at 240 and the road at 600, which gives depth. Adding the width keeps the argument of
    // fmod positive over the run.
    draw_cloud(painter, QPointF(std::fmod(900 - time * 60.0 + width, width), 110), 0.8);
    draw_hills(painter, width, 430, 40, -time * 0.6, height, QColor(130, 200, 90));
    // Trees slide past slower than the road.
    for (int i = 0; i < 6; ++i) {
        // Wrapping over the width plus 200, then moving back by 100, lets a tree vanish fully on
        // the left before it returns on the right, since its crown reaches only 60 to each side.
        // The added 20 widths keep the value positive; they are not a multiple of 1480, so they
        // also shift the row: tree 0 starts at x 340.
        const double x = std::fmod(i * 260.0 - time * 240.0 + 20 * width, width + 200) - 100;
        painter.setPen(round_pen(4));
        painter.setBrush(QColor(140, 90, 50));
        painter.drawRect(QRectF(x - 12, 420, 24, 80));
        painter.setBrush(QColor(60, 170, 70));
        painter.drawEllipse(QPointF(x, 400), 60, 70);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 90, 100));
    painter.drawRect(QRectF(0, 500, width, 220));
    painter.setBrush(QColor(255, 255, 255));
    for (int i = 0; i < 9; ++i) {
        // Nine stripes at 160 fill exactly the wrap length of 1440, so the spacing stays even
        // where the row joins. Changing the count, the distance or the width alone would break
        // this. A stripe is 80 long and wraps at x −80, just outside the picture.
        const double x = std::fmod(i * 160.0 - time * 600.0 + 20 * width, width + 160) - 80;
        painter.drawRect(QRectF(x, 605, 80, 14));
    }
    // The absolute value makes the car hop upwards from its rest height by up to 4. Body, windows
    // and wheels are all placed relative to `car` and move together.
    const double bounce = 4.0 * std::fabs(std::sin(time * 8.0));
    const QPointF car(640, 560 - bounce);
    painter.setPen(round_pen(6));
    // The gradient is anchored to the car so that the paint moves with the bounce. The cabin lies
    // above its start and so gets the light red throughout.
    QLinearGradient paint(car + QPointF(0, -80), car + QPointF(0, 40));
    paint.setColorAt(0.0, QColor(255, 110, 110));
    paint.setColorAt(1.0, QColor(210, 30, 40));
    painter.setBrush(paint);
    painter.drawRoundedRect(QRectF(car.x() - 210, car.y() - 80, 420, 110), 40, 40);
    QPainterPath cabin;
    cabin.moveTo(car + QPointF(-130, -78));
    cabin.lineTo(car + QPointF(-80, -170));
    cabin.lineTo(car + QPointF(90, -170));
    cabin.lineTo(car + QPointF(150, -78));
    cabin.closeSubpath();
    painter.drawPath(cabin);
    painter.setBrush(QColor(160, 220, 255));
    painter.drawPolygon(QPolygonF() << car + QPointF(-110, -85) << car + QPointF(-72, -155)
                                    << car + QPointF(0, -155) << car + QPointF(0, -85));
    painter.drawPolygon(QPolygonF() << car + QPointF(15, -85) << car + QPointF(15, -155)
                                    << car + QPointF(82, -155) << car + QPointF(128, -85));
    painter.setBrush(QColor(255, 240, 120));
    painter.drawEllipse(car + QPointF(195, -40), 14, 18);
    // In radians. With a wheel radius of 48 the rim runs at 576 pixels a second, close to the 600
    // of the road, so the wheels seem to roll rather than slide.
    const double turn = time * 12.0;
    draw_wheel(painter, car + QPointF(-120, 35), 48, turn);
    draw_wheel(painter, car + QPointF(120, 35), 48, turn);
}

// ---- 6: boat -------------------------------------------------------------------------------

void draw_waves(QPainter& painter, double level, double amplitude, double phase,
                const QColor& colour) {
    QPainterPath sea;
    sea.moveTo(0, height);
    // 81 points, 16 apart, are close enough to look smooth on a wave about 565 long. The path then
    // runs down to the lower corners, so the sea fills everything beneath. A growing phase moves
    // the crests to the left.
    for (int i = 0; i <= 80; ++i) {
        const double x = width * i / 80.0;
        sea.lineTo(x, level + amplitude * std::sin(x / 90.0 + phase));
    }
    sea.lineTo(width, height);
    sea.closeSubpath();
    painter.setPen(round_pen(4, colour.lighter(140)));
    painter.setBrush(colour);
    painter.drawPath(sea);
}

void paint_boat(QPainter& painter, double time) {
    paint_day_sky(painter);
    draw_sun(painter, QPointF(1100, 130), 65, time * 15.0, true);
    draw_cloud(painter, QPointF(300 + time * 25.0, 150), 1.0);
    // A gull flapping across.
    const double flap = 20.0 * std::sin(time * 10.0);
    const QPointF gull(200 + time * 300.0, 250 + 15.0 * std::sin(time * 2.0));
    QPainterPath wings;
    // Both wings meet at the gull's own point. A positive flap lifts the two tips, a negative one
    // lowers them.
    wings.moveTo(gull + QPointF(-50, -flap));
    wings.quadTo(gull + QPointF(-25, -30), gull);
    wings.quadTo(gull + QPointF(25, -30), gull + QPointF(50, -flap));
    painter.setPen(round_pen(7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wings);
    // The waves are layered around the boat: this one lies behind it, and the two painted after it
    // lie in front and can cover the hull's lower edge. Nearer waves get a faster phase.
    draw_waves(painter, 480, 14, time * 2.0, QColor(60, 140, 220));
    // The boat rocks on the middle wave.
    const double tilt = 6.0 * std::sin(time * 3.0);
    const double x = 380 + time * 160.0;
    painter.save();
    // Translating before rotating makes the boat tilt around its own origin; the other way round
    // it would swing around the picture's corner.
    painter.translate(x, 520 + 10.0 * std::sin(time * 3.0 + 0.5));
    painter.rotate(tilt);
    painter.setPen(round_pen(6));
    painter.setBrush(QColor(160, 90, 40));
    painter.drawPolygon(QPolygonF() << QPointF(-170, -30) << QPointF(170, -30) << QPointF(120, 50)
                                    << QPointF(-120, 50));
    painter.drawLine(QPointF(0, -30), QPointF(0, -300));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPolygon(QPolygonF() << QPointF(10, -290) << QPointF(10, -50) << QPointF(170, -50));
    painter.setBrush(QColor(255, 90, 90));
    painter.drawPolygon(QPolygonF()
                        << QPointF(-10, -260) << QPointF(-10, -50) << QPointF(-140, -50));
    painter.setBrush(QColor(255, 210, 40));
    painter.drawPolygon(QPolygonF() << QPointF(0, -300) << QPointF(60, -285) << QPointF(0, -270));
    painter.restore();
    draw_waves(painter, 580, 16, time * 2.6 + 1.0, QColor(40, 110, 200));
    draw_waves(painter, 660, 12, time * 3.2 + 2.0, QColor(30, 90, 180));
}

// ---- 7: kite -------------------------------------------------------------------------------

void paint_kite(QPainter& painter, double time) {
    paint_day_sky(painter);
    // These clouds move right, so the argument only grows from a positive start and needs no added
    // width before fmod.
    draw_cloud(painter, QPointF(std::fmod(200 + time * 90.0, width), 130), 0.9);
    draw_cloud(painter, QPointF(std::fmod(900 + time * 70.0, width), 220), 0.7);
    draw_hills(painter, width, 560, 25, 0.3, height, QColor(110, 200, 80));
    const QPointF hand(300, 560);
    // A child holding the string.
    painter.setPen(round_pen(6));
    painter.setBrush(QColor(60, 120, 230));
    painter.drawRoundedRect(QRectF(240, 560, 60, 90), 20, 20);
    painter.drawLine(QPointF(255, 650), QPointF(250, 700));
    painter.drawLine(QPointF(285, 650), QPointF(290, 700));
    painter.drawLine(QPointF(290, 580), hand);
    painter.setBrush(QColor(255, 210, 170));
    painter.drawEllipse(QPointF(270, 520), 38, 38);
    draw_face(painter, QPointF(270, 522), 60);
    const QPointF kite(820 + 60.0 * std::sin(time * 1.7), 220 + 40.0 * std::sin(time * 2.3));
    const double turn = 12.0 * std::sin(time * 2.9);
    QPainterPath line;
    // The string is drawn in picture coordinates, before the kite's own shift and turn are set.
    // Its control point below the straight line makes it sag.
    line.moveTo(hand);
    line.quadTo(QPointF(600, 500), kite + QPointF(0, 110));
    painter.setPen(round_pen(3, QColor(80, 80, 80)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.save();
    painter.translate(kite);
    painter.rotate(turn);
    const std::array<QPointF, 4> corners = {QPointF(0, -130), QPointF(85, 0), QPointF(0, 110),
                                            QPointF(-85, 0)};
    painter.setPen(round_pen(5));
    // Four triangles meet in the centre, each from one corner to the next; the remainder leads the
    // last one back to corner 0.
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(rainbow_colour(i * 2));
        painter.drawPolygon(QPolygonF() << QPointF(0, 0) << corners[static_cast<std::size_t>(i)]
                                        << corners[static_cast<std::size_t>((i + 1) % 4)]);
    }
    // The tail waves with bows.
    QPainterPath tail;
    tail.moveTo(0, 110);
    // The tail hangs from the lower corner at y 110, with a bend every 40. It is drawn inside the
    // kite's transform and so swings with it.
    for (int i = 1; i <= 6; ++i)
        tail.lineTo(25.0 * std::sin(time * 6.0 + i), 110 + i * 40.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(round_pen(4));
    painter.drawPath(tail);
    for (int i = 1; i <= 5; ++i) {
        // The same formula as for the tail's bends, so each bow sits on a bend. If one changes,
        // the other must follow. The end of the tail, bend 6, has no bow.
        const QPointF bow(25.0 * std::sin(time * 6.0 + i), 110 + i * 40.0);
        painter.setBrush(rainbow_colour(i + 3));
        painter.drawPolygon(QPolygonF()
                            << bow << bow + QPointF(-20, -12) << bow + QPointF(-20, 12));
        painter.drawPolygon(QPolygonF() << bow << bow + QPointF(20, -12) << bow + QPointF(20, 12));
    }
    painter.restore();
}

// ---- 8: snowman ----------------------------------------------------------------------------

void paint_snowman(QPainter& painter, double time) {
    fill_vertical_gradient(painter, QRectF(0, 0, width, height), QColor(120, 160, 230),
                           QColor(220, 235, 255));
    QPainterPath snow;
    snow.moveTo(0, height);
    snow.lineTo(0, 560);
    snow.quadTo(640, 480, width, 570);
    snow.lineTo(width, height);
    snow.closeSubpath();
    painter.setPen(round_pen(4, QColor(170, 190, 230)));
    painter.setBrush(QColor(250, 252, 255));
    painter.drawPath(snow);
    // A snowy fir tree.
    painter.setPen(round_pen(5));
    painter.setBrush(QColor(40, 140, 80));
    for (int i = 0; i < 3; ++i) {
        // Each tier starts 90 lower, is 150 high and reaches 25 further out on both sides, so a
        // lower tier covers the foot of the one above.
        const double top = 260 + i * 90.0;
        painter.drawPolygon(QPolygonF() << QPointF(1040, top) << QPointF(1150 + i * 25, top + 150)
                                        << QPointF(930 - i * 25, top + 150));
    }
    painter.setBrush(QColor(140, 90, 50));
    painter.drawRect(QRectF(1020, 560, 40, 50));
    // The snowman waves one arm.
    const QPointF centre(560, 0);
    painter.setBrush(QColor(255, 255, 255));
    painter.setPen(round_pen(5, QColor(120, 140, 190)));
    painter.drawEllipse(centre + QPointF(0, 560), 130, 110);
    painter.drawEllipse(centre + QPointF(0, 400), 95, 85);
    painter.drawEllipse(centre + QPointF(0, 265), 70, 65);
    const double wave = 25.0 * std::sin(time * 6.0);
    painter.setPen(round_pen(9, QColor(120, 80, 40)));
    painter.drawLine(centre + QPointF(-85, 390), centre + QPointF(-200, 320));
    // Only the hand moves, by 25 up and down around y 300; the shoulder stays on the body.
    painter.drawLine(centre + QPointF(85, 390), centre + QPointF(200, 300 + wave));
    painter.setPen(round_pen(5));
    painter.setBrush(QColor(230, 50, 60));
    // The scarf spans y 315 to 345 and so covers the place where the head, ending at 330, meets
    // the ball below.
    painter.drawRoundedRect(QRectF(centre.x() - 80, 315, 160, 30), 12, 12);
    painter.drawRoundedRect(QRectF(centre.x() + 30, 330, 32, 90), 10, 10);
    painter.setBrush(QColor(40, 40, 60));
    painter.drawRect(QRectF(centre.x() - 75, 190, 150, 18));
    painter.drawRect(QRectF(centre.x() - 50, 105, 100, 90));
    draw_face(painter, centre + QPointF(0, 262), 100);
    painter.setBrush(QColor(255, 140, 30));
    painter.drawPolygon(QPolygonF() << centre + QPointF(0, 260) << centre + QPointF(60, 272)
                                    << centre + QPointF(0, 280));
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(QColor(40, 40, 60));
        painter.drawEllipse(centre + QPointF(0, 370 + i * 35.0), 8, 8);
    }
    // Snowflakes drift down.
    RandomSequence random(88);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    for (int i = 0; i < 60; ++i) {
        const double x = random.uniform(0, width) + 20.0 * std::sin(time * 2.0 + i);
        // Time only adds here, so the value stays positive and a plain fmod is enough: a flake
        // from 600 is at 820 after 2 seconds and reappears at 100. Flakes are painted last and
        // fall in front of the snowman.
        const double y = std::fmod(random.uniform(0, height) + time * 110.0, height);
        const double r = random.uniform(4, 10);
        painter.drawEllipse(QPointF(x, y), r, r);
    }
}

// ---- 9: butterfly --------------------------------------------------------------------------

void draw_butterfly(QPainter& painter, QPointF centre, double size, double flap,
                    const QColor& colour) {
    painter.save();
    painter.translate(centre);
    painter.scale(size, size);
    painter.setPen(round_pen(4));
    for (const double side : {-1.0, 1.0}) {
        painter.save();
        // Beating is shown by narrowing the wings from full width to 0.3 of it for a flap from 1
        // to 0. The 0.3 keeps the scale from reaching zero, where the transform would collapse.
        // The sign mirrors the wing for the left side.
        painter.scale(side * (0.3 + 0.7 * flap), 1.0);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(55, -40), 55, 45);
        painter.setBrush(colour.lighter(130));
        painter.drawEllipse(QPointF(40, 35), 38, 32);
        painter.setBrush(QColor(255, 255, 255));
        painter.drawEllipse(QPointF(65, -45), 15, 15);
        // Undoes this side's scale before the next wing, which would otherwise be mirrored and
        // narrowed twice. The body, painted afterwards, covers the wing roots.
        painter.restore();
    }
    painter.setBrush(QColor(60, 40, 60));
    painter.drawEllipse(QPointF(0, 0), 12, 55);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(-4, -50), QPointF(-25, -90));
    painter.drawLine(QPointF(4, -50), QPointF(25, -90));
    painter.restore();
}

void paint_butterfly(QPainter& painter, double time) {
    paint_day_sky(painter);
    draw_sun(painter, QPointF(1120, 110), 55, time * 20.0, true);
    paint_meadow(painter, 0.8);
    // The absolute cosine stays between 0 and 1, as draw_butterfly expects, and gives two beats
    // for each full cosine wave, nearly three a second.
    const double flap = std::fabs(std::cos(time * 9.0));
    const QPointF path(180 + time * 380.0, 300 + 90.0 * std::sin(time * 3.0));
    draw_butterfly(painter, path, 1.0, flap, QColor(250, 120, 200));
    draw_butterfly(painter, QPointF(1100 - time * 250.0, 420 + 60.0 * std::cos(time * 3.5)), 0.6,
                   std::fabs(std::cos(time * 10.0 + 1.0)), QColor(255, 200, 40));
}

// ---- 10: fireworks -------------------------------------------------------------------------

struct Burst {
    // Counted on the scene's clock; a negative value means the rocket was already under way when
    // the scene began.
    double launch; // seconds
    // x and y give the place of the bang, not of the launch, which is at the lower edge under the
    // same x.
    double x;
    double y;
    // An index for rainbow_colour.
    int colour;
};

void paint_fireworks(QPainter& painter, double time) {
    paint_night_sky(painter, time, 101);
    // Houses with lit windows along the bottom.
    for (int i = 0; i < 8; ++i) {
        const double x = i * 165.0;
        // The remainder mixes the roof heights, 540, 660, 620 and 580, and repeats after four
        // houses.
        const double roof = 540 + 40.0 * ((i * 3) % 4);
        painter.setPen(round_pen(4, QColor(20, 20, 40)));
        painter.setBrush(QColor(60 + 10 * (i % 3), 50, 100));
        painter.drawRect(QRectF(x, roof, 150, height - roof));
        painter.drawPolygon(QPolygonF() << QPointF(x - 10, roof) << QPointF(x + 75, roof - 60)
                                        << QPointF(x + 160, roof));
        painter.setBrush(QColor(255, 220, 100));
        painter.drawRect(QRectF(x + 25, roof + 30, 35, 35));
        painter.drawRect(QRectF(x + 90, roof + 30, 35, 35));
    }
    // The first burst is already open at the start, so the first picture shows one.
    static constexpr std::array<Burst, 6> bursts = {{
        {-0.7, 320, 220, 0},
        {-0.1, 900, 180, 5},
        {0.5, 620, 300, 2},
        {0.95, 200, 150, 7},
        {1.3, 1050, 260, 3},
        {1.7, 760, 140, 8},
    }};
    constexpr double climb = 0.45; // seconds from launch to bang
    for (const Burst& burst : bursts) {
        // Each burst passes through its stages by age alone: not yet launched, climbing, open and
        // fading, gone. This is why no state is needed between frames.
        const double age = time - burst.launch;
        if (age < 0.0)
            continue;
        const QColor colour = rainbow_colour(burst.colour);
        if (age < climb) {
            const double share = age / climb;
            // Climbs in a straight line from y 720 to the point of the bang, with a short streak
            // of 40 trailing below.
            const QPointF at(burst.x, 720 - (720 - burst.y) * share);
            painter.setPen(round_pen(6, QColor(255, 230, 150)));
            painter.drawLine(at, at + QPointF(0, 40));
            continue;
        }
        const double spread = age - climb;
        // Stays at full strength for 0.6 seconds after the bang and is gone after 1.6. The first
        // burst, which opened at −0.25, is skipped from 1.35 seconds on.
        const double fade = std::clamp(1.6 - spread / 1.0, 0.0, 1.0);
        if (fade <= 0.0)
            continue;
        // Sparks shoot out fast and slow down towards 200; after one second they have come about
        // 190. The drop grows with the square of the time, like a fall.
        const double radius = 200.0 * (1.0 - std::exp(-spread * 3.0));
        const double drop = 50.0 * spread * spread;
        for (int ring = 0; ring < 2; ++ring) {
            const double reach = radius * (ring == 0 ? 1.0 : 0.55);
            for (int i = 0; i < 14; ++i) {
                // The inner ring is turned by half a step, so its sparks sit in the gaps of the
                // outer one.
                const double angle = 2.0 * pi * (i + 0.5 * ring) / 14.0;
                const QPointF spark(burst.x + std::cos(angle) * reach,
                                    burst.y + std::sin(angle) * reach + drop);
                QColor trail = colour.lighter(130);
                trail.setAlphaF(fade * 0.5);
                painter.setPen(round_pen(5, trail));
                // The trail covers the last 40 percent of the way to the spark. It starts from a
                // centre that has dropped only half as far, so it bends a little as the sparks
                // sink.
                painter.drawLine(QPointF(burst.x, burst.y + drop * 0.5) +
                                     (spark - QPointF(burst.x, burst.y + drop * 0.5)) * 0.6,
                                 spark);
                QColor shade = (i + ring) % 2 == 0 ? colour : colour.lighter(150);
                shade.setAlphaF(fade);
                draw_star(painter, spark, 20 - 6 * ring, 8 - 2 * ring, shade, angle * 50.0);
            }
        }
        QColor flash(255, 255, 220);
        // The flash dies within a quarter of a second; the lower limit keeps the alpha from going
        // below zero after that.
        flash.setAlphaF(std::max(0.0, 1.0 - spread * 4.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(flash);
        painter.drawEllipse(QPointF(burst.x, burst.y), 40, 40);
    }
}

} // namespace

// Scene 10 has no case of its own: it and any number outside 1 to 9 end in the fireworks.
void paint_scene(QPainter& painter, int scene, double time) {
    switch (scene) {
    case 1:
        return paint_rocket(painter, time);
    case 2:
        return paint_balloons(painter, time);
    case 3:
        return paint_fish(painter, time);
    case 4:
        return paint_sunrise(painter, time);
    case 5:
        return paint_car(painter, time);
    case 6:
        return paint_boat(painter, time);
    case 7:
        return paint_kite(painter, time);
    case 8:
        return paint_snowman(painter, time);
    case 9:
        return paint_butterfly(painter, time);
    default:
        return paint_fireworks(painter, time);
    }
}

double scene_poster_time(int scene) {
    switch (scene) {
    case 1:
        return 0.0; // the rocket on the ground, ready to go
    case 2:
        return 0.5;
    case 4:
        return 0.9;
    case 10:
        // At this moment the first burst is fading, the second is at full strength and the third
        // is still climbing.
        return 0.9;
    default:
        return 0.6;
    }
}

} // namespace kubolux::assets
