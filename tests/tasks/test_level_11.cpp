// Level 11: the counts of each drawn solid from its line list, the click tasks with their
// boards and box numbers, and whole games answered by clicking the named figure.
#include "figures/figure_checks.h"
#include "figures/solids.h"
#include "game/answer_board.h"
#include "game/figure_board.h"
#include "game/game_driver.h"
#include "game/game_loop.h"
#include "tasks/level_test_support.h"
#include "tools/task_preview/task_preview.h"

#include <map>

namespace kubolux {
namespace {

using namespace kubolux::testing;

using SolidRoutine = void (*)(LineList&, int, int, double);

// counts_of fills this by position, so the order faces, vertices, edges is part of its meaning:
// {3, 0, 2} reads as three faces, no vertex and two edges.
struct SchoolCounts {
    int faces, vertices, edges;
};

// Faces, vertices and edges of a drawn solid: a wire frame from its lines (Euler's formula for
// the faces); a curved solid by the school's convention, its vertices being the points where its
// straight lines meet.
SchoolCounts counts_of(SolidRoutine solid, const LineList& lines) {
    const std::vector<Stroke> edges = lines_of(lines);
    // A list without dots is taken as a wire frame, where each line is an edge and each distinct
    // line end a vertex. A list with dots goes on to the curved solids below.
    if (strokes_of(lines, Stroke::Kind::dot).empty()) {
        const int vertices = static_cast<int>(end_points(lines).size());
        const int edge_count = static_cast<int>(edges.size());
        // Euler's V - E + F = 2 solved for F: 8 vertices and 12 edges give 12 - 8 + 2 = 6 faces.
        // This holds only if the solid draws each edge as exactly one line and lines that meet
        // share the same end pixel.
        return {edge_count - vertices + 2, vertices, edge_count};
    }
    // Counts how many line ends fall on each pixel. Two lines leaving one point give that point 2
    // and their far ends 1 each, which makes one apex; two lines that do not touch give none.
    std::map<std::pair<int, int>, int> meeting;
    for (const Stroke& edge : edges) {
        ++meeting[{edge.from.x, edge.from.y}];
        ++meeting[{edge.to.x, edge.to.y}];
    }
    int apexes = 0;
    for (const auto& [point, count] : meeting)
        apexes += count >= 2;
    // Faces and edges of a curved solid cannot be counted from its lines, so they are fixed by
    // comparing the routine's address. Only the vertices come from the drawing. A further curved
    // routine needs its own case here, or it gets the sphere's counts.
    if (solid == draw_cylinder)
        return {3, apexes, 2};
    if (solid == draw_cone)
        return {2, apexes, 1};
    return {1, apexes, 0}; // the sphere
}

TEST_F(LevelTest, LevelElevenCountsAreThoseOfTheDrawnSolid) {
    struct Case {
        int code;
        SolidRoutine solid;
        int y;
        double size;
    };
    // The y and size of each row have to equal those the task uses, because the pictures are
    // compared pixel by pixel. The x of 250 is common to all rows.
    const Case cases[] = {
        {11201, draw_cuboid, 150, 150},       {11202, draw_pyramid, 180, 150},
        {11203, draw_cylinder, 180, 150},     {11204, draw_cone, 180, 150},
        {11205, draw_tetrahedron, 180, 150},  {11206, draw_octahedron, 180, 150},
        {11207, draw_icosahedron, 180, 170},  {11208, draw_cuboid, 150, 150},
        {11209, draw_pyramid, 180, 150},      {11210, draw_cylinder, 180, 150},
        {11211, draw_cone, 180, 150},         {11212, draw_tetrahedron, 180, 150},
        {11213, draw_octahedron, 180, 150},   {11214, draw_icosahedron, 180, 170},
        {11215, draw_cuboid, 150, 150},       {11216, draw_pyramid, 180, 150},
        {11217, draw_cylinder, 180, 150},     {11218, draw_cone, 180, 150},
        {11219, draw_tetrahedron, 180, 150},  {11220, draw_octahedron, 180, 150},
        {11221, draw_icosahedron, 180, 170},  {11222, draw_dodecahedron, 180, 200},
        {11223, draw_dodecahedron, 180, 200}, {11224, draw_dodecahedron, 180, 200},
        {11225, draw_sphere, 100, 200},       {11226, draw_sphere, 100, 200},
        {11227, draw_sphere, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        run(c.code, 12345);
        const Canvas area = painted_figure();
        EXPECT_EQ(program.random.state, 12345u) << "no draws";
        EXPECT_EQ(program.record.board_kind, BoardKind::numbers);

        // The task's figure is exactly this solid.
        LineList lines;
        c.solid(lines, 250, c.y, c.size);
        // The expected canvas takes its size from the painted area, which keeps the comparison of
        // width times height pixels inside both buffers.
        Canvas expected(area.width(), area.height(), 0xFFFFFF);
        paint_lines(expected, lines, nullptr);
        EXPECT_TRUE(
            std::equal(area.data(), area.data() + area.width() * area.height(), expected.data()));

        const SchoolCounts counts = counts_of(c.solid, lines);
        // The noun in the question decides which count is expected. A question with none of the
        // three nouns is reported as a failure, so a reworded text cannot pass unchecked.
        const std::string asked = question();
        if (asked.find("Flächen") != std::string::npos)
            EXPECT_EQ(answer(), counts.faces);
        else if (asked.find("Ecken") != std::string::npos)
            EXPECT_EQ(answer(), counts.vertices);
        else if (asked.find("Kanten") != std::string::npos)
            EXPECT_EQ(answer(), counts.edges);
        else
            ADD_FAILURE() << asked;
    }
}

// The task itself stores the figure's number, 1 to 6, and draws nothing. Turning that number into
// the box to click is left to the board, which the second half of the loop checks through the
// preview.
TEST_F(LevelTest, LevelElevenClickTasksStoreTheFigureAndTheBoardMakesItTheBox) {
    struct Case {
        int code;
        BoardKind board_kind;
        int figure;
        const char* named;
    };
    const Case cases[] = {
        {11101, BoardKind::plane_figures, 1, "das Quadrat"},
        {11102, BoardKind::plane_figures, 2, "das Rechteck"},
        {11103, BoardKind::plane_figures, 3, "das Dreieck"},
        {11104, BoardKind::plane_figures, 4, "das Trapez"},
        {11105, BoardKind::plane_figures, 5, "den Drachen"},
        {11106, BoardKind::plane_figures, 6, "die Raute"},
        {11107, BoardKind::solids, 1, "den Quader"},
        {11108, BoardKind::solids, 2, "das Tetraeder"},
        {11109, BoardKind::solids, 3, "das Oktaeder"},
        {11110, BoardKind::solids, 4, "die Pyramide"},
        {11111, BoardKind::solids, 5, "den Kegel"},
        {11112, BoardKind::solids, 6, "den Zylinder"},
        {11301, BoardKind::angles_and_lines, 1, "den spitzen Winkel"},
        {11302, BoardKind::angles_and_lines, 2, "den rechten Winkel"},
        {11303, BoardKind::angles_and_lines, 3, "den stumpfen Winkel"},
        {11304, BoardKind::angles_and_lines, 4, "die drei parallelen Geraden"},
        {11305, BoardKind::angles_and_lines, 5, "die Geraden mit zwei Schnittpunkten"},
        {11306, BoardKind::angles_and_lines, 6, "die Geraden mit drei Schnittpunkten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        run(c.code, 777);
        EXPECT_EQ(question(), std::string("\n\n\n  Klicke auf ") + c.named + "! ");
        EXPECT_EQ(program.record.board_kind, c.board_kind);
        EXPECT_EQ(answer(), c.figure);
        EXPECT_EQ(program.random.state, 777u);

        // The task as the preview tool reports it: the box that the board put the figure in.
        Tables tables;
        reset_variant_tables(tables);
        for (const std::uint32_t seed : {1u, 2u, 3u, 40u, 500u, 6000u}) {
            task_preview::Request request;
            // The code splits by its decimal digits: 11304 gives level 11 and difficulty 3.
            request.level = c.code / 1000;
            request.difficulty = c.code / 100 % 10;
            request.code = c.code;
            request.seed = seed;
            const auto tasks = task_preview::preview_tasks(request, tables, seed);
            // This has to stop the test on failure, since tasks[0] is read next.
            ASSERT_EQ(tasks.size(), 1u);
            // As the task makes no draw, the first draw from the seed belongs to the board.
            // Repeating it gives the arrangement, 1 to 6, in which the figure's box is looked up.
            RandomSource board{seed};
            EXPECT_EQ(tasks[0].answer, figure_box_of(board.r(6) + 1, c.figure)) << seed;
        }
    }
    // These are the numbers just past the last task of each difficulty: 11112, 11227 and 11306 are
    // the highest in the tables above.
    for (const int code : {11113, 11228, 11307})
        EXPECT_FALSE(is_known_task_code(code)) << code;
}

TEST(LevelElevenGames, ClickingTheNamedFigureCountsAsRight) {
    for (const int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        ScriptedProgram s;
        Program& program = *s.program;
        set_up_main_screen(program);
        // The twelve clicks are set up before the game starts, one for each task. Each reads the
        // correct box only when it runs, because neither the task index nor the board's
        // arrangement is known earlier.
        for (int k = 0; k < 12; ++k) {
            s.toolkit.act(
                [&program](ScriptedToolkit& toolkit) {
                    const int box = program.record.correct_answer[program.game.task_index];
                    toolkit.click(main_x(figure_box_left(box) + 50), main_y(50));
                },
                2);
        }
        start_game(s, 11, difficulty, 12);
        EXPECT_EQ(program.game.right_answers, 12);
        EXPECT_EQ(program.game.wrong_answers, 0);
    }
}

} // namespace
} // namespace kubolux
