// The shared drawing pieces, built from paths, ellipses and gradients.
//
// Sections: canvas, scenery (sky, sun, cloud, hills, flower), objects (star, balloon, cube, face,
// confetti), block letters.
#include "tools/assets/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace kubolux::assets {

QColor line_colour() { return QColor(40, 30, 80); }

// Round joins keep sharp corners, such as the tips of a star, from ending in spikes or cut edges.
// Round caps carry an open line half its width past its end points.
QPen round_pen(double width, const QColor& colour) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

namespace {

constexpr double pi = std::numbers::pi;
const QColor outline_colour = line_colour();

} // namespace

// ---- canvas --------------------------------------------------------------------------------

QImage make_canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is painted. The
    // format has no transparency, which makes white the background wherever nothing is drawn.
    image.fill(Qt::white);
    return image;
}

// Render hints belong to the painter and not to the image, so each new painter needs this call for
// smooth edges.
void prepare_painter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QColor rainbow_colour(int index) {
    // The table is built once, on the first call. The language makes that initialisation safe to
    // reach from several threads at the same time, which matters because pictures are painted in
    // parallel.
    static const std::array<QColor, 10> colours = {
        QColor(235, 60, 60),   QColor(255, 145, 30), QColor(255, 215, 40), QColor(90, 200, 70),
        QColor(40, 190, 190),  QColor(50, 120, 230), QColor(110, 80, 220), QColor(190, 80, 210),
        QColor(250, 100, 170), QColor(245, 180, 20),
    };
    const auto count = static_cast<int>(colours.size());
    // In C++ the remainder of a negative number is negative, hence the second step. Index 12 gives
    // 2; index -1 gives -1, then 9 after adding the count, which is the last colour.
    return colours[static_cast<std::size_t>(((index % count) + count) % count)];
}

// ---- scenery -------------------------------------------------------------------------------

void fill_vertical_gradient(QPainter& painter, const QRectF& area, const QColor& top,
                            const QColor& bottom) {
    // Both end points share the same x, which makes the blend run straight down. They are taken
    // from the area itself, so the full range of colours fits it wherever it lies.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillRect(area, gradient);
}

void draw_sun(QPainter& painter, QPointF centre, double radius, double ray_turn, bool face) {
    // Moving the origin to the centre lets the rays be computed around (0, 0) and turned together,
    // with ray_turn in degrees.
    painter.save();
    painter.translate(centre);
    painter.rotate(ray_turn);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 40));
    constexpr int rays = 12;
    for (int i = 0; i < rays; ++i) {
        const double angle = 2.0 * pi * i / rays;
        // This is half the angle one ray covers at its foot. Twelve rays stand 30 degrees apart
        // and the spread is 7.5 degrees, so each ray takes 15 degrees and leaves an equal gap.
        const double spread = pi / rays * 0.5;
        QPolygonF ray;
        ray << QPointF(std::cos(angle - spread) * radius * 1.05,
                       std::sin(angle - spread) * radius * 1.05)
            << QPointF(std::cos(angle) * radius * 1.6, std::sin(angle) * radius * 1.6)
            << QPointF(std::cos(angle + spread) * radius * 1.05,
                       std::sin(angle + spread) * radius * 1.05);
        painter.drawPolygon(ray);
    }
    // Undoing the rotation before the disc is drawn keeps the highlight and the face upright while
    // the rays turn. The pen and brush set from here on remain on the painter after the call.
    painter.restore();
    QRadialGradient glow(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    glow.setColorAt(0.0, QColor(255, 250, 170));
    glow.setColorAt(1.0, QColor(255, 190, 20));
    painter.setBrush(glow);
    painter.setPen(round_pen(radius * 0.06, QColor(230, 140, 20)));
    painter.drawEllipse(centre, radius, radius);
    if (face)
        draw_face(painter, centre, radius * 1.2);
}

