// The plane-figure, solid and angle-and-line boards: which figure stands in which box, in which
// form, and the rewrite of the stored answer into the box number.
#include "game/figure_board.h"

#include "figures/plane_figures.h"
#include "figures/solids.h"
#include "game/answer_board.h"
#include "state/program.h"

#include <array>

namespace kubolux {

namespace {

// Draws one figure of a board for the box whose left is at x − figure_box_reach, drawing its
// form from the random source first where it has several.
using BoardFigure = void (*)(RandomSource& random, LineList& lines, int x);
using BoardFigures = std::array<BoardFigure, 6>;

using ScaledFigure = void (*)(LineList&, int, int, double);

// ---- Plane figures ----------------------------------------------------------------------

void board_square(RandomSource& random, LineList& lines, int x) {
    // One draw picks the side: r(3) yields 0, 1 or 2, so its argument has to stay equal to the
    // number of entries. The same tie between draw and table holds for the other figures here.
    static constexpr int sides[] = {40, 60, 50};
    draw_square(lines, x - 85, 30, sides[random.r(3)]);
}

void board_rectangle(RandomSource& random, LineList& lines, int x) {
    // The two sides differ in each pair, so the rectangle box never shows a square; figure_is_a
    // relies on that when it refuses a rectangle where a square is asked.
    static constexpr int sizes[][2] = {{40, 60}, {60, 40}, {60, 20}, {20, 60}};
    const auto& size = sizes[random.r(4)];
    draw_rectangle(lines, x - 85, 30, size[0], size[1]);
}

void board_triangle(RandomSource& random, LineList& lines, int x) {
    // The four drawing routines share one signature, so a single draw can choose the form while
    // position and size stay the same.
    static constexpr ScaledFigure forms[] = {draw_triangle_up, draw_triangle_down,
                                             draw_right_triangle_left, draw_right_triangle_right};
    forms[random.r(4)](lines, x - 60, 50, 85.0);
}

void board_trapezoid(RandomSource& random, LineList& lines, int x) {
    // r(5) yields 0 to 4, and the default branch takes the 4. The lengths 45 and 65 differ in each
    // form, only their order, the last length and the routine change.
    switch (random.r(5)) {
    case 0:
        draw_trapezoid(lines, x - 85, 30, 45, 65, 55);
        return;
    case 1:
        draw_trapezoid(lines, x - 85, 30, 45, 65, 40);
        return;
    case 2:
        draw_trapezoid(lines, x - 85, 30, 65, 45, 40);
        return;
    case 3:
        draw_trapezoid_sideways(lines, x - 85, 30, 45, 65, 40);
        return;
    default:
        draw_trapezoid_sideways(lines, x - 85, 30, 65, 45, 40);
        return;
    }
}

void board_kite(RandomSource& random, LineList& lines, int x) {
    // Each width is below the fixed height of 70, so the kite stays taller than wide and can't be
    // mistaken for the lying rhombus.
    static constexpr int widths[] = {45, 55, 35};
    draw_kite(lines, x - 85, 20, widths[random.r(3)], 70);
}

// A true rhombus: a diamond lying on its longer diagonal, 7/5 of the upright one, so that it is
// neither a square on its corner nor like the upright kites. Both diagonals are even, so the four
// sides are equal; it is centred in its box.
void board_rhombus(RandomSource& random, LineList& lines, int x) {
    // Multiples of ten keep the integer arithmetic below exact: 50 gives a width of 70, 60 gives
    // 84 and 40 gives 56. For 50 the corner is then (x - 95, 30).
    static constexpr int heights[] = {50, 60, 40};
    const int height = heights[random.r(3)];
    const int width = height * 7 / 5;
    draw_rhombus(lines, x - 60 - width / 2, 55 - height / 2, width, height);
}

// ---- Solids ---------------------------------------------------------------------------------

void board_cuboid(RandomSource& random, LineList& lines, int x) {
    static constexpr double sizes[] = {70.0, 50.0};
    draw_cuboid(lines, x - 60, 55, sizes[random.r(2)]);
}

// This solid has a single form and takes no draw; the unnamed parameter is there only so that the
// function fits the BoardFigure table.
void board_tetrahedron(RandomSource&, LineList& lines, int x) {
    draw_tetrahedron(lines, x - 60, 55, 60.0);
}

void board_octahedron(RandomSource&, LineList& lines, int x) {
    draw_octahedron(lines, x - 60, 55, 60.0);
}

void board_pyramid(RandomSource& random, LineList& lines, int x) {
    static constexpr double sizes[] = {80.0, 70.0};
    draw_pyramid(lines, x - 60, 75, sizes[random.r(2)]);
}

void board_cone(RandomSource& random, LineList& lines, int x) {
    // The size goes with the form, 80 upright and 60 inverted, so one draw settles both.
    if (random.r(2) == 0)
        draw_cone(lines, x - 60, 55, 80.0);
    else
        draw_cone_inverted(lines, x - 60, 55, 60.0);
}

void board_cylinder(RandomSource& random, LineList& lines, int x) {
    // Pairs a routine with its size so that one draw selects both; upright and lying each occur at
    // 80 and at 50.
    struct Form {
        ScaledFigure routine;
        double size;
    };
    static constexpr Form forms[] = {{draw_cylinder, 80.0},
                                     {draw_cylinder_lying, 50.0},
                                     {draw_cylinder, 50.0},
                                     {draw_cylinder_lying, 80.0}};
    const Form& form = forms[random.r(4)];
    form.routine(lines, x - 60, 55, form.size);
}

// ---- Angles and lines -------------------------------------------------------------------------

// Every figure of the angle-and-line board is drawn at (x − 60, 60) with size 50 in one of two
// forms.
template <ScaledFigure form_0, ScaledFigure form_1>
void board_angle_or_lines(RandomSource& random, LineList& lines, int x) {
    (random.r(2) == 0 ? form_0 : form_1)(lines, x - 60, 60, 50.0);
}

// The position in the table is the figure number minus one. The rows of figure_name and the bit
// table in figure_is_a count in the same order, so reordering one means reordering all of them.
constexpr BoardFigures plane_figures = {board_square,    board_rectangle, board_triangle,
                                        board_trapezoid, board_kite,      board_rhombus};

constexpr BoardFigures solids = {board_cuboid,  board_tetrahedron, board_octahedron,
                                 board_pyramid, board_cone,        board_cylinder};

// The first template argument is the form for a draw of 0, the second for a draw of 1; swapping
// them changes the picture a given random sequence produces.
constexpr BoardFigures angles_and_lines = {
    board_angle_or_lines<draw_acute_angle_b, draw_acute_angle_a>,
    board_angle_or_lines<draw_right_angle_a, draw_right_angle_b>,
    board_angle_or_lines<draw_obtuse_angle_a, draw_obtuse_angle_b>,
    board_angle_or_lines<draw_parallel_lines_a, draw_parallel_lines_b>,
    board_angle_or_lines<draw_lines_two_crossings_a, draw_lines_two_crossings_b>,
    board_angle_or_lines<draw_lines_three_crossings_a, draw_lines_three_crossings_b>,
};

// Returns a pointer to a constant table, or null for a board without figures, which the caller has
// to check before indexing.
const BoardFigures* figures_of(BoardKind board_kind) {
    switch (board_kind) {
    case BoardKind::plane_figures:
        return &plane_figures;
    case BoardKind::solids:
        return &solids;
    case BoardKind::angles_and_lines:
        return &angles_and_lines;
    default:
        return nullptr;
    }
}

} // namespace

// With another board kind or a figure outside 1..6 nothing is added to the lines and no draw is
// taken.
void draw_board_figure(RandomSource& random, LineList& lines, BoardKind board_kind, int figure,
                       int x) {
    const BoardFigures* figures = figures_of(board_kind);
    if (figures != nullptr && figure >= 1 && figure <= 6)
        (*figures)[static_cast<std::size_t>(figure - 1)](random, lines, x);
}

// Turns the stored figure number into a box number in place, so it must run once per task: a
// second call would map the box number again. It needs the same first_position as the drawing, or
// the answer points to the wrong box.
void move_answer_to_figure_box(Program& program, int first_position) {
    if (const auto task = current_task(program))
        task->correct_answer = figure_box_of(first_position, task->correct_answer);
}

// Entry k of the result belongs to figure k + 1, not to box k + 1. The forms are drawn in figure
// order, so first_position moves the figures about without changing which draw each one gets.
// Invalid arguments give an empty list and take no draws.
std::vector<LineList> board_figures(RandomSource& random, BoardKind board_kind,
                                    int first_position) {
    std::vector<LineList> figures;
    if (!is_figure_board(board_kind) || first_position < 1 || first_position > 6)
        return figures;
    for (int figure = 1; figure <= 6; ++figure) {
        const int box = figure_box_of(first_position, figure);
        // Adding the reach to the box's left edge gives the x that the figure functions expect.
        draw_board_figure(random, figures.emplace_back(), board_kind, figure,
                          figure_box_left(box) + figure_box_reach);
    }
    return figures;
}

void draw_figure_board(Program& program, const std::vector<BoardBox>& boxes, int first_position) {
    // The boxes are indexed by box number minus one, so exactly six are needed; otherwise nothing
    // is drawn and the random source stays untouched.
    if (boxes.size() != 6)
        return;
    const std::vector<LineList> figures =
        board_figures(program.random, program.record.board_kind, first_position);
    for (std::size_t k = 0; k < figures.size(); ++k) {
        const int figure = static_cast<int>(k) + 1;
        // The box goes first so that it can't paint over its own figure.
        draw_board_box(program,
                       boxes[static_cast<std::size_t>(figure_box_of(first_position, figure) - 1)]);
        draw_lines(program.toolkit, figures[k]);
    }
}

// The relation runs one way, from the figure shown to the one asked. A square (1) shown for a
// rectangle (2) holds, since its mask 58 contains bit 2; a rectangle shown for a square fails,
// since its mask 8 lacks bit 1.
bool figure_is_a(BoardKind board_kind, int shown, int asked) {
    // Besides rejecting other boards, this keeps the table index and the shift in bit() within
    // range.
    if (!is_figure_board(board_kind) || shown < 1 || shown > 6 || asked < 1 || asked > 6)
        return false;
    if (shown == asked)
        return true;
    // What each figure is besides itself, as bits of the figures 1..6 (bit 0 for figure 1).
    constexpr auto bit = [](int figure) { return 1 << (figure - 1); };
    static constexpr int plane_figures_also[6] = {
        bit(2) | bit(4) | bit(5) | bit(6), // the square: rectangle, trapezoid, kite, rhombus
        bit(4),                            // the rectangle: trapezoid
        0,
        0,
        0,
        bit(4) | bit(5), // the rhombus: trapezoid, kite
    };
    static constexpr int solids_also[6] = {0, bit(4), 0, 0, 0, 0}; // the tetrahedron: pyramid
    // Angles and lines fall to the default: there a figure counts only as itself, which the
    // equality test above has already settled.
    switch (board_kind) {
    case BoardKind::plane_figures:
        return (plane_figures_also[shown - 1] & bit(asked)) != 0;
    case BoardKind::solids:
        return (solids_also[shown - 1] & bit(asked)) != 0;
    default:
        return false;
    }
}

const char* figure_name(BoardKind board_kind, int figure) {
    static constexpr const char* names[3][6] = {
        {"Quadrat", "Rechteck", "Dreieck", "Trapez", "Drachen", "Raute"},
        {"Quader", "Tetraeder", "Oktaeder", "Pyramide", "Kegel", "Zylinder"},
        {"spitzer Winkel", "rechter Winkel", "stumpfer Winkel", "drei parallele Geraden",
         "Geraden mit zwei Schnittpunkten", "Geraden mit drei Schnittpunkten"},
    };
    // Must come before the subtraction below, which would otherwise give a row outside the table.
    if (!is_figure_board(board_kind) || figure < 1 || figure > 6)
        return "";
    // The rows follow the BoardKind values from plane_figures on, so the three figure boards have
    // to stay consecutive and in this order in the enumeration.
    const int board = static_cast<int>(board_kind) - static_cast<int>(BoardKind::plane_figures);
    return names[board][figure - 1];
}

} // namespace kubolux
