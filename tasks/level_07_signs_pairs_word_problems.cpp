// Level 7: the missing operation sign, pairs of numbers that give a result, and word problems
// about money, shopping, children and sweets, number series and figures laid with sticks.
//
// Variants: the missing signs of difficulty 1 as missing-sign rows, the rest as task rows; the
// pairs of difficulty 2 as two-number rows.
#include "tasks/task_generator.h"
#include "tasks/two_number_rows.h"

namespace kubolux {

namespace {

using namespace terms;

constexpr const char* missing_sign = "\n\n\n %d   ?   %d  = %d  ";
constexpr const char* pair_plus = "\n\n\n ??   +   ??  = %d   ";
constexpr const char* pair_minus = "\n\n\n ??   -   ??  = %d   ";
constexpr const char* pair_times = "\n\n\n ??   *   ??  = %d   ";
constexpr const char* pair_divided = "\n\n\n ??   :   ??  = %d   ";

// 7303: the gift 5a less the T-shirt b and the player c.
FormatValue gift_left(const Numbers& n) { return 5 * n.a - n.b - n.c; }
// 7304: the change from a 100-euro note.
FormatValue change_from_hundred(const Numbers& n) { return 100 - n.a; }
// 7308: a kilos at b euros paid with a 50-euro note.
FormatValue change_from_fifty(const Numbers& n) { return 50 - n.a * n.b; }
// 7309: a − 5 + b girls among the 2a children.
FormatValue girls(const Numbers& n) { return n.a - 5 + n.b; }
FormatValue boys(const Numbers& n) { return 2 * n.a - (n.a - 5 + n.b); }
// 7310: b pupils pay a euros each on top of the c euros in the class fund.
FormatValue trip_cost(const Numbers& n) { return n.a * n.b + n.c; }
// 7312: the 2a pupils less the b swimmers and the c girls who cannot swim.
FormatValue boys_not_swimming(const Numbers& n) { return 2 * n.a - n.b - n.c; }
// 7315: plus b and minus 1 by turns.
FormatValue a_plus_b_minus_1(const Numbers& n) { return n.a + n.b - 1; }
FormatValue a_plus_2b_minus_1(const Numbers& n) { return n.a + 2 * n.b - 1; }
FormatValue a_plus_2b_minus_2(const Numbers& n) { return n.a + 2 * n.b - 2; }
FormatValue a_plus_3b_minus_2(const Numbers& n) { return n.a + 3 * n.b - 2; }

// clang-format off
// Difficulty 1: the missing sign of a complete equation, on the operator board.
constexpr TaskRow missing_signs[] = {
    {7101, missing_sign, {{{25, 1}, {25, 1}}}, {}, {a, b, a_plus_b}, plus_sign},
    {7102, missing_sign, {{{25, 25}, {25, 1}}}, {}, {a, b, a_minus_b}, minus_sign},
    {7103, missing_sign, {{{7, 1}, {7, 2}}}, {}, {a, b, a_times_b}, times_sign},
    {7104, missing_sign, {{{6, 2}, {7, 2}}}, {}, {a_times_b, b, a}, divided_sign},
    {7105, missing_sign, {{{50, 1}, {50, 1}}}, {}, {a, b, a_plus_b}, plus_sign},
    {7106, missing_sign, {{{50, 50}, {50, 1}}}, {}, {a, b, a_minus_b}, minus_sign},
    {7107, missing_sign, {{{8, 3}, {8, 3}}}, {}, {a, b, a_times_b}, times_sign},
    {7108, missing_sign, {{{9, 2}, {9, 2}}}, {}, {a_times_b, b, a}, divided_sign},
};

constexpr TaskRow rows[] = {
    // Difficulty 3: word problems, number series and sticks.
    {7301, "\n\n\n In einer Verkehrszählung werden innerhalb einer\n Stunde %d Pkw und %d Lkw gezählt.\n Wie viele Fahrzeuge fuhren vorbei? ",
     {{{30, 10}, {40, 15}}}, {}, {a, b}, a_plus_b},
    {7302, "\n\n\n Maximilian hat %d Euro gespart.\n Er kauft sich für %d Euro ein Computerspiel.\n Wie viele Euro bleiben ihm übrig? ",
     {{{30, 30}, {4, 10}}}, {}, {a, b}, a_minus_b},
    {7303, "\n\n\n Leon erhält von allen Verwandten %d Euro zum\n Geburtstag. Er kauft sich davon ein T-Shirt zu %d\n Euro und einen MP3-Player zu %d Euro.\n Wie viel Euro bleiben ihm noch übrig? ",
     {{{10, 20}, {4, 8}, {4, 28}}}, {}, {a_times<5>, b, c}, gift_left},
    {7304, "\n\n\n Lara kauft mit ihrer Mutter ein Paar neue Schuhe.\n Die Mutter bezahlt mit einem 100-Euro-Schein\n und bekommt %d Euro an der Kasse zurück.\n Wie teuer waren die neuen Schuhe? ",
     {{{20, 40}}}, {}, {change_from_hundred}, a},
    {7305, "\n\n\n Jan denkt sich eine Zahl aus.\n Wenn er %d dazuzählt, hat er %d.\n Welche Zahl hat er sich ausgedacht? ",
     {{{10, 30}, {10, 30}}}, {}, {b, a_plus_b}, a},
    {7306, "\n\n\n Michelle denkt sich eine Zahl aus.\n Wenn sie %d davon wegnimmt, hat sie %d.\n Welche Zahl hat sie sich ausgedacht? ",
     {{{20, 40}, {20, 40}}}, {}, {b, a}, a_plus_b},
    {7307, "\n\n\n Stefan hat sich für %d Euro %d Spielautos gekauft.\n Wie viel kostet ein Spielauto? ",
     {{{5, 3}, {3, 3}}}, {}, {a_times_b, b}, a},
    {7308, "\n\n\n Emma kauft auf dem Markt %d Kilo Äpfel.\n Sie bezahlt mit einem 50-Euro-Schein\n und bekommt %d Euro zurück.\n Wie viel Euro kostet ein Kilo Äpfel? ",
     {{{3, 2}, {3, 2}}}, {}, {a, change_from_fifty}, b},
    {7309, "\n\n\n An der Bushaltestelle stehen %d Personen.\n Die Hälfte davon sind Kinder.\n Wie viele Jungen stehen an der Haltestelle,\n wenn %d Mädchen gezählt werden? ",
     {{{20, 5}, {10, 0}}}, {}, {a_times<4>, girls}, boys},
    {7310, "\n\n\nDie %d Schüler einer Klasse gehen auf\nKlassenfahrt. In ihrer Klassenkasse sind %d Euro.\nDie Fahrt kostet aber %d Euro.\nWie viel Euro muss jeder Schüler noch bezahlen? ",
     {{{3, 1}, {3, 18}, {3, 25}}}, {}, {b, c, trip_cost}, a},
    {7311, "\n\n\n Eine Mutter hat %d Bonbons,\n die teilt sie auf ihre %d Kinder auf.\n Wie viele Bonbons bekommt jedes Kind? ",
     {{{9, 2}, {4, 2}}}, {}, {a_times_b, b}, a},
    {7312, "\n\n\n Von den %d Schülern einer Klasse können %d Schüler\n schwimmen. %d Mädchen können nicht schwimmen.\n Wie viele Jungen der Klasse\n können noch nicht schwimmen? ",
     {{{4, 10}, {3, 10}, {5, 2}}}, {}, {a_times<2>, b, c}, boys_not_swimming},
    {7313, "\n\n\n Welche Zahl steht anstelle der ?? \n Zahlenreihe: %d, %d, %d, ??, ...  ",
     {{{5, 1}, {4, 2}}}, {}, {a, a_plus_b, a_plus_2b}, a_plus_3b},
    {7314, "\n\n\n Welche Zahl steht anstelle der ?? \n Zahlenreihe: %d, %d, %d, ??, %d, ...  ",
     {{{3, 1}}}, {}, {a, a_times<2>, a_times<4>, a_times<16>}, a_times<8>},
    {7315, "\n\n\n Welche Zahl steht anstelle der ?? \n Zahlenreihe: %d, %d, %d, %d, %d, ??  ",
     {{{3, 1}, {3, 2}}}, {}, {a, a_plus_b, a_plus_b_minus_1, a_plus_2b_minus_1, a_plus_2b_minus_2}, a_plus_3b_minus_2},
    {7316, "\n\n\nLumi hat %d Stäbe.\nWie viele Vierecke kann sie damit legen? ", {{{8, 2}}}, {}, {a_times<4>}, a},
    {7317, "\n\n\nTavi hat %d Stäbe.\nWie viele Dreiecke kann sie damit legen? ", {{{8, 2}}}, {}, {a_times<3>}, a},
    {7318, "\n\n\nMerela hat %d Stäbe.\nWie viele Sechsecke kann sie damit legen? ", {{{8, 2}}}, {}, {a_times<6>}, a},
};

// Difficulty 2: both numbers missing. 7203 is built from (b, a), 7204 from the dividend a × b
// and the divisor a, so that the quotient is b.
constexpr TwoNumberRow pairs[] = {
    {7201, pair_plus, {{{18, 2}, {18, 2}}}, {}, Operation::plus, a, b, a_plus_b},
    {7202, pair_minus, {{{18, 2}, {18, 2}}}, Ordering::a_at_least_b, Operation::minus, a, b, a_minus_b},
    {7203, pair_times, {{{8, 2}, {9, 2}}}, {}, Operation::times, b, a, a_times_b},
    {7204, pair_divided, {{{8, 2}, {9, 2}}}, {}, Operation::divided, a_times_b, a, b},
    {7205, pair_plus, {{{98, 2}, {98, 2}}}, {}, Operation::plus, a, b, a_plus_b},
    {7206, pair_minus, {{{98, 2}, {98, 2}}}, Ordering::a_at_least_b, Operation::minus, a, b, a_minus_b},
};
// clang-format on

// clang-format off
constexpr LevelRows levels[] = {
    {7, 3, {{
        {.options = {OptionBuilder::none}},
        {.options = near_sorted_two_lists,
         .input = AnswerInput::two_number, .solution = SolutionLine::two_numbers},
        {.options = near_shuffled},
    }}, time_limits(10, 25, 30)},
};
// clang-format on

constexpr VariantTable variants[] = {
    variant_table<run_missing_sign_row>(missing_signs),
    variant_table<run_task_row>(rows),
    variant_table<run_two_number_row>(pairs),
};

} // namespace

LevelSource level_07_source() { return {levels, variants}; }

} // namespace kubolux
