// Level 11: recognising plane figures, solids, angles and arrangements of lines on the figure
// boards, and counting the faces, vertices and edges of a drawn solid.
//
// Variants: geometry rows, a row kind of this level: a question, an answer, and the figure board
// or the drawn solid.
#include "figures/solids.h"
#include "tasks/task_generator.h"

#include <optional>

namespace kubolux {

namespace {

using SolidRoutine = void (*)(LineList&, int, int, double);

// One geometry variant. A click task sets its figure board and stores the number of the named
// figure in the board's list (the board turns it into the box number); a counting task keeps
// the number board, stores the count and has its solid at x 250 as its figure.
struct GeometryRow {
    int code;
    const char* question;
    int answer;
    std::optional<BoardKind> board_kind = std::nullopt; // none: a counting task
    SolidRoutine solid = nullptr;
    int y = 0;
    double size = 0;
};

// clang-format off
constexpr GeometryRow geometry_rows[] = {
    // Difficulty 1: click the named plane figure or solid.
    {11101, "\n\n\n  Klicke auf das Quadrat! ", 1, BoardKind::plane_figures},
    {11102, "\n\n\n  Klicke auf das Rechteck! ", 2, BoardKind::plane_figures},
    {11103, "\n\n\n  Klicke auf das Dreieck! ", 3, BoardKind::plane_figures},
    {11104, "\n\n\n  Klicke auf das Trapez! ", 4, BoardKind::plane_figures},
    {11105, "\n\n\n  Klicke auf den Drachen! ", 5, BoardKind::plane_figures},
    {11106, "\n\n\n  Klicke auf die Raute! ", 6, BoardKind::plane_figures},
    {11107, "\n\n\n  Klicke auf den Quader! ", 1, BoardKind::solids},
    {11108, "\n\n\n  Klicke auf das Tetraeder! ", 2, BoardKind::solids},
    {11109, "\n\n\n  Klicke auf das Oktaeder! ", 3, BoardKind::solids},
    {11110, "\n\n\n  Klicke auf die Pyramide! ", 4, BoardKind::solids},
    {11111, "\n\n\n  Klicke auf den Kegel! ", 5, BoardKind::solids},
    {11112, "\n\n\n  Klicke auf den Zylinder! ", 6, BoardKind::solids},

    // Difficulty 2: count the faces ("Flächen"), vertices ("Ecken") or edges ("Kanten") of the
    // solid shown; a cylinder has 3 faces, 2 edges and no vertex, a cone 2 faces, 1 edge and 1
    // vertex, a sphere 1 face and neither edges nor vertices.
    {11201, "\n\n\n  Wie viele Flächen hat der Quader? ", 6, {}, draw_cuboid, 150, 150},
    {11202, "\n\n\n  Wie viele Flächen hat die Pyramide? ", 5, {}, draw_pyramid, 180, 150},
    {11203, "\n\n\n  Wie viele Flächen hat der Zylinder? ", 3, {}, draw_cylinder, 180, 150},
    {11204, "\n\n\n  Wie viele Flächen hat der Kegel? ", 2, {}, draw_cone, 180, 150},
    {11205, "\n\n\n  Wie viele Flächen hat das Tetraeder? ", 4, {}, draw_tetrahedron, 180, 150},
    {11206, "\n\n\n  Wie viele Flächen hat das Oktaeder? ", 8, {}, draw_octahedron, 180, 150},
    {11207, "\n\n\n  Wie viele Flächen hat das Ikosaeder? ", 20, {}, draw_icosahedron, 180, 170},
    {11208, "\n\n\n  Wie viele Ecken hat der Quader? ", 8, {}, draw_cuboid, 150, 150},
    {11209, "\n\n\n  Wie viele Ecken hat die Pyramide? ", 5, {}, draw_pyramid, 180, 150},
    {11210, "\n\n\n  Wie viele Ecken hat der Zylinder? ", 0, {}, draw_cylinder, 180, 150},
    {11211, "\n\n\n  Wie viele Ecken hat der Kegel? ", 1, {}, draw_cone, 180, 150},
    {11212, "\n\n\n  Wie viele Ecken hat das Tetraeder? ", 4, {}, draw_tetrahedron, 180, 150},
    {11213, "\n\n\n  Wie viele Ecken hat das Oktaeder? ", 6, {}, draw_octahedron, 180, 150},
    {11214, "\n\n\n  Wie viele Ecken hat das Ikosaeder? ", 12, {}, draw_icosahedron, 180, 170},
    {11215, "\n\n\n  Wie viele Kanten hat der Quader? ", 12, {}, draw_cuboid, 150, 150},
    {11216, "\n\n\n  Wie viele Kanten hat die Pyramide? ", 8, {}, draw_pyramid, 180, 150},
    {11217, "\n\n\n  Wie viele Kanten hat der Zylinder? ", 2, {}, draw_cylinder, 180, 150},
    {11218, "\n\n\n  Wie viele Kanten hat der Kegel? ", 1, {}, draw_cone, 180, 150},
    {11219, "\n\n\n  Wie viele Kanten hat das Tetraeder? ", 6, {}, draw_tetrahedron, 180, 150},
    {11220, "\n\n\n  Wie viele Kanten hat das Oktaeder? ", 12, {}, draw_octahedron, 180, 150},
    {11221, "\n\n\n  Wie viele Kanten hat das Ikosaeder? ", 30, {}, draw_icosahedron, 180, 170},
    {11222, "\n\n\n  Wie viele Kanten hat das Dodekaeder? ", 30, {}, draw_dodecahedron, 180, 200},
    {11223, "\n\n\n  Wie viele Ecken hat das Dodekaeder? ", 20, {}, draw_dodecahedron, 180, 200},
    {11224, "\n\n\n  Wie viele Flächen hat das Dodekaeder? ", 12, {}, draw_dodecahedron, 180, 200},
    {11225, "\n\n\n  Wie viele Kanten hat die Kugel? ", 0, {}, draw_sphere, 100, 200},
    {11226, "\n\n\n  Wie viele Ecken hat die Kugel? ", 0, {}, draw_sphere, 100, 200},
    {11227, "\n\n\n  Wie viele Flächen hat die Kugel? ", 1, {}, draw_sphere, 100, 200},

    // Difficulty 3: click the named angle or arrangement of lines.
    {11301, "\n\n\n  Klicke auf den spitzen Winkel! ", 1, BoardKind::angles_and_lines},
    {11302, "\n\n\n  Klicke auf den rechten Winkel! ", 2, BoardKind::angles_and_lines},
    {11303, "\n\n\n  Klicke auf den stumpfen Winkel! ", 3, BoardKind::angles_and_lines},
    {11304, "\n\n\n  Klicke auf die drei parallelen Geraden! ", 4, BoardKind::angles_and_lines},
    {11305, "\n\n\n  Klicke auf die Geraden mit zwei Schnittpunkten! ", 5, BoardKind::angles_and_lines},
    {11306, "\n\n\n  Klicke auf die Geraden mit drei Schnittpunkten! ", 6, BoardKind::angles_and_lines},
};
// clang-format on

// The board kind (click tasks), the answer, the question, then the solid (counting tasks).
void run_geometry_row(const GeometryRow& row, TaskContext& t) {
    if (row.board_kind)
        t.task().board_kind = *row.board_kind;
    t.answer(row.answer);
    t.ask(row.question);
    if (row.solid == nullptr)
        return;
    row.solid(t.figure(), 250, row.y, row.size);
    t.figure().put_backing_behind();
}

// The figure boards build no options.
constexpr CaseRow click_row{
    .options = {}, .input = AnswerInput::figure, .solution = SolutionLine::none};

// clang-format off
constexpr LevelRows levels[] = {
    // The table starts with 3, 10 and 20 seconds; before each task 10 are stored.
    {11, 4, {{click_row, {.options = near_sorted}, click_row}}, {{{3, 10}, {10, 10}, {20, 10}}}},
};
// clang-format on

constexpr VariantTable variants[] = {variant_table<run_geometry_row>(geometry_rows)};

} // namespace

LevelSource level_11_source() { return {levels, variants}; }

} // namespace kubolux