void draw_cloud(QPainter& painter, QPointF centre, double scale) {
    QPainterPath cloud;
    // Each row holds the x and y offset from the centre and the radius of one puff at scale 1.
    // Together they span about 185 units across, from -92 to 93, and the puffs are flattened to 85
    // percent in height.
    const std::array<std::array<double, 3>, 5> puffs = {{
        {-60, 10, 32},
        {-25, -15, 40},
        {20, -20, 45},
        {60, 5, 33},
        {0, 15, 38},
    }};
    for (const auto& puff : puffs)
        cloud.addEllipse(centre + QPointF(puff[0] * scale, puff[1] * scale), puff[2] * scale,
                         puff[2] * scale * 0.85);
    // Merging the ellipses leaves only the outer contour. Without it the pen would trace arcs
    // inside the cloud, and the path's default odd-even rule would leave holes where two puffs
    // overlap.
    cloud = cloud.simplified();
    painter.setPen(round_pen(3.0 * scale, QColor(170, 190, 220)));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(cloud);
}

void draw_hills(QPainter& painter, double width, double horizon, double amplitude, double phase,
                double bottom, const QColor& fill) {
    QPainterPath hills;
    // The outline starts at the bottom left, climbs to the curve, follows it to the right edge and
    // drops back to the bottom, so the fill reaches from the ridge down to `bottom`.
    hills.moveTo(0.0, bottom);
    constexpr int steps = 64;
    // The loop includes the last step, giving 65 points for 64 segments, so that the ridge ends
    // exactly at the full width.
    for (int i = 0; i <= steps; ++i) {
        const double x = width * i / steps;
        // One and a half waves fit across the width whatever its size. The phase is in radians and
        // slides the wave sideways; y grows downwards, so crests lie at horizon - amplitude.
        const double y = horizon + amplitude * std::sin(x / width * 2.0 * pi * 1.5 + phase);
        hills.lineTo(x, y);
    }
    hills.lineTo(width, bottom);
    hills.closeSubpath();
    // The gradient begins at the highest point a crest can reach, so the lightest colour falls on
    // the hilltops.
    QLinearGradient gradient(0.0, horizon - amplitude, 0.0, bottom);
    gradient.setColorAt(0.0, fill.lighter(120));
    gradient.setColorAt(1.0, fill.darker(115));
    painter.setPen(round_pen(3.0, fill.darker(140)));
    painter.setBrush(gradient);
    painter.drawPath(hills);
}

void draw_flower(QPainter& painter, QPointF base, double height, const QColor& petals,
                 double open) {
    // The base is the foot of the stem, and the head sits `height` above it. Every other measure
    // is a fraction of the height, so a flower keeps its proportions at any size.
    const QPointF head = base - QPointF(0.0, height);
    painter.setPen(round_pen(height * 0.06, QColor(50, 140, 50)));
    painter.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(base);
    // The control point lies 0.15 of the height to the right, which bends the stem by half of
    // that, 0.075, at its middle. The leaf below is placed so that its left end overlaps this
    // bend.
    stem.quadTo(base + QPointF(height * 0.15, -height * 0.5), head);
    painter.drawPath(stem);
    painter.setPen(round_pen(height * 0.02, QColor(40, 110, 40)));
    painter.setBrush(QColor(90, 190, 70));
    painter.drawEllipse(base + QPointF(height * 0.12, -height * 0.35), height * 0.14,
                        height * 0.06);
    // With `open` at 0 the petals shrink to 30 percent and form a bud instead of vanishing; at 1
    // they have full size. For a height of 100 that is 4.8 and 16.
    const double petal = height * 0.16 * (0.3 + 0.7 * open);
    painter.setPen(round_pen(height * 0.02, petals.darker(150)));
    painter.setBrush(petals);
    // Six petals put neighbouring centres one `petal` apart, while each has a radius of 0.75 of
    // it, so they overlap into a closed ring.
    constexpr int count = 6;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * pi * i / count;
        painter.drawEllipse(head + QPointF(std::cos(angle), std::sin(angle)) * petal, petal * 0.75,
                            petal * 0.75);
    }
    // The yellow middle comes last because it has to cover the inner ends of the petals. It keeps
    // the petals' dark pen.
    painter.setBrush(QColor(255, 220, 60));
    painter.drawEllipse(head, petal * 0.7, petal * 0.7);
}

