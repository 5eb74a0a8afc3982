// Level 3: missing numbers of additions and subtractions, word problems and number series.
#include "tasks/task_generator.h"

namespace kubolux {

namespace {

constexpr Variant variants[] = {
    // Difficulty 1: missing numbers up to about 30; "?" marks the missing number.
    {3101,
     [](TaskContext& t) {
         const int a = t.r(15) + 1;
         const int b = t.r(15) + 1;
         t.ask("\n\n\n %d  +  ?  = %d ", {a, a + b});
         t.answer(b);
     }},
    {3102,
     [](TaskContext& t) {
         const int a = t.r(15) + 1;
         const int b = t.r(15) + 1;
         t.ask("\n\n\n ?  +  %d  = %d ", {b, a + b});
         t.answer(a);
     }},
    {3103,
     [](TaskContext& t) {
         const int a = t.r(15) + 15;
         const int b = t.r(15) + 1;
         t.ask("\n\n\n %d  -  ?  = %d ", {a, a - b});
         t.answer(b);
     }},
    {3104,
     [](TaskContext& t) {
         const int a = t.r(15) + 15;
         const int b = t.r(15) + 1;
         t.ask("\n\n\n ?  -  %d  = %d ", {b, a - b});
         t.answer(a);
     }},
    {3105,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         const int b = t.r(8);
         const int c = t.r(7) + 1;
         t.ask("\n\n\n %d  +  %d  +  ? = %d ", {a, b, a + b + c});
         t.answer(c);
     }},
    {3106,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         const int b = t.r(8);
         const int c = t.r(7) + 1;
         t.ask("\n\n\n %d  +  ?  +  %d = %d ", {a, c, a + b + c});
         t.answer(b);
     }},
    {3107,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         const int b = t.r(8);
         const int c = t.r(7) + 1;
         t.ask("\n\n\n ?  +  %d  +  %d = %d ", {b, c, a + b + c});
         t.answer(a);
     }},
    {3108,
     [](TaskContext& t) {
         const int a = t.r(11) + 20;
         const int b = t.r(10) + 1;
         const int c = t.r(10) + 1;
         t.ask("\n\n\n ?  -  %d  -  %d = %d ", {b, c, a - b - c});
         t.answer(a);
     }},
    {3109,
     [](TaskContext& t) {
         const int a = t.r(11) + 20;
         const int b = t.r(10) + 1;
         const int c = t.r(10) + 1;
         t.ask("\n\n\n %d  -  ?  -  %d = %d ", {a, c, a - b - c});
         t.answer(b);
     }},
    {3110,
     [](TaskContext& t) {
         const int a = t.r(11) + 20;
         const int b = t.r(10) + 1;
         const int c = t.r(10) + 1;
         t.ask("\n\n\n %d  -  %d  -  ? = %d ", {a, b, a - b - c});
         t.answer(c);
     }},

    // Difficulty 2: missing numbers up to about 50.
    {3201,
     [](TaskContext& t) {
         const int a = t.r(25) + 1;
         const int b = t.r(25) + 1;
         t.ask("\n\n\n %d  +  ?  = %d ", {a, a + b});
         t.answer(b);
     }},
    {3202,
     [](TaskContext& t) {
         const int a = t.r(25) + 1;
         const int b = t.r(25) + 1;
         t.ask("\n\n\n ?  +  %d  = %d ", {b, a + b});
         t.answer(a);
     }},
    {3203,
     [](TaskContext& t) {
         const int a = t.r(25) + 25;
         const int b = t.r(25) + 1;
         t.ask("\n\n\n %d  -  ?  = %d ", {a, a - b});
         t.answer(b);
     }},
    {3204,
     [](TaskContext& t) {
         const int a = t.r(25) + 25;
         const int b = t.r(25) + 1;
         t.ask("\n\n\n ?  -  %d  = %d ", {b, a - b});
         t.answer(a);
     }},
    {3205,
     [](TaskContext& t) {
         const int a = t.r(20) + 1;
         const int b = t.r(15);
         const int c = t.r(15) + 1;
         t.ask("\n\n\n %d  +  %d  +  ? = %d ", {a, b, a + b + c});
         t.answer(c);
     }},
    {3206,
     [](TaskContext& t) {
         const int a = t.r(20) + 1;
         const int b = t.r(10);
         const int c = t.r(20) + 1;
         t.ask("\n\n\n %d  +  ?  +  %d = %d ", {a, c, a + b + c});
         t.answer(b);
     }},
    {3207,
     [](TaskContext& t) {
         const int a = t.r(10) + 1;
         const int b = t.r(20);
         const int c = t.r(20) + 1;
         t.ask("\n\n\n ?  +  %d  +  %d = %d ", {b, c, a + b + c});
         t.answer(a);
     }},
    {3208,
     [](TaskContext& t) {
         const int a = t.r(10) + 41;
         const int b = t.r(20) + 1;
         const int c = t.r(20) + 1;
         t.ask("\n\n\n ?  -  %d  -  %d = %d ", {b, c, a - b - c});
         t.answer(a);
     }},
    {3209,
     [](TaskContext& t) {
         const int a = t.r(10) + 41;
         const int b = t.r(10) + 1;
         const int c = t.r(30) + 1;
         t.ask("\n\n\n %d  -  ?  -  %d = %d ", {a, c, a - b - c});
         t.answer(b);
     }},
    {3210,
     [](TaskContext& t) {
         const int a = t.r(10) + 41;
         const int b = t.r(30) + 1;
         const int c = t.r(10) + 1;
         t.ask("\n\n\n %d  -  %d  -  ? = %d ", {a, b, a - b - c});
         t.answer(c);
     }},

    // Difficulty 3: word problems, a dice sum and number series.
    {3301,
     [](TaskContext& t) {
         const int a = t.r(3) + 3;
         const int b = t.r(5) + 3;
         t.ask("\n\n\n Julian hat %d Bildkarten, Jenni hat %d Bildkarten.\n Wie viele Bildkarten "
               "haben beide zusammen ? ",
               {a, b});
         t.answer(a + b);
     }},
    {3302,
     [](TaskContext& t) {
         const int a = t.r(3) + 3;
         const int b = t.r(3) + 3;
         const int c = t.r(4) + 3;
         t.ask("\n\n\n Maximilian hat %d gelbe, %d rote und\n %d blaue Farbstifte.\n Wie viele "
               "Farbstifte hat er insgesamt ? ",
               {a, b, c});
         t.answer(a + b + c);
     }},
    // a + b children, b of them girls: b is drawn again until it is below a, so a are boys.
    {3303,
     [](TaskContext& t) {
         const int a = t.r(3) + 6;
         int b = 0;
         do {
             b = t.r(4) + 3;
         } while (b >= a);
         t.ask("\n\n\n Auf dem Spielplatz spielen %d Kinder,\n %d  sind Mädchen.\n Wie viele "
               "Jungen sind auf dem Spielplatz ? ",
               {a + b, b});
         t.answer(a);
     }},
    {3304,
     [](TaskContext& t) {
         const int a = t.r(5) + 5;
         int b = 0;
         do {
             b = t.r(3) + 3;
         } while (b >= a);
         t.ask("\n\n\n Martin hat %d Spielautos, Julia hat %d Autos weniger.\n Wie viele "
               "Spielautos hat Julia ? ",
               {a, b});
         t.answer(a - b);
     }},
    {3305,
     [](TaskContext& t) {
         const int a = t.r(5) + 3;
         const int b = t.r(3) + 3;
         t.ask("\n\n\n Jan denkt sich eine Zahl aus.\n Wenn er %d dazuzählt hat er %d .\n Welche "
               "Zahl hat er sich ausgedacht ? ",
               {b, a + b});
         t.answer(a);
     }},
    {3306,
     [](TaskContext& t) {
         const int a = t.r(5) + 3;
         const int b = t.r(4) + 3;
         t.ask("\n\n\n Michelle denkt sich eine Zahl aus.\n Wenn sie %d davon wegnimmt, hat sie "
               "%d .\n Welche Zahl hat sie sich ausgedacht ? ",
               {b, a});
         t.answer(a + b);
     }},
    {3307,
     [](TaskContext& t) {
         const int a = t.r(5) + 3;
         t.ask("\n\n\n Stefan hat noch zwei Geschwister, Luca und Mona.\n Mona ist %d Jahre alt, "
               "Luca ist doppelt so alt.\n Wie alt ist Luca ? ",
               {a});
         t.answer(2 * a);
     }},
    {3308,
     [](TaskContext& t) {
         const int a = t.r(3) + 2;
         t.ask("\n\n\n Mathias hat %d Spielautos, Andreas hat doppelt\n so viele.\n Wie viele "
               "Spielautos haben beide zusammen ? ",
               {a});
         t.answer(3 * a);
     }},
    {3309,
     [](TaskContext& t) {
         const int a = t.r(3) + 3;
         const int b = t.r(3) + 3;
         const int c = t.r(3) + 3;
         const int d = t.r(3) + 3;
         t.ask("\n\n\n An der Bushaltestelle stehen %d Personen.\n Es sind %d Frauen, %d Männer "
               "und\n %d Mädchen.\n Wie viele Jungen stehen an der Haltestelle ? ",
               {a + b + c + d, a, b, c});
         t.answer(d);
     }},
    // Rebecca has 2a, Pascal 4a, Mona a.
    {3310,
     [](TaskContext& t) {
         const int a = t.r(3) + 1;
         t.ask("\n\n\n Rebecca hat %d Bonbons, Pascal hat doppelt so viele\n wie Rebecca. Mona "
               "hat nur halb so viele Bonbons wie Rebecca.\n Wie viele Bonbons haben alle "
               "zusammen ? ",
               {2 * a});
         t.answer(7 * a);
     }},
    {3311,
     [](TaskContext& t) {
         const int a = t.r(3) + 1;
         t.ask("\n\n\n Eine Mutter hat %d Bonbons, die teilt sie auf ihre\n drei Kinder auf.\n "
               "Wie viele Bonbons bekommt jedes Kind ? ",
               {3 * a});
         t.answer(a);
     }},
    // The third die shows 2 to 6.
    {3312,
     [](TaskContext& t) {
         const int a = t.r(6) + 1;
         const int b = t.r(6) + 1;
         const int c = t.r(5) + 2;
         t.ask("\n\n\n Leoni würfelt mit drei Würfeln.\n Der erste zeigt %d , der zweite %d \n und "
               "der dritte Würfel zeigt %d Punkte.\n Wie viele Punkte hat sie insgesamt "
               "gewürfelt ? ",
               {a, b, c});
         t.answer(a + b + c);
     }},
    {3313,
     [](TaskContext& t) {
         const int a = t.r(3) + 1;
         const int b = t.r(3) + 2;
         t.ask("\n\n\n Welche Zahl folgt als nächste ? \n Zahlenreihe: %d , %d , %d , ? ",
               {a, a + b, a + 2 * b});
         t.answer(a + 3 * b);
     }},
    {3314,
     [](TaskContext& t) {
         const int a = t.r(5) + 1;
         t.ask("\n\n\n Welche Zahl folgt als nächste ? \n Zahlenreihe: %d , %d , %d , ? ",
               {a, 2 * a, 3 * a});
         t.answer(4 * a);
     }},
    // Two steps in turn: plus b, minus k.
    {3315,
     [](TaskContext& t) {
         const int a = t.r(3) + 1;
         const int b = t.r(3) + 3;
         const int k = t.r(2) + 1;
         t.ask("\n\n\n Welche Zahl folgt als nächste ? \n Zahlenreihe: %d , %d , %d , %d, %d, ? ",
               {a, a + b, a + b - k, a + 2 * b - k, a + 2 * b - 2 * k});
         t.answer(a + 3 * b - 2 * k);
     }},
};

constexpr LevelRows levels[] = {
    {3, {{{.options = near_sorted}, {.options = near_shuffled}, {.options = near_shuffled}}}},
};

} // namespace

LevelSource level_03_source() { return {levels, {}, variants}; }

} // namespace kubolux
