// The catalogue's texts as a teacher writes them: every question whose German was mended, in
// full with its spaces, newlines and "??", and the figure names of the worksheet's key.
#include "game/figure_board.h"
#include "tasks/level_test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

// Pins the exact wording of questions by steering the random source: each row names the draws it
// wants, a state giving them is searched for, and the task generated from that state must print
// the row's text to the last blank. A second test compares the names of three line figures with
// fixed texts. The rows share one fixture, but each run sets the state and the task anew, so their
// order does not matter.
struct Text {
    const char* fault;
    int code;
    std::vector<Draw> draws;
    const char* question;
};

// Several rows use the same code with other draws to reach both forms of a text: 9304 prints "1
// Tag" when r(3) gives 0 and "2 Tage" when it gives 1. In 10105 and 10106 the six draws of r(10)
// are the digits from left to right: 0, 6, 0, 2, 0, 6 print 60206, and six zeros print a single 0.
TEST_F(LevelTest, MendedTextsReadAsATeacherWritesThem) {
    // clang-format off
    const Text texts[] = {
        {"comma of the wenn-clause", 3305, {{5, 2}, {3, 1}},
         "\n\n\n Jan denkt sich eine Zahl aus.\n Wenn er 4 dazuzählt, hat er 9.\n Welche Zahl hat "
         "er sich ausgedacht? "},
        {"comma of the wenn-clause", 7305, {{10, 0}, {10, 9}},
         "\n\n\n Jan denkt sich eine Zahl aus.\n Wenn er 39 dazuzählt, hat er 69.\n Welche Zahl "
         "hat er sich ausgedacht? "},
        {"comma before the wenn-clause", 7309, {{20, 5}, {10, 0}},
         "\n\n\n An der Bushaltestelle stehen 40 Personen.\n Die Hälfte davon sind Kinder.\n Wie "
         "viele Jungen stehen an der Haltestelle,\n wenn 5 Mädchen gezählt werden? "},
        {"comma before the wenn-clause", 12309, {{5, 0}, {5, 1}},
         "\n\n\n An der Bushaltestelle stehen 33 Personen.\n Ein Drittel davon sind Kinder. \n Wie "
         "viele Mädchen stehen an der Haltestelle,\n wenn 6  Jungen gezählt werden? "},
        {"viele Minuten", 9301, {{5, 1}, {12, 5}},
         "\n\n\n  Wie viele Minuten sind 2 h und 30 min ??  "},
        {"viele Sekunden, s for seconds", 9302, {{5, 0}, {12, 8}},
         "\n\n\n  Wie viele Sekunden sind 1 min und 45 s ??  "},
        {"viele Stunden", 9303, {{10, 2}}, "\n\n\n  Wie viele Stunden sind 180 Minuten ??  "},
        {"viele Stunden", 9304, {{3, 1}}, "\n\n\n  Wie viele Stunden sind 2 Tage ?? "},
        {"viele Tage", 9305, {{4, 0}}, "\n\n\n  Wie viele Tage sind 24 Stunden ??  "},
        {"viele Monate", 9306, {{5, 4}}, "\n\n\n  Wie viele Monate sind 5 Jahre ??  "},
        {"viele Jahre", 9307, {{5, 2}}, "\n\n\n  Wie viele Jahre sind 36 Monate ??  "},
        {"word order of the predecessor", 10105,
         {{10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}},
         "\n\n\n  Gib den Vorgänger von 123456 an."},
        {"word order of the successor", 10106,
         {{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 9}},
         "\n\n\n  Gib den Nachfolger von 9 an."},
        {"two halves are one square", 12103, {{4, 0}, {3, 0}},
         "\n\n\n  Wie viele kleine Quadrate enthält das Dreieck?\n  (zwei halbe Quadrate sind ein "
         "ganzes)  "},
        {"viele Zahlen", 12212, {{10, 1}, {10, 2}, {10, 3}},
         "\n\n\nWie viele dreistellige Zahlen lassen sich aus den\nZiffern 1, 2, 3 bilden?"},
        {"a decimal comma in the price", 12301, {{7, 4}, {3, 1}},
         "\n\n\n Eine Flasche Saft kostet 7,50 Euro.\n Wie teuer ist ein Geschenkkarton,\n in dem 4 "
         "Flaschen sind? "},
        {"no blank before the question mark", 3307, {{5, 2}},
         "\n\n\n Stefan hat noch zwei Geschwister, Luca und Mona.\n Mona ist 5 Jahre alt, Luca ist "
         "doppelt so alt.\n Wie alt ist Luca? "},
        {"no blank before the commas of a series", 3314, {{5, 4}},
         "\n\n\n Welche Zahl folgt als nächste? \n Zahlenreihe: 5, 10, 15, ? "},
        {"one day", 9304, {{3, 0}}, "\n\n\n  Wie viele Stunden sind 1 Tag ?? "},
        {"two days", 9304, {{3, 1}}, "\n\n\n  Wie viele Stunden sind 2 Tage ?? "},
        {"one year", 9306, {{5, 0}}, "\n\n\n  Wie viele Monate sind 1 Jahr ??  "},
        {"no leading zero", 10105, {{10, 0}, {10, 6}, {10, 0}, {10, 2}, {10, 0}, {10, 6}},
         "\n\n\n  Gib den Vorgänger von 60206 an."},
        {"zero alone", 10106, {{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}},
         "\n\n\n  Gib den Nachfolger von 0 an."},
        {"leading zeros of a sum", 10204, {{4, 0}, {5, 0}, {10, 7}, {5, 1}, {8, 2}, {10, 3}, {10, 4}},
         "\n\n\n  4 + 7123 = ??"},
    };
    // clang-format on
    for (const Text& text : texts) {
        // The code is part of the trace because descriptions repeat: "viele Stunden" stands for
        // both 9303 and 9304.
        SCOPED_TRACE(std::to_string(text.code) + " " + text.fault);
        // The draws must be listed in the order the generator takes them, starting with its first.
        // The search returns the lowest state that fits and leaves later draws open, so a draw
        // that alters the text has to be in the row. If no state fits, the search reports a
        // failure and the task is made from state 0.
        run(text.code, state_giving(text.draws));
        EXPECT_EQ(question(), text.question);
    }
}

// The key names the lines as the questions of 11304 to 11306 do.
TEST(FigureNames, LinesAreGeradenWithSchnittpunkte) {
    // The order is that of the figure numbers: figure 4 is compared with entry 0 and figure 6 with
    // entry 2, so a name moved here breaks the match.
    const char* const lines[] = {"drei parallele Geraden", "Geraden mit zwei Schnittpunkten",
                                 "Geraden mit drei Schnittpunkten"};
    for (int figure = 4; figure <= 6; ++figure)
        EXPECT_STREQ(figure_name(BoardKind::angles_and_lines, figure), lines[figure - 4]);
}

} // namespace
} // namespace kubolux
