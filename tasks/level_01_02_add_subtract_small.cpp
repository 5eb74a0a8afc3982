// Levels 1 and 2: adding and subtracting small numbers, with counting dots at level 1.
#include "state/program.h"
#include "tasks/counting_dots.h"
#include "tasks/task_generator.h"

namespace kubolux {

void draw_counting_dots(Program& program, int first, int added, int kind) {
    constexpr int radius = 10;
    constexpr Rgb first_colour = rgb(0, 0, 255);
    constexpr Rgb continued_colour = rgb(0, 255, 255);
    constexpr Rgb second_row_colour = rgb(255, 100, 0);
    Toolkit& toolkit = program.toolkit;
    toolkit.begin_drawing(program.screen.main_area);
    if (kind == 1 || kind == 2) {
        for (int i = 1; i <= first; ++i)
            toolkit.fill_circle(30 * i + 20, 100, radius, first_colour);
    }
    if (kind == 1) {
        for (int i = first + 1; i <= first + added; ++i)
            toolkit.fill_circle(30 * i + 50, 100, radius, continued_colour);
    } else if (kind == 2) {
        for (int i = 1; i <= added; ++i)
            toolkit.fill_circle(30 * i + 20, 150, radius, second_row_colour);
    }
    toolkit.show();
}

namespace {

constexpr Variant variants[] = {
    // Level 1, difficulty 1: addition with counting dots.
    {1101,
     [](TaskContext& t) {
         const int a = t.r(3) + 1;
         const int b = t.r(3) + 1;
         t.ask("\n\n\n %d   +   %d  = ??    ", {b, a});
         t.answer(a + b);
         draw_counting_dots(t.program(), b, a, 1);
     }},
    {1102,
     [](TaskContext& t) {
         const int a = t.r(4);
         const int b = t.r(3) + 1;
         t.ask("\n\n\n %d   +   %d  = ??    ", {b, a});
         t.answer(a + b);
         draw_counting_dots(t.program(), b, a, 1);
     }},
    {1103,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         const int b = t.r(5) + 1;
         t.ask("\n\n\n %d   +   %d  = ??    ", {b, a});
         t.answer(a + b);
         draw_counting_dots(t.program(), b, a, 1);
     }},

    // Level 1, difficulty 2: subtraction and addition up to ten.
    {1201,
     [](TaskContext& t) {
         int a = t.r(4) + 3;
         int b = t.r(3) + 1;
         order_descending(a, b);
         t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
         t.answer(a - b);
         draw_counting_dots(t.program(), a, b, 2);
     }},
    {1202,
     [](TaskContext& t) {
         int a = t.r(5) + 6;
         int b = t.r(6) + 1;
         order_descending(a, b);
         t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
         t.answer(a - b);
         draw_counting_dots(t.program(), a, b, 2);
     }},
    {1203,
     [](TaskContext& t) {
         int a = t.r(10) + 1;
         int b = t.r(10) + 1;
         order_descending(a, b);
         t.ask("\n\n\n %d   +   %d  = ??    ", {a, b});
         t.answer(a + b);
     }},
    {1204,
     [](TaskContext& t) {
         const int a = t.r(4) + 7;
         const int b = t.r(7) + 1;
         t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
         t.answer(a - b);
     }},

