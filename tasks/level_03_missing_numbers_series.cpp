// Level 3: missing numbers of additions and subtractions, word problems and number series.
//
// Variants: task rows; 3303 and 3304, which draw their second number again until it is below
// the first, as routines.
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

using namespace terms;

// The draws of a, b (and c). S: a sum of two, D: a difference of two, T and M: three numbers
// added and taken away.
constexpr std::array<Range, 4> S15 = {{{15, 1}, {15, 1}}};
constexpr std::array<Range, 4> D15 = {{{15, 15}, {15, 1}}};
constexpr std::array<Range, 4> T8 = {{{5, 1}, {8, 0}, {7, 1}}};
constexpr std::array<Range, 4> M10 = {{{11, 20}, {10, 1}, {10, 1}}};
constexpr std::array<Range, 4> S25 = {{{25, 1}, {25, 1}}};
constexpr std::array<Range, 4> D25 = {{{25, 25}, {25, 1}}};

// The missing number is "?", a text; each name reads as its template, "what" for the "?".
constexpr const char* n_plus_what = "\n\n\n %d  +  ?  = %d ";
constexpr const char* what_plus_n = "\n\n\n ?  +  %d  = %d ";
constexpr const char* n_minus_what = "\n\n\n %d  -  ?  = %d ";
constexpr const char* what_minus_n = "\n\n\n ?  -  %d  = %d ";
constexpr const char* n_plus_n_plus_what = "\n\n\n %d  +  %d  +  ? = %d ";
constexpr const char* n_plus_what_plus_n = "\n\n\n %d  +  ?  +  %d = %d ";
constexpr const char* what_plus_n_plus_n = "\n\n\n ?  +  %d  +  %d = %d ";
constexpr const char* what_minus_n_minus_n = "\n\n\n ?  -  %d  -  %d = %d ";
constexpr const char* n_minus_what_minus_n = "\n\n\n %d  -  ?  -  %d = %d ";
constexpr const char* n_minus_n_minus_what = "\n\n\n %d  -  %d  -  ? = %d ";
constexpr const char* next_in_series =
    "\n\n\n Welche Zahl folgt als nächste? \n Zahlenreihe: %d, %d, %d, ? ";