// ---- objects -------------------------------------------------------------------------------

void draw_star(QPainter& painter, QPointF centre, double outer, double inner, const QColor& fill,
               double turn, int points) {
    QPolygonF star;
    // Corners alternate between the outer and inner radius, two per point. The start at -pi/2 puts
    // the first tip straight up, since y grows downwards; with 5 points each step is 36 degrees.
    // The turn is given in degrees and converted to radians.
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -pi / 2.0 + pi * i / points + turn * pi / 180.0;
        star << centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
    // The line grows with the star but never gets thinner than one unit, which keeps small stars
    // outlined.
    painter.setPen(round_pen(std::max(1.0, outer * 0.08), fill.darker(170)));
    painter.setBrush(fill);
    painter.drawPolygon(star);
}

void draw_balloon(QPainter& painter, QPointF centre, double radius, const QColor& fill,
                  double sway) {
    // The body ends 1.1 radii below the centre, so the knot at 1.2 lies just under it and carries
    // both the string and the tie.
    const QPointF knot = centre + QPointF(0.0, radius * 1.2);
    QPainterPath string;
    string.moveTo(knot);
    // The two control points pull to opposite sides and give the string an S shape. The fixed 0.3
    // keeps a curve even when sway is 0; sway widens it and shifts the loose end, which hangs 3.6
    // radii below the centre.
    string.cubicTo(knot + QPointF(radius * 0.5 * sway + radius * 0.3, radius * 0.8),
                   knot + QPointF(-radius * 0.5 * sway - radius * 0.3, radius * 1.6),
                   knot + QPointF(radius * 0.2 * sway, radius * 2.4));
    painter.setPen(round_pen(std::max(1.0, radius * 0.04), QColor(90, 90, 90)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(string);

    // The centre of the gradient is moved up and left, so the balloon looks lit from there; the
    // small white gleam drawn last lies on the same side.
    QRadialGradient shine(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.4);
    shine.setColorAt(0.0, fill.lighter(160));
    shine.setColorAt(0.5, fill);
    shine.setColorAt(1.0, fill.darker(130));
    painter.setPen(round_pen(std::max(1.0, radius * 0.05), fill.darker(170)));
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius * 0.9, radius * 1.1);
    QPolygonF tie;
    // The tip of the triangle reaches 1.08 radii below the centre, slightly into the body, so no
    // gap shows. Drawn after the string, it also hides the string's upper end.
    tie << knot + QPointF(0.0, -radius * 0.12) << knot + QPointF(-radius * 0.14, radius * 0.1)
        << knot + QPointF(radius * 0.14, radius * 0.1);
    painter.setBrush(fill.darker(120));
    painter.drawPolygon(tie);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(centre + QPointF(-radius * 0.4, -radius * 0.5), radius * 0.15,
                        radius * 0.25);
}

// Only eyes and mouth are drawn, so the caller paints the head first. The features stay within
// roughly 0.3 of `size` on either side of the centre, and the pen and brush are left changed.
void draw_face(QPainter& painter, QPointF centre, double size) {
    const double eye = size * 0.09;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 60));
    painter.drawEllipse(centre + QPointF(-size * 0.18, -size * 0.1), eye, eye * 1.25);
    painter.drawEllipse(centre + QPointF(size * 0.18, -size * 0.1), eye, eye * 1.25);
    // Both gleams are shifted the same way from their eye, 0.02 right and 0.04 up, so the two eyes
    // seem to look in one direction.
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(centre + QPointF(-size * 0.16, -size * 0.14), eye * 0.35, eye * 0.35);
    painter.drawEllipse(centre + QPointF(size * 0.2, -size * 0.14), eye * 0.35, eye * 0.35);
    QPainterPath smile;
    smile.moveTo(centre + QPointF(-size * 0.22, size * 0.1));
    // A quadratic curve reaches only halfway to its control point: the mouth's lowest point is at
    // 0.23 of the size, not 0.36.
    smile.quadTo(centre + QPointF(0.0, size * 0.36), centre + QPointF(size * 0.22, size * 0.1));
    painter.setPen(round_pen(size * 0.06, QColor(40, 30, 60)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(smile);
}

void draw_cube(QPainter& painter, QPointF centre, double size, const QColor& top,
               const QColor& left, const QColor& right) {
    // Isometric corners: the top face is a rhombus, the two sides hang below it.
    const double half = size / 2.0;
    // A quarter against a half gives edges that fall one unit for every two across. For size 40
    // the top face is 40 wide and 20 high, the sides are 20 high, and the whole cube fits a 40 by
    // 40 square around the centre.
    const double quarter = size / 4.0;
    const QPointF up = centre + QPointF(0.0, -half);
    const QPointF upper_left = centre + QPointF(-half, -quarter);
    const QPointF upper_right = centre + QPointF(half, -quarter);
    const QPointF middle = centre;
    const QPointF lower_left = centre + QPointF(-half, quarter);
    const QPointF lower_right = centre + QPointF(half, quarter);
    const QPointF down = centre + QPointF(0.0, half);
    const QPen pen = round_pen(std::max(1.0, size * 0.04));
    painter.setPen(pen);
    painter.setBrush(top);
    // The three faces share the same corner points, `middle` among them, so their edges meet
    // exactly and the outlines coincide.
    painter.drawPolygon(QPolygonF() << up << upper_right << middle << upper_left);
    painter.setBrush(left);
    painter.drawPolygon(QPolygonF() << upper_left << middle << down << lower_left);
    painter.setBrush(right);
    painter.drawPolygon(QPolygonF() << middle << upper_right << lower_right << down);
}

void draw_confetti(QPainter& painter, const QRectF& area, int count, std::uint64_t seed,
                   double fall, double size) {
    // The generator starts afresh from the seed on each call, so the same seed with a larger
    // `fall` shows the same pieces further down. Each piece takes six values in a fixed order;
    // adding, dropping or swapping a draw changes all the pieces after it.
    RandomSequence random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = area.left() + random.uniform(0.0, area.width());
        const double start_y = random.uniform(0.0, area.height());
        const double speed = random.uniform(0.6, 1.4);
        // Pieces that leave at the bottom come back at the top. In an area 100 high, a piece
        // starting at 90 with speed 1 and a fall of 20 reaches 110 and wraps to 10. The remainder
        // keeps its sign, so `fall` should not be negative, and the area needs a height above 0.
        const double y = area.top() + std::fmod(start_y + fall * speed, area.height());
        // Each piece has its own starting angle and then spins two degrees for every unit of fall.
        const double turn = random.uniform(0.0, 360.0) + fall * 2.0;
        const int colour = static_cast<int>(random.next() % 10);
        // Two of the three possible remainders give a strip, so about a third of the pieces are
        // round.
        const bool strip = random.next() % 3 != 0;
        // Each piece is drawn around its own origin, so it turns about its middle. Without save
        // and restore the shifts and turns would add up from piece to piece.
        painter.save();
        painter.translate(x, y);
        painter.rotate(turn);
        painter.setBrush(rainbow_colour(colour));
        if (strip)
            painter.drawRect(QRectF(-7.0 * size, -2.5 * size, 14.0 * size, 5.0 * size));
        else
            painter.drawEllipse(QPointF(0.0, 0.0), 4.5 * size, 4.5 * size);
        painter.restore();
    }
}