    // Level 1, difficulty 3: three numbers, doubles and halves.
    {1301,
     [](TaskContext& t) {
         const int a = t.r(3) + 1;
         const int b = t.r(3) + 1;
         const int c = t.r(3) + 1;
         t.ask("\n\n\n %d  +  %d  +  %d = ?? ", {a, b, c});
         t.answer(a + b + c);
     }},
    {1302,
     [](TaskContext& t) {
         const int a = t.r(3) + 3;
         const int b = t.r(3);
         const int c = t.r(3) + 1;
         t.ask("\n\n\n %d  +  %d  +  %d = ?? ", {a, b, c});
         t.answer(a + b + c);
     }},
    {1303,
     [](TaskContext& t) {
         const int a = t.r(3) + 4;
         const int b = t.r(3) + 1;
         const int c = t.r(5);
         t.ask("\n\n\n %d  +  %d  -  %d = ?? ", {a, b, c});
         t.answer(a + b - c);
     }},
    {1304,
     [](TaskContext& t) {
         const int a = t.r(3) + 2;
         const int b = t.r(3) + 2;
         const int c = t.r(3) + 1;
         t.ask("\n\n\n %d  +  %d  -  %d = ?? ", {a, b, c});
         t.answer(a + b - c);
     }},
    {1305,
     [](TaskContext& t) {
         const int a = t.r(4) + 7;
         const int b = t.r(3) + 1;
         const int c = t.r(5);
         t.ask("\n\n\n %d  -  %d  -  %d = ?? ", {a, b, c});
         t.answer(a - b - c);
     }},
    {1306,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         t.ask("\n\n\n Das Doppelte von %d = ??     ", {a});
         t.answer(2 * a);
     }},
    {1307,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         t.ask("\n\n\n Die Hälfte von %d = ??     ", {2 * a});
         t.answer(a);
     }},

    // Level 2, difficulty 1: addition.
    {2101,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         const int b = t.r(5) + 1;
         t.ask("\n\n\n %d   +   %d  = ??    ", {b, a});
         t.answer(a + b);
     }},
    {2102,
     [](TaskContext& t) {
         const int a = t.r(10) + 1;
         const int b = t.r(10) + 1;
         t.ask("\n\n\n %d   +   %d  = ??    ", {b, a});
         t.answer(a + b);
     }},
    {2103,
     [](TaskContext& t) {
         const int a = t.r(10) + 5;
         const int b = t.r(10) + 5;
         t.ask("\n\n\n %d   +   %d  = ??    ", {b, a});
         t.answer(a + b);
     }},

    // Level 2, difficulty 2: subtraction.
    {2201,
     [](TaskContext& t) {
         int a = t.r(10) + 1;
         int b = t.r(10) + 1;
         order_descending(a, b);
         t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
         t.answer(a - b);
     }},
    {2202,
     [](TaskContext& t) {
         int a = t.r(5) + 15;
         int b = t.r(15) + 5;
         order_descending(a, b);
         t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
         t.answer(a - b);
     }},
    {2203,
     [](TaskContext& t) {
         int a = t.r(10) + 20;
         int b = t.r(25) + 5;
         order_descending(a, b);
         t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
         t.answer(a - b);
     }},
    // A second number larger than the first turns the subtraction into an addition.
    {2204,
     [](TaskContext& t) {
         const int a = t.r(30) + 1;
         const int b = t.r(30) + 1;
         if (b <= a) {
             t.ask("\n\n\n %d   -   %d  = ??    ", {a, b});
             t.answer(a - b);
         } else {
             t.ask("\n\n\n %d   +   %d  = ??    ", {a, b});
             t.answer(a + b);
         }
     }},

    // Level 2, difficulty 3: three numbers, dividing by two, halves.
    {2301,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         const int b = t.r(8);
         const int c = t.r(7) + 1;
         t.ask("\n\n\n %d  +  %d  +  %d = ?? ", {a, b, c});
         t.answer(a + b + c);
     }},
    {2302,
     [](TaskContext& t) {
         const int a = t.r(6) + 3;
         const int b = t.r(12);
         const int c = t.r(5) + 6;
         t.ask("\n\n\n %d  +  %d  +  %d = ?? ", {a, b, c});
         t.answer(a + b + c);
     }},
    {2303,
     [](TaskContext& t) {
         const int a = t.r(3) + 7;
         const int b = t.r(3) + 7;
         const int c = t.r(11) + 1;
         t.ask("\n\n\n %d  +  %d  -  %d = ?? ", {a, b, c});
         t.answer(a + b - c);
     }},
    {2304,
     [](TaskContext& t) {
         const int a = t.r(9) + 7;
         const int b = t.r(9) + 7;
         const int c = t.r(12);
         t.ask("\n\n\n %d  +  %d  -  %d = ?? ", {a, b, c});
         t.answer(a + b - c);
     }},
    {2305,
     [](TaskContext& t) {
         const int a = t.r(11) + 20;
         const int b = t.r(6) + 5;
         const int c = t.r(6) + 5;
         t.ask("\n\n\n %d  -  %d  -  %d = ?? ", {a, b, c});
         t.answer(a - b - c);
     }},
    {2306,
     [](TaskContext& t) {
         const int a = t.r(15) + 1;
         t.ask("\n\n\n %d  : 2 = ??     ", {2 * a});
         t.answer(a);
     }},
    {2307,
     [](TaskContext& t) {
         const int a = t.r(15) + 1;
         t.ask("\n\n\n Die Hälfte von %d = ??     ", {2 * a});
         t.answer(a);
     }},
};

// clang-format off
constexpr const char* level_one_font = "Courier New,points=20,bold";

constexpr LevelRows levels[] = {
    {1, {{{.font = level_one_font, .options = near_sorted},
          {.font = level_one_font, .options = near_shuffled},
          {.font = level_one_font, .options = near_shuffled}}}},
    {2, {{{.options = near_sorted}, {.options = near_shuffled}, {.options = near_shuffled}}}},
};
// clang-format on

} // namespace

LevelSource level_01_02_source() { return {levels, {}, variants}; }

} // namespace kubolux