// 3309: a women, b men, c girls and d boys.
FormatValue people(const Numbers& n) { return n.a + n.b + n.c + n.d; }
// 3315: plus b and minus c by turns.
FormatValue a_plus_2b_minus_c(const Numbers& n) { return n.a + 2 * n.b - n.c; }
FormatValue a_plus_2b_minus_2c(const Numbers& n) { return n.a + 2 * n.b - 2 * n.c; }
FormatValue a_plus_3b_minus_2c(const Numbers& n) { return n.a + 3 * n.b - 2 * n.c; }

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 1: missing numbers up to about 30.
    {3101, n_plus_what, S15, {}, {a, a_plus_b}, b},
    {3102, what_plus_n, S15, {}, {b, a_plus_b}, a},
    {3103, n_minus_what, D15, {}, {a, a_minus_b}, b},
    {3104, what_minus_n, D15, {}, {b, a_minus_b}, a},
    {3105, n_plus_n_plus_what, T8, {}, {a, b, a_plus_b_plus_c}, c},
    {3106, n_plus_what_plus_n, T8, {}, {a, c, a_plus_b_plus_c}, b},
    {3107, what_plus_n_plus_n, T8, {}, {b, c, a_plus_b_plus_c}, a},
    {3108, what_minus_n_minus_n, M10, {}, {b, c, a_minus_b_minus_c}, a},
    {3109, n_minus_what_minus_n, M10, {}, {a, c, a_minus_b_minus_c}, b},
    {3110, n_minus_n_minus_what, M10, {}, {a, b, a_minus_b_minus_c}, c},

    // Difficulty 2: missing numbers up to about 50.
    {3201, n_plus_what, S25, {}, {a, a_plus_b}, b},
    {3202, what_plus_n, S25, {}, {b, a_plus_b}, a},
    {3203, n_minus_what, D25, {}, {a, a_minus_b}, b},
    {3204, what_minus_n, D25, {}, {b, a_minus_b}, a},
    {3205, n_plus_n_plus_what, {{{20, 1}, {15, 0}, {15, 1}}}, {}, {a, b, a_plus_b_plus_c}, c},
    {3206, n_plus_what_plus_n, {{{20, 1}, {10, 0}, {20, 1}}}, {}, {a, c, a_plus_b_plus_c}, b},
    {3207, what_plus_n_plus_n, {{{10, 1}, {20, 0}, {20, 1}}}, {}, {b, c, a_plus_b_plus_c}, a},
    {3208, what_minus_n_minus_n, {{{10, 41}, {20, 1}, {20, 1}}}, {}, {b, c, a_minus_b_minus_c}, a},
    {3209, n_minus_what_minus_n, {{{10, 41}, {10, 1}, {30, 1}}}, {}, {a, c, a_minus_b_minus_c}, b},
    {3210, n_minus_n_minus_what, {{{10, 41}, {30, 1}, {10, 1}}}, {}, {a, b, a_minus_b_minus_c}, c},

    // Difficulty 3: word problems, a dice sum and number series; 3303 and 3304 are routines.
    {3301, "\n\n\n Julian hat %d Bildkarten, Jenni hat %d Bildkarten.\n Wie viele Bildkarten haben beide zusammen? ",
     {{{3, 3}, {5, 3}}}, {}, {a, b}, a_plus_b},
    {3302, "\n\n\n Maximilian hat %d gelbe, %d rote und\n %d blaue Farbstifte.\n Wie viele Farbstifte hat er insgesamt? ",
     {{{3, 3}, {3, 3}, {4, 3}}}, {}, {a, b, c}, a_plus_b_plus_c},
    {3305, "\n\n\n Jan denkt sich eine Zahl aus.\n Wenn er %d dazuzählt, hat er %d.\n Welche Zahl hat er sich ausgedacht? ",
     {{{5, 3}, {3, 3}}}, {}, {b, a_plus_b}, a},
    {3306, "\n\n\n Michelle denkt sich eine Zahl aus.\n Wenn sie %d davon wegnimmt, hat sie %d.\n Welche Zahl hat sie sich ausgedacht? ",
     {{{5, 3}, {4, 3}}}, {}, {b, a}, a_plus_b},
    {3307, "\n\n\n Stefan hat noch zwei Geschwister, Luca und Mona.\n Mona ist %d Jahre alt, Luca ist doppelt so alt.\n Wie alt ist Luca? ",
     {{{5, 3}}}, {}, {a}, a_times<2>},
    {3308, "\n\n\n Mathias hat %d Spielautos, Andreas hat doppelt\n so viele.\n Wie viele Spielautos haben beide zusammen? ",
     {{{3, 2}}}, {}, {a}, a_times<3>},
    {3309, "\n\n\n An der Bushaltestelle stehen %d Personen.\n Es sind %d Frauen, %d Männer und\n %d Mädchen.\n Wie viele Jungen stehen an der Haltestelle? ",
     {{{3, 3}, {3, 3}, {3, 3}, {3, 3}}}, {}, {people, a, b, c}, d},
    // Rebecca has 2a, Pascal 4a, Mona a.
    {3310, "\n\n\n Rebecca hat %d Bonbons, Pascal hat doppelt so viele\n wie Rebecca. Mona hat nur halb so viele Bonbons wie Rebecca.\n Wie viele Bonbons haben alle zusammen? ",
     {{{3, 1}}}, {}, {a_times<2>}, a_times<7>},
    {3311, "\n\n\n Eine Mutter hat %d Bonbons, die teilt sie auf ihre\n drei Kinder auf.\n Wie viele Bonbons bekommt jedes Kind? ",
     {{{3, 1}}}, {}, {a_times<3>}, a},
    // The third die shows 2 to 6.
    {3312, "\n\n\n Leoni würfelt mit drei Würfeln.\n Der erste zeigt %d, der zweite %d \n und der dritte Würfel zeigt %d Punkte.\n Wie viele Punkte hat sie insgesamt gewürfelt? ",
     {{{6, 1}, {6, 1}, {5, 2}}}, {}, {a, b, c}, a_plus_b_plus_c},
    {3313, next_in_series, {{{3, 1}, {3, 2}}}, {}, {a, a_plus_b, a_plus_2b}, a_plus_3b},
    {3314, next_in_series, {{{5, 1}}}, {}, {a, a_times<2>, a_times<3>}, a_times<4>},
    {3315, "\n\n\n Welche Zahl folgt als nächste? \n Zahlenreihe: %d, %d, %d, %d, %d, ? ",
     {{{3, 1}, {3, 3}, {2, 1}}}, {}, {a, a_plus_b, a_plus_b_minus_c, a_plus_2b_minus_c, a_plus_2b_minus_2c},
     a_plus_3b_minus_2c},
};
// clang-format on

// 3303 and 3304 draw a once and b until it is below a: a + b children, b of them girls, so a
// are boys; Martin's a cars, Julia's b fewer.
int draw_below(TaskContext& t, int a, Range range) {
    int b = 0;
    do {
        b = t.r(range.n) + range.offset;
    } while (b >= a);
    return b;
}

void count_boys(TaskContext& t) {
    const int a = t.r(3) + 6;
    const int b = draw_below(t, a, {4, 3});
    t.ask("\n\n\n Auf dem Spielplatz spielen %d Kinder,\n %d  sind Mädchen.\n Wie viele Jungen "
          "sind auf dem Spielplatz? ",
          {a + b, b});
    t.answer(a);
}

void count_fewer_cars(TaskContext& t) {
    const int a = t.r(5) + 5;
    const int b = draw_below(t, a, {3, 3});
    t.ask("\n\n\n Martin hat %d Spielautos, Julia hat %d Autos weniger.\n Wie viele Spielautos "
          "hat Julia? ",
          {a, b});
    t.answer(a - b);
}

constexpr Routine routines[] = {
    {3303, count_boys},
    {3304, count_fewer_cars},
};

constexpr LevelRows levels[] = {
    {3, 1, {{{.options = near_sorted}, {.options = near_shuffled}, {.options = near_shuffled}}},
     time_limits(15, 15, 25)},
};

constexpr VariantTable variants[] = {
    variant_table<run_task_row>(rows),
    variant_table<run_routine>(routines),
};

} // namespace

LevelSource level_03_source() { return {levels, variants}; }

} // namespace kubolux
