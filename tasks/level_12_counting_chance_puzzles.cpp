// Level 12: counting squares and cubes in drawn figures, number puzzles, the die and the wheel
// of fortune, and word problems.
//
// Sections: the number puzzles and word problems as task rows; the counting figures, the die,
// the wheel and the other irregular variants as routines; the options that must not fit the
// question twice; the case-table rows; the tables of variants.
#include "figures/diagrams.h"
#include "tasks/task_generator.h"

#include <algorithm>
#include <array>
#include <string>

namespace kubolux {

namespace {

using namespace terms;

// The first 55 primes; prime(1) = 2.
constexpr std::array<int, 55> primes = {
    2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,  61,  67,
    71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163,
    167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251, 257};
constexpr int prime(int i) { return primes[static_cast<std::size_t>(i - 1)]; }

// ---- Terms of the rows ------------------------------------------------------------------------

FormatValue ten_c(const Numbers& n) { return 10 * n.c; }
FormatValue ten_d(const Numbers& n) { return 10 * n.d; }

// 12201: the son a, the father f = b times as old.
FormatValue son_plus_father(const Numbers& n) { return n.a + n.a * n.b; }
// 12202: the lens enlarges 2a times, the beetle is b mm long.
FormatValue enlarged(const Numbers& n) { return 2 * n.a * n.b; }
FormatValue games_of_everyone_against_everyone(const Numbers& n) { return (n.a - 1) * n.a / 2; }
FormatValue digit_sum(const Numbers& n) { return n.a + n.b + n.c + n.d; }
// 12209: the palindrome with the digits a, b, c, b, a.
FormatValue palindrome(const Numbers& n) {
    return 10000 * n.a + 1000 * n.b + 100 * n.c + 10 * n.b + n.a;
}
// 12211: the primes from p(a + 2) on.
FormatValue prime_2(const Numbers& n) { return prime(n.a + 2); }
FormatValue prime_3(const Numbers& n) { return prime(n.a + 3); }
FormatValue prime_4(const Numbers& n) { return prime(n.a + 4); }
FormatValue prime_5(const Numbers& n) { return prime(n.a + 5); }
FormatValue prime_6(const Numbers& n) { return prime(n.a + 6); }
// 12212: how many different three-digit numbers the six arrangements of a, b, c give; an
// arrangement that starts with 0 (015) is a two-digit number and does not count.
FormatValue different_arrangements(const Numbers& n) {
    const auto value = [](int first, int second, int third) {
        return 100 * first + 10 * second + third;
    };
    std::array<int, 6> values = {value(n.a, n.b, n.c), value(n.a, n.c, n.b), value(n.b, n.a, n.c),
                                 value(n.b, n.c, n.a), value(n.c, n.a, n.b), value(n.c, n.b, n.a)};
    std::sort(values.begin(), values.end());
    const auto distinct = std::unique(values.begin(), values.end());
    return static_cast<int>(
        std::count_if(values.begin(), distinct, [](int number) { return number >= 100; }));
}

// 12301: n = 2b bottles at a,50 Euro, in doubles, truncated (exact, as n is even).
FormatValue gift_box_price(const Numbers& n) { return static_cast<int>(2 * n.b * (n.a + 0.5)); }
FormatValue pages_left(const Numbers& n) { return 10 * n.a - 10 * n.b; }
FormatValue minutes_of_hours(const Numbers& n) { return 60 * n.a + n.b; }
// 12304: from a.b to (a + c + 1).d o'clock.
FormatValue end_hour(const Numbers& n) { return n.a + n.c + 1; }
FormatValue minutes_between(const Numbers& n) { return 60 * (n.c + 1) + n.d - n.b; }
// 12305: four chairs at 5a + 10 and two armchairs at 25b.
FormatValue chair_price(const Numbers& n) { return 5 * n.a + 10; }
FormatValue armchair_price(const Numbers& n) { return 25 * n.b; }
FormatValue furniture_total(const Numbers& n) { return 4 * (5 * n.a + 10) + 2 * (25 * n.b); }
// 12306: a car at 500a + 10000, c rates of 50b.
FormatValue car_price(const Numbers& n) { return 500 * n.a + 10000; }
FormatValue monthly_rate(const Numbers& n) { return 50 * n.b; }
FormatValue down_payment(const Numbers& n) { return 500 * n.a + 10000 - 50 * n.b * n.c; }
// 12307: a mountain bikes earning 10c each, b racing bikes earning 10d each.
FormatValue bike_earnings(const Numbers& n) { return n.a * (10 * n.c) + n.b * (10 * n.d); }
FormatValue three_a_plus_b(const Numbers& n) { return 3 * (n.a + n.b); }
FormatValue legs(const Numbers& n) { return 2 * n.a + 4 * n.b; }
// 12311 and 12317: a kg at c Euro and b kg at d Euro.
FormatValue market_total(const Numbers& n) { return n.a * n.c + n.b * n.d; }
// 12313: the series a, a + b, ..., a + 4b; its last number.
FormatValue a_plus_4b(const Numbers& n) { return n.a + 4 * n.b; }
// 12318 to 12320: the ages a, a + 1, a + 2 of Lumi, Merela and Tavi.
FormatValue ages_together(const Numbers& n) { return 3 * n.a + 3; }
FormatValue a_plus_1(const Numbers& n) { return n.a + 1; }
FormatValue a_plus_2(const Numbers& n) { return n.a + 2; }
FormatValue times_a_less_a(const Numbers& n) { return n.a * n.b - n.b; }

constexpr const char* minus_b_question = "\n\n\n Die Summe zweier Zahlen ist %d.\n Ihre Differenz "
                                         "ist %d \n Welche Zahl ist die kleinere der beiden?";
constexpr const char* series_question =
    "\n\n\n Welche Zahl steht anstelle der  ?? \n Zahlenreihe: %d, %d, ??, %d, %d, ...  ";
constexpr const char* market_fruit =
    "\n\n\n Tim kauft auf dem Markt für %d EUR Obst.\n Er nimmt %d kg Birnen zu %d EUR pro kg.\n "
    "Wie viel EUR kostet ein kg Äpfel,\n wenn er %d kg davon gekauft hat?";
constexpr const char* market_vegetables =
    "\n\n\n Samuel kauft auf dem Markt für %d EUR Gemüse.\n Er nimmt %d kg Karotten zu %d EUR pro "
    "kg.\n Wie viel EUR kostet ein kg Tomaten,\n wenn er %d kg davon gekauft hat?";

constexpr std::array<Range, 4> sum_and_difference = {{{4, 6}, {4, 1}}};
constexpr std::array<Range, 4> market = {{{6, 3}, {6, 2}, {3, 1}, {3, 1}}};
constexpr std::array<Range, 4> age_of_lumi = {{{7, 3}}};

// clang-format off
constexpr TaskRow rows[] = {
    // Difficulty 2: number puzzles. 12209 and 12211 show their candidates as the options.
    {12201, "\n\n\n Vater und Sohn sind zusammen %d Jahre alt.\n Der Vater ist %dmal älter als der Sohn.\n Wie alt ist der Sohn? ",
     {{{5, 6}, {4, 4}}}, {}, {son_plus_father, b}, a},
    {12202, "\n\n\n Eine Lupe vergrößert %dfach.\n Ein Käfer erscheint unter der Lupe %d mm groß.\n Wie viel mm ist er in Wirklichkeit groß?",
     {{{5, 1}, {5, 1}}}, {}, {a_times<2>, enlarged}, b},
    {12203, "\n\n\n Die Summe zweier Zahlen ist %d.\n Ihre Differenz ist %d.\n Welche Zahl ist die größere der beiden?",
     sum_and_difference, {}, {a_plus_b, a_minus_b}, a},
    {12204, minus_b_question, sum_and_difference, {}, {a_plus_b, a_minus_b}, b},
    {12205, "\n\n\n Die Summe zweier Zahlen ist %d.\n Ihr Produkt ist %d. \n Welche Zahl ist die größere der beiden?",
     sum_and_difference, {}, {a_plus_b, a_times_b}, a},
    {12206, "\n\n\n Die Summe zweier Zahlen ist %d.\n Ihr Produkt ist %d. \n Welche Zahl ist die kleinere der beiden?",
     sum_and_difference, {}, {a_plus_b, a_times_b}, b},
    {12207, "\n\n\n %d Schachspieler wollen ein Turnier austragen.\n Jeder soll gegen jeden eine Partie spielen.\n Wie viele Partien sind insgesamt zu spielen?",
     {{{4, 3}}}, {}, {a}, games_of_everyone_against_everyone},
    {12208, "\n\n\n Wie lautet die Quersumme der Zahl %d%d%d%d?",
     {{{9, 1}, {10, 0}, {10, 0}, {9, 1}}}, {}, {a, b, c, d}, digit_sum},
    {12209, "\n\n\n Welche der Zahlen ist ein Zahlenpalindrom?\n (Palindrome lesen sich von vorn und hinten gleich)",
     {{{9, 1}, {10, 0}, {10, 0}}}, {}, {}, palindrome},
    {12211, "\n\n\n Welche Zahl folgt in dieser Reihe?\n %d, %d, %d, %d, ?",
     {{{10, 1}}}, {}, {prime_2, prime_3, prime_4, prime_5}, prime_6},
    {12212, "\n\n\nWie viele dreistellige Zahlen lassen sich aus den\nZiffern %d, %d, %d bilden?",
     {{{10, 0}, {10, 0}, {10, 0}}}, {}, {a, b, c}, different_arrangements},

    // Difficulty 3: word problems.
    {12301, "\n\n\n Eine Flasche Saft kostet %d,50 Euro.\n Wie teuer ist ein Geschenkkarton,\n in dem %d Flaschen sind? ",
     {{{7, 3}, {3, 1}}}, {}, {a, b_times<2>}, gift_box_price},
    {12302, "\n\n\n Anna liest ein Buch, das %d Seiten umfasst.\n Sie muss noch %d Seiten lesen.\n Wie viele Seiten hat sie schon geschafft? ",
     {{{10, 30}, {10, 10}}}, {}, {a_times<10>, pages_left}, b_times<10>},
    {12303, "\n\n\n Wie viele Minuten sind %dh %d min? ",
     {{{3, 1}, {55, 5}}}, {}, {a, b}, minutes_of_hours},
    {12304, "\n\n\n Felix sitzt von %d.%2.2d Uhr bis %d.%2.2d Uhr\n am Computer. Wie viele Minuten sind das? ",
     {{{3, 15}, {55, 5}, {3, 0}, {55, 5}}}, {}, {a, b, end_hour, d}, minutes_between},
    {12305, "\n\n\n Frau Schneider kauft vier Stühle und zwei Sessel.\n Ein Stuhl kostet %d EUR.\n Insgesamt bezahlt sie %d EUR.\n Wie viel kostet ein Sessel? ",
     {{{5, 0}, {4, 3}}}, {}, {chair_price, furniture_total}, armchair_price},
    {12306, "\n\n\n Herr Müller kauft ein Auto für %d EUR.\n Er zahlt %d EUR an.\n Den Rest will er in %d gleichen\n Monatsraten bezahlen. Wie groß ist jede Rate? ",
     {{{5, 1}, {5, 5}, {5, 5}}}, {}, {car_price, down_payment, c}, monthly_rate},
    {12307, "\n\n\n Ein Fahrradhändler verdient %d EUR an einem\n Mountainbike und %d EUR an einem Straßenrennrad.\n Wie groß ist sein Verdienst, wenn er\n %d Mountainbikes und %d Rennräder verkauft? ",
     {{{5, 3}, {5, 3}, {5, 3}, {5, 5}}}, {}, {ten_c, ten_d, a, b}, bike_earnings},
    {12309, "\n\n\n An der Bushaltestelle stehen %d Personen.\n Ein Drittel davon sind Kinder. \n Wie viele Mädchen stehen an der Haltestelle,\n wenn %d  Jungen gezählt werden? ",
     {{{5, 5}, {5, 5}}}, {}, {three_a_plus_b, b}, a},
    {12310, "\n\n\n Ein Bauer hat %d Hühner und %d Kühe.\n Wie viele Beine sind das insgesamt? ",
     {{{6, 10}, {3, 8}}}, {}, {a, b}, legs},
    {12311, market_fruit, market, {}, {market_total, a, c, b}, d},
    {12312, "\n\n\n Von den %d Schülern einer Klasse kann ein Viertel\n der Schüler noch nicht schwimmen. \n %d Mädchen können nicht schwimmen.\n Wie viele Jungen können noch nicht schwimmen? ",
     {{{4, 5}, {3, 2}}}, {}, {a_times<4>, b}, a_minus_b},
    {12313, "\n\n\n Welche Zahl steht anstelle der  ?? \n Zahlenreihe: %d, %d, ??, %d, %d, ...  ",
     {{{20, 1}, {10, 4}}}, {}, {a, a_plus_b, a_plus_3b, a_plus_4b}, a_plus_2b},
    {12314, series_question, {{{5, 1}}}, {}, {a, a_times<2>, a_times<8>, a_times<16>}, a_times<4>},
    {12315, series_question, {{{4, 1}}}, {}, {a, a_times<3>, a_times<27>, a_times<81>}, a_times<9>},
    {12317, market_vegetables, market, {}, {market_total, a, c, b}, d},
    {12318, "\n\n\nTavi ist ein Jahr älter als Merela und Merela ist\nein Jahr älter als Lumi.\nAlle zusammen sind %d Jahre alt.\nWie alt ist Tavi?",
     age_of_lumi, {}, {ages_together}, a_plus_2},
    {12319, "\n\n\nTavi ist ein Jahr älter als Merela und Merela ist\nein Jahr älter als Lumi.\nAlle zusammen sind %d Jahre alt.\nWie alt ist Lumi?",
     age_of_lumi, {}, {ages_together}, a},
    {12320, "\n\n\nTavi ist ein Jahr älter als Merela und Merela ist\nein Jahr älter als Lumi.\nAlle zusammen sind %d Jahre alt.\nWie alt ist Merela?",
     age_of_lumi, {}, {ages_together}, a_plus_1},
    {12321, "\n\n\nSamuel denkt sich eine Zahl aus. Wenn er diese Zahl\nmit %d multipliziert und dann die\nausgedachte Zahl subtrahiert, so erhält er %d.\nWelche Zahl hat er sich ausgedacht? ",
     {{{17, 2}, {3, 0}}}, {}, {a, times_a_less_a}, b},
};
// clang-format on

// ---- Routines -------------------------------------------------------------------------------

// The counting figures of difficulty 1: the figure at (250, 150) with cells of 20 draws its
// sizes, the answer follows from them, then the question.
using CountedFigure = DrawnSizes (*)(RandomSource&, LineList&, int, int, int);

void count_in_figure(TaskContext& t, CountedFigure draw, const char* question,
                     int (*count)(int width, int height, int third)) {
    const DrawnSizes sizes = draw(t.random(), t.figure(), 250, 150, 20);
    t.answer(count(sizes.width, sizes.height, sizes.third));
    t.ask(question);
}

int cells(int width, int height, int) { return width * height; }
int cubes(int width, int height, int depth) { return width * height * depth; }
int half_of_the_cells(int width, int height, int) { return width * height / 2; }

// The die (12213): which number a throw shows most often, read from the six faces of a net.
// The faces F1 to F4 are the row, F5 lies below and F6 above the second square.
using DieFaces = std::array<int, 6>;

// The number with the highest count on the faces, or 0 when two different numbers tie for it.
int most_frequent_face(const DieFaces& faces) {
    std::array<int, 7> counts{};
    for (const int face : faces)
        ++counts[static_cast<std::size_t>(face)];
    int best = 1;
    for (int number = 2; number <= 6; ++number)
        if (counts[static_cast<std::size_t>(number)] > counts[static_cast<std::size_t>(best)])
            best = number;
    for (int number = 1; number <= 6; ++number)
        if (number != best &&
            counts[static_cast<std::size_t>(number)] == counts[static_cast<std::size_t>(best)])
            return 0;
    return best;
}

void run_die(TaskContext& t) {
    LineList& lines = t.figure();
    draw_cube_net(lines, 100, 120, 50);
    t.task().answer_mode = AnswerMode::count;
    DieFaces faces{};
    int answer = 0;
    if (t.r(20) == 0) {
        // One throw in twenty: x on four faces.
        const int x = t.r(6) + 1;
        const int y = t.r(6) + 1;
        const int z = t.r(6) + 1;
        faces = {x, y, x, x, z, x};
        answer = x;
    } else {
        // x on two faces, four more numbers; a throw whose highest count is shared is thrown
        // again.
        int x = 0, q = 0, s = 0, u4 = 0, u5 = 0;
        do {
            x = t.r(6) + 1;
            q = t.r(6) + 1;
            s = t.r(6) + 1;
            u4 = t.r(6) + 1;
            u5 = t.r(6) + 1;
            answer = most_frequent_face({x, q, s, u4, u5, x});
        } while (answer == 0);
        const std::array<DieFaces, 7> layouts = {{
            {x, q, s, u4, u5, x},
            {q, x, s, u4, u5, x},
            {q, s, x, u4, u5, x},
            {q, s, u4, x, u5, x},
            {q, s, x, u4, x, u5},
            {q, s, u5, u4, x, x},
            {q, s, u5, x, x, u4},
        }};
        faces = layouts[static_cast<std::size_t>(t.r(7))];
    }
    for (int face = 1; face <= 6; ++face) {
        const Point corner = cube_net_face_corner(100, 120, 50, face);
        draw_number_label(lines, corner.x + 15, corner.y + 8,
                          faces[static_cast<std::size_t>(face - 1)]);
    }
    lines.put_backing_behind();
    t.answer(answer);
    t.ask("\n\n\nWelche Ziffer wird bei diesem Würfel\nam häufigsten geworfen?");
}

// The wheel of fortune (12214): the number of the largest sector of each layout 1 to 10.
constexpr std::array<int, wheel_layout_count> largest_sector = {1, 2, 3, 4, 5, 5, 5, 2, 3, 6};

void run_wheel(TaskContext& t) {
    const int layout = t.r(10) + 1;
    t.task().answer_mode = AnswerMode::count;
    draw_wheel_of_fortune(t.figure(), 250, 200, 90, 0.0, 360.0, layout);
    t.figure().put_backing_behind();
    t.answer(largest_sector[static_cast<std::size_t>(layout - 1)]);
    t.ask("\n\n\nDas Glücksrad wird gedreht.\nBei welcher Zahl wird das Glücksrad mit der\n"
          "größten Wahrscheinlichkeit stehen bleiben? ");
}

// 12210: the task keeps the divisor, so that the options can keep off its multiples.
void run_divisible(TaskContext& t) {
    const int divisor = t.r(5) + 11;
    const int factor = t.r(3) + 1;
    t.task().divisor = divisor;
    t.answer(divisor * factor);
    t.ask("\n\n\n Welche der Zahlen lässt sich durch %d teilen?", {divisor});
}

// 12308: each product's left factor is drawn before its right one.
void run_savings(TaskContext& t) {
    const int first_left = t.r(4) + 5;
    const int first_right = t.r(2) + 4;
    const int first_rate = first_left * first_right;
    const int second_left = t.r(3) + 3;
    const int second_right = t.r(2) + 4;
    const int second_rate = second_left * second_right;
    const int first_months = t.r(4) + 2;
    const int second_months = t.r(4) + 2;
    t.ask("\n\n\n Lena will %d EUR sparen. %d Monate kann sie sich\n jeweils monatlich %d EUR "
          "zurücklegen.\n Den Rest will sie in %d Monaten sparen.\n Wie viel Euro sind das pro "
          "Monat? ",
          {first_rate * first_months + second_rate * second_months, first_months, first_rate,
           second_months});
    t.answer(second_rate);
}

// 12316: litres in quarters, a decimal answer with 3 decimals.
void run_punch(TaskContext& t) {
    const double first = (t.r(6) + 2) * 0.25;
    const double second = (t.r(6) + 2) * 0.25;
    const double third = (t.r(6) + 2) * 0.25;
    t.task().answer_mode = AnswerMode::decimal;
    t.decimal_answer(first + second + third, 3);
    t.ask("\n\n\nLumi hat in ihrem Gefäß %2.3f Liter Apfelsaft,\nMerela hat %2.3f Liter "
          "Mineralwasser und Tavi\n%2.3f Liter Johannisbeersaft.\nWie viel Liter Punsch können "
          "sie daraus machen?",
          {first, second, third});
}

constexpr Routine routines[] = {
    {12101,
     [](TaskContext& t) {
         count_in_figure(t, draw_square_grid,
                         "\n\n\n  Wie viele kleine Quadrate enthält das Rechteck? ", cells);
     }},
    {12102,
     [](TaskContext& t) {
         count_in_figure(t, draw_cube_block, "\n\n\n  Wie viele kleine Würfel enthält der Quader? ",
                         cubes);
     }},
    {12103,
     [](TaskContext& t) {
         count_in_figure(t, draw_grid_triangle_square,
                         "\n\n\n  Wie viele kleine Quadrate enthält das Dreieck?\n  (zwei halbe "
                         "Quadrate sind ein ganzes)  ",
                         half_of_the_cells);
     }},
    {12104,
     [](TaskContext& t) {
         count_in_figure(t, draw_grid_triangle_rectangle,
                         "\n\n\n  Wie viele kleine Quadrate enthält das Dreieck?\n  (gehe vom "
                         "Rechteck aus)  ",
                         half_of_the_cells);
     }},
    {12210, run_divisible},
    {12213, run_die},
    {12214, run_wheel},
    {12308, run_savings},
    {12316, run_punch},
};

// ---- Options that fit the question once -------------------------------------------------------

bool reads_the_same_both_ways(int value) {
    if (value < 0)
        return false;
    const std::string digits = std::to_string(value);
    return std::equal(digits.begin(), digits.end(), digits.rbegin());
}

// Raises each option after the first (the answer) by 1 while it fits the question as well or
// equals another option, so that exactly one box fits; no draw.
void keep_one_fitting_option(OptionSlots<int>& slots, const Task& task,
                             bool (*fits)(const Task&, int)) {
    const int count = std::clamp(task.option_count, 1, option_slots);
    const auto equals_another = [&](int k) {
        for (int other = 1; other <= count; ++other)
            if (other != k &&
                slots[static_cast<std::size_t>(other)] == slots[static_cast<std::size_t>(k)])
                return true;
        return false;
    };
    for (int k = 2; k <= count; ++k)
        while (fits(task, slots[static_cast<std::size_t>(k)]) || equals_another(k))
            ++slots[static_cast<std::size_t>(k)];
}

void keep_one_palindrome(OptionSlots<int>& slots, const Task& task) {
    keep_one_fitting_option(slots, task,
                            [](const Task&, int value) { return reads_the_same_both_ways(value); });
}

void keep_one_multiple(OptionSlots<int>& slots, const Task& task) {
    keep_one_fitting_option(slots, task, [](const Task& t, int value) {
        return t.divisor != 0 && value % t.divisor == 0;
    });
}

// ---- Case-table rows --------------------------------------------------------------------------

// Difficulty 2 by answer mode: the numbers 1 to 6 shuffled, or options upward from the answer,
// distinct, shuffled, around the offset of the task before (none is drawn).
CaseRow puzzle_row(const Task& task, int code) {
    if (task.answer_mode == AnswerMode::count)
        return {.options = {OptionBuilder::count, OptionOrder::shuffle}};
    OptionRecipe upward{OptionBuilder::upward, OptionOrder::shuffle, false, false};
    if (code == 12209)
        upward.after_distinct = keep_one_palindrome;
    if (code == 12210)
        upward.after_distinct = keep_one_multiple;
    return {.options = upward};
}

// Difficulty 3 by answer mode: the decimal answer of 12316 among scaled decimal options, read
// as a decimal; the others upward, distinct, shuffled.
CaseRow word_problem_row(const Task& task, int) {
    if (task.answer_mode == AnswerMode::decimal)
        return {.options = {OptionBuilder::scaled_decimal},
                .input = AnswerInput::decimal,
                .solution = SolutionLine::decimal_wide};
    return {.options = {OptionBuilder::upward, OptionOrder::shuffle}};
}

// clang-format off
constexpr LevelRows levels[] = {
    // The table starts with 20, 40 and 60 seconds; before each task 10 are stored.
    {12, 4, {{{.board_kind_after = BoardKind::numbers, .options = near_sorted},
              {.options = {}, .after_generator = puzzle_row},
              {.options = {}, .after_generator = word_problem_row}}},
     {{{20, 10}, {40, 10}, {60, 10}}}},
};
// clang-format on

constexpr VariantTable variants[] = {
    variant_table<run_task_row>(rows),
    variant_table<run_routine>(routines),
};

} // namespace

LevelSource level_12_source() { return {levels, variants}; }

} // namespace kubolux
