// What is read aloud: questions of each kind as the child hears them, the boxes of every board,
// every question of the catalogue over a few seeds in words only, with all its numbers, the
// solution of each board and the end of a game.
#include "game/answer_board.h"
#include "game/figure_board.h"
#include "game/game_loop.h"
#include "game/number_words.h"
#include "game/spoken_text.h"
#include "tasks/task_generator.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// The table runs from raw task text to the full spoken sentence, so the blanks, capital letters
// and closing mark of the result are checked along with the words. EXPECT_EQ lets the loop go on
// after a mismatch, and the name of the row tells which case differed.
TEST(SpokenQuestion, ReadsEachKindOfQuestionAsAChildHearsIt) {
    struct Case {
        const char* name;
        const char* question;
        BoardKind board = BoardKind::numbers;
        AnswerMode mode = AnswerMode::one_number;
        const char* spoken = "";
    };
    constexpr BoardKind numbers = BoardKind::numbers;
    constexpr AnswerMode one = AnswerMode::one_number;
    // Rows to keep in mind when changing the reader: "8.500km" loses its trailing zeros and
    // becomes "Acht Komma fünf Kilometer"; "1,000 l" is one litre, not a thousand; "3,50 Euro"
    // becomes "drei Euro fünfzig" but "0,50 EUR" becomes "fünfzig Cent". A line break before "wie
    // Rebecca" simply joins the lines, while the one between "24 EUR" and "Wie viel" becomes a
    // full stop.
    const Case cases[] = {
        {"sum", "\n\n\n 3   +   4  = ??    ", numbers, one, "Drei plus vier ist wie viel?"},
        {"missing number", "\n\n\n 9  +  ?  = 16 ", numbers, one,
         "Neun plus wie viel ist sechzehn?"},
        {"signs", "\n\n\n 8 * 6 - 4 · 2 : 2 = ?? ", numbers, one,
         "Acht mal sechs minus vier mal zwei geteilt durch zwei ist wie viel?"},
        {"missing divisor", "\n\n\n 45   :   ??  = 5 ", numbers, one,
         "Fünfundvierzig geteilt durch wie viel ist fünf?"},
        {"negative number", "\n\n\n -3 + 5 = ?? ", numbers, one,
         "Minus drei plus fünf ist wie viel?"},
        {"comparisons", "\n\n\n 2 < 3 und 5 > 4 ", numbers, one,
         "Zwei ist kleiner als drei und fünf ist größer als vier."},
        {"in words", "\n\n\n 30 ist die Hälfte von ?? ", numbers, one,
         "Dreißig ist die Hälfte von wie viel?"},
        {"result of a sentence", "\n\n\n Multipliziere 1 mit 10; Ergebnis = ?", numbers, one,
         "Multipliziere eins mit zehn, Ergebnis ist wie viel?"},
        {"decimal point", "\n\n\n  8.500km + 1500m = ?? m  ", numbers, AnswerMode::decimal,
         "Acht Komma fünf Kilometer plus tausendfünfhundert Meter ist wie viel Meter?"},
        {"decimal comma", "\n\n\n  0,500km + 1500m = ?? km  ", numbers, AnswerMode::decimal,
         "Null Komma fünf Kilometer plus tausendfünfhundert Meter ist wie viel Kilometer?"},
        {"a whole decimal", "\n\n\n  1,000 l Saft und 2,00 m Schnur  ", numbers, one,
         "Ein Liter Saft und zwei Meter Schnur."},
        {"money", "\n\n\n Eine Flasche kostet 3,50 Euro, ein Glas 0,50 EUR\n und ein Teller 1 €.",
         numbers, one,
         "Eine Flasche kostet drei Euro fünfzig, ein Glas fünfzig Cent und ein Teller ein Euro."},
        {"division", "\n\n\n 42 : 7 = ?? ", numbers, one,
         "Zweiundvierzig geteilt durch sieben ist wie viel?"},
        {"place of a digit", "\n\n\n  Welche Ziffer hat die H-Stelle: 382060 ??", numbers, one,
         "Welche Ziffer hat die Hunderterstelle, dreihundertzweiundachtzigtausendsechzig?"},
        {"weights", "\n\n\n  5.5t + 1500kg = ?? t  ", numbers, AnswerMode::decimal,
         "Fünf Komma fünf Tonnen plus tausendfünfhundert Kilogramm ist wie viel Tonnen?"},
        {"one of a unit", "\n\n\n  Wie viel Minuten sind 1 h und 1 min ??  ", numbers, one,
         "Wie viel Minuten sind eine Stunde und eine Minute?"},
        {"units without a number", "\n\n\n Er nimmt 7 kg zu 2 EUR pro kg.\n Wie viel mm ?", numbers,
         one, "Er nimmt sieben Kilogramm zu zwei Euro pro Kilogramm. Wie viel Millimeter?"},
        {"place values", "\n\n\n  Welche Zahl ist das: 0HT 2ZT 0T 6H 7Z 1E ??", numbers, one,
         "Welche Zahl ist das, null Hunderttausender zwei Zehntausender null Tausender sechs "
         "Hunderter sieben Zehner ein Einer?"},
        {"times", "\n\n\n Felix sitzt von 17.59 Uhr bis 19.00 Uhr\n am Computer. ", numbers, one,
         "Felix sitzt von siebzehn Uhr neunundfünfzig bis neunzehn Uhr am Computer."},
        {"written with a number",
         "\n\n\n Er ist 5mal älter, 6fach groß, 4-stellig, mit einem 100-Euro-Schein\n und einem "
         "MP3-Player.",
         numbers, one,
         "Er ist fünfmal älter, sechsfach groß, vierstellig, mit einem hundert-Euro-Schein und "
         "einem MP drei-Player."},
        {"level 3 series",
         "\n\n\n Welche Zahl folgt als nächste ? \n Zahlenreihe: 3 , 7 , 6 , 10, 9, ? ", numbers,
         one, "Welche Zahl folgt als nächste? Was kommt nach drei, sieben, sechs, zehn, neun?"},
        {"series of the youngest", "\n\n\n Zahlenreihe: 5 , 10 , 15 , ? ", numbers, one,
         "Was kommt nach fünf, zehn, fünfzehn?"},
        {"series with a gap",
         "\n\n\n Welche Zahl steht anstelle der ?? \n Zahlenreihe: 2 , 4 , 8 , ?? , 32 , ...  ",
         numbers, one,
         "Welche Zahl steht anstelle der Lücke? Zwei, vier, acht, Lücke, zweiunddreißig, und so "
         "weiter."},
        {"series with its gap at the end",
         "\n\n\n Welche Zahl steht anstelle der ?? \n Zahlenreihe: 2 , 6 , 5 , 9 , 8 , ??  ",
         numbers, one,
         "Welche Zahl steht anstelle der Lücke? Was kommt nach zwei, sechs, fünf, neun, acht?"},
        {"series between blanks", "\n\n\n Welche Zahl folgt in dieser Reihe ?:\n 5  7  11  13 ?",
         numbers, one,
         "Welche Zahl folgt in dieser Reihe? Was kommt nach fünf, sieben, elf, dreizehn?"},
        {"numbers that are no series", "\n\n\n Es sind 5 Frauen, 5 Männer und\n 3 Mädchen.",
         numbers, one, "Es sind fünf Frauen, fünf Männer und drei Mädchen."},
        {"question marks of a sentence", "\n\n\n  Wie viel Stunden sind 180 Minuten ??  ", numbers,
         one, "Wie viel Stunden sind hundertachtzig Minuten?"},
        {"a question on the next line",
         "\n\n\n Ein Stuhl kostet 1 EUR.\n Sie bezahlt 24 EUR\n Wie viel kostet er ? ", numbers,
         one, "Ein Stuhl kostet ein Euro. Sie bezahlt vierundzwanzig Euro. Wie viel kostet er?"},
        {"a sentence on the next line", "\n\n\n Pascal hat doppelt so viele\n wie Rebecca.",
         numbers, one, "Pascal hat doppelt so viele wie Rebecca."},
        {"brackets", "\n\n\n  Wie viele enthält das Dreieck?\n  (zähle auch die halben mit)  ",
         numbers, one, "Wie viele enthält das Dreieck? Zähle auch die halben mit."},
        {"comparison board", "\n\n\n  273  ??  548  ", BoardKind::comparison, one,
         "Zweihundertdreiundsiebzig, Lücke, fünfhundertachtundvierzig. Welches Zeichen gehört in "
         "die Lücke? Ist kleiner als, ist gleich oder ist größer als?"},
        {"operator board", "\n\n\n 18   ?   21  = 39  ", BoardKind::operators, one,
         "Achtzehn, Lücke, einundzwanzig ist neununddreißig. Welches Rechenzeichen gehört in die "
         "Lücke? Plus, minus, mal oder geteilt durch?"},
        {"two-number board", "\n\n\n ??   +   ??  = 13   ", numbers, AnswerMode::two_numbers,
         "Wie viel plus wie viel ist dreizehn? Wähle eine Zahl aus der oberen und eine aus der "
         "unteren Reihe."},
        {"figure board", "\n\n\n  Klicke auf die Raute! ", BoardKind::plane_figures, one,
         "Klicke auf die Raute!"},
        {"other signs", "\n\n\n 50 % # & = ?? €", numbers, one,
         "Fünfzig Prozent ist wie viel Euro?"},
        {"nothing", "\n\n\n   ", numbers, one, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spoken_question(c.question, c.board, c.mode), c.spoken) << c.name;
}

// ---- Every question of the catalogue

// The number written in the question at `at`, and whether a letter or hyphen follows it
// directly (as in "5mal", "19,500km").
struct WrittenNumber {
    // Kept exactly as written, separator included, because the catalogue test searches the
    // question for this text followed by " Uhr" and also passes it to the functions that turn
    // written numbers into words.
    std::string text;
    bool joined = false;
    bool money = false; // euros follow it
};

// Collects the numbers from left to right, the order in which the catalogue test expects to hear
// them. A sign is not part of a number, so "-3 + 5" gives "3" and "5".
std::vector<WrittenNumber> numbers_in(const std::string& question) {
    // A separator belongs to the number only when a digit follows at once: "17.59" is one number,
    // "3 , 7" is two, and "10." at the end of a sentence gives "10". Being static, the pattern is
    // built once and not for each question.
    static const std::regex number(R"(\d+(?:[.,]\d+)?)");
    std::vector<WrittenNumber> found;
    for (auto it = std::sregex_iterator(question.begin(), question.end(), number);
         it != std::sregex_iterator(); ++it) {
        const std::size_t end = static_cast<std::size_t>(it->position() + it->length());
        // A number that ends the question is treated as if a blank followed, so it does not count
        // as joined.
        const char next = end < question.size() ? question[end] : ' ';
        // Only blanks are skipped, so a currency on the next line does not make the number money.
        const std::size_t unit = question.find_first_not_of(' ', end);
        // The npos test has to come first, since compare throws when its start lies beyond the end
        // of the string. In "100-Euro-Schein" the first character after the number is the hyphen,
        // so that number is joined but is not money.
        const bool money = unit != std::string::npos && (question.compare(unit, 3, "EUR") == 0 ||
                                                         question.compare(unit, 4, "Euro") == 0);
        found.push_back(
            {it->str(), std::isalpha(static_cast<unsigned char>(next)) || next == '-', money});
    }
    return found;
}

// Any byte from 0x80 up counts as part of a letter, because an umlaut or ß is made of such bytes
// in UTF-8. The cast is needed: where char is signed, these bytes are negative, and isalpha is not
// defined for them.
bool is_letter_byte(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

// Where the words begin at a word's start in the text from `from` on, lower case; a numeral
// written with its suffix may go on in letters. npos when they do not stand there.
std::size_t find_words(const std::string& text, const std::string& words, std::size_t from,
                       bool may_go_on) {
    // After a hit inside another word the search goes on one byte further. Looking for "ein" in
    // "kein ein" first finds position 1, turns it down because of the "k" before it, and then
    // returns 5.
    for (std::size_t at = text.find(words, from); at != std::string::npos;
         at = text.find(words, at + 1)) {
        const bool starts = at == 0 || !is_letter_byte(text[at - 1]);
        const std::size_t end = at + words.size();
        // Without this test "drei" would be found at the front of "dreißig", whose ß starts with a
        // byte that counts as a letter. may_go_on lifts the test for numerals with a suffix, so
        // that "fünf" is found in "fünfmal".
        const bool ends =
            end == text.size() || !is_letter_byte(text[end]) || may_go_on || text[end] == '-';
        if (starts && ends)
            return at;
    }
    return std::string::npos;
}

// Only words: letters (the German ones beyond ASCII too), blanks, the marks , . ? ! and a
// hyphen between letters.
std::string what_is_no_word(const std::string& spoken) {
    // The function returns the first piece that is not allowed, or an empty string when there is
    // none, so a failed comparison with "" prints the offending text itself.
    static const std::string german_letters[] = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"};
    for (std::size_t at = 0; at < spoken.size(); ++at) {
        const char c = spoken[at];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == ',' || c == '.' ||
            c == '?' || c == '!')
            continue;
        // The bounds are tested before the neighbours are read. A minus sign left in the text, as
        // in " - " or "-3", has no letter on both sides and is reported.
        if (c == '-' && at > 0 && at + 1 < spoken.size() && is_letter_byte(spoken[at - 1]) &&
            is_letter_byte(spoken[at + 1]))
            continue;
        const bool german = std::any_of(std::begin(german_letters), std::end(german_letters),
                                        [&](const std::string& letter) {
                                            return spoken.compare(at, letter.size(), letter) == 0;
                                        });
        if (german) {
            // Each of these letters takes two bytes in UTF-8. This step skips the second one,
            // which would otherwise be looked at alone and reported.
            ++at;
            continue;
        }
        // Four bytes are enough for one whole UTF-8 character, so a sign such as € appears
        // complete in the failure message. Near the end substr returns whatever is left.
        return spoken.substr(at, 4);
    }
    // A single question mark passes the loop as punctuation, so a placeholder that was copied
    // instead of spoken has to be looked for separately.
    if (spoken.find("??") != std::string::npos)
        return "??";
    return "";
}

// Lowers every ASCII capital, not just those at the start of words, and leaves Ä, Ö and Ü as they
// are. The catalogue test applies it to the heard text and to the expected reading alike, so "Null
// Komma" and "null Komma" compare as equal.
std::string lower_first_letters(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TEST(SpokenQuestion, EveryQuestionOfTheCatalogueIsReadInWordsWithAllItsNumbers) {
    ScriptedProgram s;
    Program& program = *s.program;
    set_up_main_screen(program);
    program.settings.task_count = 1;
    int questions = 0;
    for (const int code : known_task_codes()) {
        for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            // The random source starts from a value fixed by the seed and the code, so a failure
            // can be repeated without running the tasks before it.
            program.random.state = seed * 7919u + static_cast<std::uint32_t>(code);
            // A code holds the level, then one digit for the difficulty, then two for the task:
            // 3101 is level 3, difficulty 1, task 1, and 11307 would be level 11, difficulty 3,
            // task 7.
            program.settings.level = code / 1000;
            program.settings.difficulty = code / 100 % 10;
            program.game.task_index = 1;
            preset_task_record(program);
            set_up_task(program, code % 100);
            // This is a reference into the record, which the next round fills again, so it must
            // not be kept beyond this pass of the loop.
            const std::string& question = program.record.question;
            const std::string spoken = spoken_task(program);
            SCOPED_TRACE(std::to_string(code) + ": " + question + "\n -> " + spoken);
            ++questions;
            // A failed ASSERT leaves the whole test at once, so the remaining codes and the count
            // at the end are then not checked.
            ASSERT_FALSE(spoken.empty());
            EXPECT_EQ(what_is_no_word(spoken), "");

            // Every number in order, as its numeral; a time as its hours and minutes, an amount
            // of euros as money, and a one before a unit ("1 h", "1,000 l") as "ein" or "eine".
            const std::string heard = lower_first_letters(spoken);
            // Marks where the search for the next number starts, which is what makes the test
            // check the order of the numbers and not just their presence.
            std::size_t from = 0;
            for (const WrittenNumber& number : numbers_in(question)) {
                // The plain numeral is the starting point, and each condition below that holds
                // replaces it. The order of the conditions therefore matters: "1 EUR" is first
                // given its money words and then the forms of one, so the last match decides.
                std::vector<std::string> readings = {*written_number_words(number.text)};
                const std::size_t time = number.text.find_first_of(".,");
                // For "17.59 Uhr" the part before the separator is taken, and "siebzehn uhr" is
                // looked for in the lowered text.
                if (time != std::string::npos &&
                    question.find(number.text + " Uhr") != std::string::npos)
                    readings = {number_words(std::stoi(number.text.substr(0, time))) + " uhr"};
                if (number.money)
                    readings = {*money_words(number.text)};
                if (written_number_is_one(number.text))
                    readings = {"eins", "ein", "eine"};
                // npos is the largest value of its type, so std::min keeps the earliest reading
                // that was found and leaves npos standing when none was.
                std::size_t found = std::string::npos;
                for (const std::string& reading : readings)
                    found = std::min(found, find_words(heard, lower_first_letters(reading), from,
                                                       number.joined));
                ASSERT_NE(found, std::string::npos) << "the number " << number.text;
                // Moving past the first letter of the match keeps one spoken word from serving two
                // numbers: "5 Frauen, 5 Männer" needs "fünf" twice. The new start may lie inside a
                // word, but find_words accepts hits at the start of a word only.
                from = found + 1;
            }
        }
    }
    // With 353 codes and four seeds this is 1412 questions, so a loop that skipped codes could not
    // pass unnoticed. A new variant changes the 353 here and in the test of the task samples.
    EXPECT_EQ(questions, 353 * 4);
}

// Text no task prints is read without a digit or sign too, and broken UTF-8 is passed over
// without harm.
TEST(SpokenQuestion, OddTextIsReadInWordsToo) {
    // The wording is left open here; the result just has to consist of words. The long digit
    // strings exceed 32-bit and 64-bit integers, so the reader may not count on a number fitting.
    for (const char* odd : {"99999999999.59 Uhr", "?? ?? ??", ":", "1:2", "- - -", "1.2.3.4",
                            "12345678901234567890123", "((3))", "3 ?\n+ 4", "T 1T t 1t ..."})
        EXPECT_EQ(what_is_no_word(spoken_question(odd, BoardKind::numbers)), "") << odd;
    // These strings hold bytes that never occur in UTF-8 and characters cut off after their first
    // or second byte, two of them at the very end of the text. The result is not compared: the
    // calls just have to return.
    for (const char* broken : {"\xff\xfe kaputt \xc3", "\xe2\x88", "5\xc3"})
        spoken_question(broken, BoardKind::operators);
}

// ---- Boxes

TEST(SpokenBox, EachBoardReadsItsBoxesAsTheirValuesSignsOrFigures) {
    ScriptedProgram s;
    Program& program = *s.program;
    program.game.task_index = 1;
    TaskRecord& record = program.record;
    // Captures by reference and asks for the boxes anew on each call, so a change to the record
    // takes effect at the next box_words().
    const auto box_words = [&] {
        std::vector<std::string> words;
        const std::vector<BoardBox> boxes = board_boxes(program);
        for (std::size_t j = 0; j < boxes.size(); ++j)
            words.push_back(spoken_box(program, boxes[j], static_cast<int>(j)));
        return words;
    };

    record.option_count = 3;
    // Options are counted from 1: the 0 in front is a filler, and "null" is not among the expected
    // words.
    program.options.numbers[1] = {0, 7, -12, 105};
    EXPECT_EQ(box_words(), (std::vector<std::string>{"sieben", "minus zwölf", "hundertfünf"}));

    record.answer_mode = AnswerMode::decimal;
    // Two places are set, yet 3.5 is read without a trailing zero and 12 without any fraction.
    record.decimals = 2;
    program.options.decimals[1] = {0, 3.5, 0.25, 12};
    EXPECT_EQ(box_words(),
              (std::vector<std::string>{"drei Komma fünf", "null Komma zwei fünf", "zwölf"}));

    // The sign boards read their boxes as their question names the signs.
    record.board_kind = BoardKind::comparison;
    const std::vector<std::string> comparisons = box_words();
    EXPECT_EQ(comparisons,
              (std::vector<std::string>{"ist kleiner als", "ist gleich", "ist größer als"}));
    record.board_kind = BoardKind::operators;
    // The option count of 3 and the decimal mode from above still stand, yet four signs are
    // expected: on this board its kind decides the boxes.
    const std::vector<std::string> operators = box_words();
    EXPECT_EQ(operators, (std::vector<std::string>{"plus", "minus", "mal", "geteilt durch"}));
    for (const auto& [kind, words] : {std::pair{BoardKind::comparison, comparisons},
                                      std::pair{BoardKind::operators, operators}}) {
        // Lowered because the first sign opens a sentence in the question ("Plus, minus, ..."),
        // while its box says "plus".
        const std::string asked = lower_first_letters(spoken_question(" 1 ?? 2", kind));
        for (const std::string& word : words)
            EXPECT_NE(asked.find(word), std::string::npos) << word;
    }

    // Each box reads the figure the board draws in it, from the drawn first box on.
    for (const BoardKind kind : {BoardKind::plane_figures, BoardKind::angles_and_lines}) {
        record.board_kind = kind;
        // Starting at box 5 covers the case where six figures do not fit between the first box and
        // the last.
        for (const int first : {1, 5}) {
            record.first_figure_box = first;
            const std::vector<std::string> words = box_words();
            // Has to be an ASSERT, since the loop below indexes the words without a bounds check.
            ASSERT_EQ(words.size(), 6u);
            for (int figure = 1; figure <= 6; ++figure)
                EXPECT_EQ(words[static_cast<std::size_t>(figure_box_of(first, figure) - 1)],
                          figure_name(kind, figure));
        }
    }
}

// ---- Solutions and the end of a game

TEST(SpokenSolution, EachBoardSaysItsSolutionAsItShowsIt) {
    struct Case {
        const char* name;
        // Changes just the fields its case is about; the others keep what preset_task_record gave
        // them.
        std::function<void(TaskRecord&)> set_up;
        const char* spoken;
    };
    const Case cases[] = {
        {"number", [](TaskRecord& r) { r.correct_answer[1] = 42; },
         "Die Lösung war zweiundvierzig."},
        {"decimal",
         [](TaskRecord& r) {
             r.answer_mode = AnswerMode::decimal;
             r.decimals = 3;
             r.decimal_answer[1] = 0.5;
         },
         "Die Lösung war null Komma fünf."},
        {"whole decimal",
         [](TaskRecord& r) {
             r.answer_mode = AnswerMode::level_ten_decimal;
             r.decimals = 3;
             r.decimal_answer[1] = 155;
         },
         "Die Lösung war hundertfünfundfünfzig."},
        {"comparison",
         [](TaskRecord& r) {
             r.board_kind = BoardKind::comparison;
             // The third box of the comparison board. The solution names the sign without the
             // "ist" that the box itself reads.
             r.correct_answer[1] = 3;
         },
         "Die Lösung war größer als."},
        {"operators, every sign that makes the equation true",
         [](TaskRecord& r) {
             r.board_kind = BoardKind::operators;
             // 2 + 2 and 2 · 2 both give 4, while 2 - 2 is 0 and 2 : 2 is 1, so exactly two signs
             // have to be named.
             r.sign_equation = SignEquation{2, 2, 4};
         },
         "Die Lösung war plus oder mal."},
        {"figure",
         [](TaskRecord& r) {
             r.board_kind = BoardKind::plane_figures;
             r.first_figure_box = 5;
             r.correct_answer[1] = 3;
         },
         "Die Lösung war Kästchen drei, Drachen."},
        {"pair",
         [](TaskRecord& r) {
             r.answer_mode = AnswerMode::two_numbers;
             r.operation_sign = Operation::plus;
             r.correct_answer[1] = 40;
             r.second_answer[1] = 28;
         },
         "Die Lösung war vierzig plus achtundzwanzig."},
    };
    for (const Case& c : cases) {
        // A new program for each case keeps the mode or board of one case from reaching the next.
        // The preset runs before set_up so that it cannot overwrite the values of the case.
        ScriptedProgram s;
        Program& program = *s.program;
        program.game.task_index = 1;
        preset_task_record(program);
        c.set_up(program.record);
        EXPECT_EQ(spoken_solution(program), c.spoken) << c.name;
    }
}

TEST(SpokenGameEnd, SaysHowManyTasksWereRightAndHowToPlayAgain) {
    // Starts with a blank because it is appended directly to the sentence before it.
    constexpr const char* again = " Willst du neu starten? Dann klicke auf Start.";
    struct Case {
        int right;
        int tasks;
        // A std::string, unlike in the tables above, so that the literal in front can be joined to
        // it with +.
        std::string spoken;
    };
    // The rows fix the grammar at the edges: "eine" and "keine" instead of a numeral, the singular
    // "die Aufgabe" for a game of one task, and "Super!" when all of several tasks were right, but
    // not for 1 of 1.
    const Case cases[] = {
        {9, 12, "Du hast neun von zwölf Aufgaben richtig gelöst."},
        {12, 12, "Du hast alle zwölf Aufgaben richtig gelöst. Super!"},
        {1, 3, "Du hast eine von drei Aufgaben richtig gelöst."},
        {0, 4, "Du hast keine von vier Aufgaben richtig gelöst."},
        {1, 1, "Du hast die Aufgabe richtig gelöst."},
        {0, 1, "Du hast die Aufgabe nicht richtig gelöst."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spoken_game_end(c.right, c.tasks), "Das Spiel ist zu Ende. " + c.spoken + again)
            << c.right << " of " << c.tasks;
    // With no tasks there is no result to report, so the sentence about it is left out and the
    // invitation follows at once.
    EXPECT_EQ(spoken_game_end(0, 0), std::string("Das Spiel ist zu Ende.") + again);
}

} // namespace
} // namespace kubolux