// ---- block letters -------------------------------------------------------------------------

namespace {

// A letter is drawn as text, with '#' for a filled cell. Each row must have five characters,
// because glyph_path reads that many without checking the length.
struct Glyph {
    char character;
    std::array<const char*, 7> rows;
};

// clang-format off
constexpr std::array<Glyph, 41> glyphs = {{
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {',', {".....", ".....", ".....", ".....", ".....", "..#..", ".#..."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
}};
// clang-format on

constexpr int glyph_columns = 5;
constexpr int glyph_rows = 7;
constexpr int glyph_advance = glyph_columns + 1; // one blank column between letters

// The table has capitals, digits and a few signs, but no space and no lower-case letters. Those
// give a null pointer, which the caller must check.
const Glyph* find_glyph(char character) {
    for (const Glyph& glyph : glyphs)
        if (glyph.character == character)
            return &glyph;
    return nullptr;
}

// The letter's cells as one outline, its top left at `origin`.
QPainterPath glyph_path(const Glyph& glyph, QPointF origin, double cell) {
    QPainterPath path;
    // Cells overlap a hair so that the union has no seams.
    const double overlap = cell * 0.02;
    // For a cell size of 10 each square is 10.4 wide, reaching 0.2 past its cell on every side.
    for (int row = 0; row < glyph_rows; ++row)
        for (int column = 0; column < glyph_columns; ++column)
            if (glyph.rows[static_cast<std::size_t>(row)][column] == '#')
                path.addRect(QRectF(origin.x() + column * cell - overlap,
                                    origin.y() + row * cell - overlap, cell + 2 * overlap,
                                    cell + 2 * overlap));
    // Merging the squares matters for the outline too: otherwise the pen would draw a border
    // around every single cell. Enclosed gaps, as in 'O', remain open.
    return path.simplified();
}

} // namespace

double block_text_width(std::string_view text, double cell) {
    // Without this case an empty text would have a width of minus one cell.
    if (text.empty())
        return 0.0;
    // The blank column after the last letter does not count. Three letters take 3 * 6 - 1 = 17
    // cells, which is 170 units for a cell size of 10.
    return (static_cast<double>(text.size()) * glyph_advance - 1.0) * cell;
}

void draw_block_text(QPainter& painter, QPointF centre, std::string_view text, double cell,
                     bool rainbow, const QColor& fill, const QColor& outline) {
    const double width = block_text_width(text, cell);
    // The centre is turned into the top left corner of the first letter. Characters without a
    // glyph are part of the width, so the text stays centred with its gaps.
    const QPointF origin = centre - QPointF(width / 2.0, glyph_rows * cell / 2.0);
    const double line = std::max(1.0, cell * 0.45);
    // Going from left to right lets each letter's outline cover the shadow that the letter before
    // it casts to the right.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = find_glyph(text[i]);
        // An unknown character is skipped but still uses up its index, which leaves a gap one
        // letter wide. This is how a space works. The text is read byte by byte, so a character of
        // two bytes leaves two gaps.
        if (glyph == nullptr)
            continue;
        const QPointF corner = origin + QPointF(static_cast<double>(i) * glyph_advance * cell, 0.0);
        const QPainterPath path = glyph_path(*glyph, corner, cell);
        // Shadow, outline, then the letter's face with a light top.
        painter.setPen(round_pen(line * 2.0, QColor(0, 0, 0, 60)));
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawPath(path.translated(cell * 0.35, cell * 0.45));
        // The colour follows the position in the text, gaps included: in "A B" the letters take
        // colours 0 and 2.
        const QColor face = rainbow ? rainbow_colour(static_cast<int>(i)) : fill;
        // The gradient is anchored to this letter's own corner, spanning its seven rows from top
        // to bottom.
        QLinearGradient gradient(corner, corner + QPointF(0.0, glyph_rows * cell));
        gradient.setColorAt(0.0, face.lighter(140));
        gradient.setColorAt(1.0, face);
        painter.setPen(round_pen(line * 2.0, outline));
        painter.setBrush(gradient);
        painter.drawPath(path);
        // The outline pen straddles the contour, with half its width inside the letter. Filling
        // once more without a pen covers that inner half, so strokes keep their full thickness and
        // the outline shows only outside, `line` wide.
        painter.setPen(Qt::NoPen);
        painter.drawPath(path);
    }
}

} // namespace kubolux::assets
