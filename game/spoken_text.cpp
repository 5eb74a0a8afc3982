// Reading a question aloud: the question is cut into numbers, words and signs, each read as a
// child would hear it from the context beside it, and the words are tidied into sentences.
//
// Sections: tokens; units and signs; the reader; boxes; solutions and the end of a game; reading
// aloud.
#include "game/spoken_text.h"

#include "feedback/sound_feedback.h"
#include "game/answer_board.h"
#include "game/answer_input.h"
#include "game/figure_board.h"
#include "game/number_words.h"
#include "state/program.h"
#include "tasks/task.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kubolux {

namespace {

// ---- Tokens ---------------------------------------------------------------------------------

enum class TokenKind { number, word, sign };

struct Token {
    TokenKind kind = TokenKind::sign;
    std::string text;
    bool space_before = false; // blanks or a line break stand before it
    bool line_before = false;  // a line break stands before it
};

// One UTF-8 character: its code point and its length in bytes (a broken byte stands alone).
struct Character {
    char32_t code = 0;
    std::size_t length = 1;
};

Character character_at(std::string_view text, std::size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    std::size_t length = first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    if (at + length > text.size())
        length = 1;
    char32_t code = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {code, length};
}

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

// The letters of German words: the ASCII ones and the Latin ones with marks (ä, ö, ü, ß, é, ...),
// without × and ÷.
bool is_letter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool letter_at(std::string_view text, std::size_t at) {
    return at < text.size() && is_letter(character_at(text, at).code);
}

// Numbers (with a decimal point or comma between digits), words (letters, and hyphens between
// letters; a word may begin with a hyphen right after a number or word: "100-Euro-Schein"),
// and signs ("??" and "..." as one).
std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    bool space = false;
    bool line = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const Character c = character_at(text, at);
        if (c.code == ' ' || c.code == '\t' || c.code == '\r' || c.code == '\n') {
            space = true;
            line = line || c.code == '\n';
            at += c.length;
            continue;
        }
        Token token;
        token.space_before = space;
        token.line_before = line;
        space = line = false;
        std::size_t end = at + c.length;
        const bool glued =
            !token.space_before && !tokens.empty() && tokens.back().kind != TokenKind::sign;
        if (is_digit(c.code)) {
            token.kind = TokenKind::number;
            while (end < text.size() && is_digit(static_cast<unsigned char>(text[end])))
                ++end;
            if (end + 1 < text.size() && (text[end] == '.' || text[end] == ',') &&
                is_digit(static_cast<unsigned char>(text[end + 1]))) {
                end += 2;
                while (end < text.size() && is_digit(static_cast<unsigned char>(text[end])))
                    ++end;
            }
        } else if (is_letter(c.code) || (c.code == '-' && glued && letter_at(text, end))) {
            token.kind = TokenKind::word;
            while (end < text.size()) {
                const Character next = character_at(text, end);
                if (is_letter(next.code) || (next.code == '-' && letter_at(text, end + 1)))
                    end += next.length;
                else
                    break;
            }
        } else if (text.substr(at, 2) == "??") {
            end = at + 2;
        } else if (text.substr(at, 3) == "...") {
            end = at + 3;
        }
        token.text = std::string(text.substr(at, end - at));
        tokens.push_back(std::move(token));
        at = end;
    }
    return tokens;
}

// ---- Units and signs ------------------------------------------------------------------------

// A unit as written, and as spoken after one and after any other number. A unit of one letter
// (and the place values) is one only right after a number or the missing number; the others
// are units wherever they stand ("Wie viel mm", "pro kg").
struct Unit {
    const char* written;
    const char* one;
    const char* many;
    bool feminine;
    bool anywhere;
};

// clang-format off
constexpr Unit units[] = {
    {"km",  "Kilometer",  "Kilometer",  false, true},
    {"m",   "Meter",      "Meter",      false, false},
    {"dm",  "Dezimeter",  "Dezimeter",  false, true},
    {"cm",  "Zentimeter", "Zentimeter", false, true},
    {"mm",  "Millimeter", "Millimeter", false, true},
    {"kg",  "Kilogramm",  "Kilogramm",  false, true},
    {"g",   "Gramm",      "Gramm",      false, false},
    {"t",   "Tonne",      "Tonnen",     true,  false},
    {"l",   "Liter",      "Liter",      false, false},
    {"h",   "Stunde",     "Stunden",    true,  false},
    {"min", "Minute",     "Minuten",    true,  true},
    {"s",   "Sekunde",    "Sekunden",   true,  false},
    {"sec", "Sekunde",    "Sekunden",   true,  true},
    {"EUR", "Euro",       "Euro",       false, true},
    {"ct",  "Cent",       "Cent",       false, true},
    // Place values: "3T 8H 2Z 1E".
    {"HT",  "Hunderttausender", "Hunderttausender", false, false},
    {"ZT",  "Zehntausender",    "Zehntausender",    false, false},
    {"T",   "Tausender",        "Tausender",        false, false},
    {"H",   "Hunderter",        "Hunderter",        false, false},
    {"Z",   "Zehner",           "Zehner",           false, false},
    {"E",   "Einer",            "Einer",            false, false},
};
// clang-format on

const Unit* unit_of(const Token& token, bool after_number) {
    if (token.kind != TokenKind::word)
        return nullptr;
    for (const Unit& unit : units)
        if (token.text == unit.written && (after_number || unit.anywhere))
            return &unit;
    return nullptr;
}

// "EUR", "Euro" and "€" after an amount.
bool is_money_unit(const Token& token) {
    return token.text == "EUR" || token.text == "Euro" || token.text == "\u20AC";
}

// A place of a number ("H-Stelle") by the name of its place value ("Hunderterstelle"); "" for
// a word that is none.
std::string place_name(std::string_view word) {
    constexpr std::string_view place = "-Stelle";
    if (word.size() <= place.size() || word.substr(word.size() - place.size()) != place)
        return "";
    constexpr std::string_view place_values[] = {"HT", "ZT", "T", "H", "Z", "E"};
    Token value;
    value.kind = TokenKind::word;
    value.text = std::string(word.substr(0, word.size() - place.size()));
    const Unit* unit = unit_of(value, true);
    if (unit == nullptr || std::find(std::begin(place_values), std::end(place_values),
                                     value.text) == std::end(place_values))
        return "";
    return std::string(unit->one) + "stelle";
}

// The signs of the sign boards, in box order, as the boxes are read and the question names them.
constexpr std::array<const char*, 3> comparison_words = {"ist kleiner als", "ist gleich",
                                                         "ist größer als"};
constexpr std::array<const char*, 4> operator_words = {"plus", "minus", "mal", "geteilt durch"};

// The words of an arithmetic sign; nullptr for a sign that is none.
const char* operator_word(std::string_view sign) {
    if (sign == "+")
        return "plus";
    if (sign == "-" || sign == "\u2212")
        return "minus";
    if (sign == "*" || sign == "\u00B7" || sign == "\u00D7")
        return "mal";
    if (sign == ":" || sign == "/" || sign == "\u00F7")
        return "geteilt durch";
    if (sign == "=")
        return "ist";
    if (sign == "<")
        return "ist kleiner als";
    if (sign == ">")
        return "ist größer als";
    return nullptr;
}

bool is_gap(const Token* token) {
    return token != nullptr && (token->text == "?" || token->text == "??");
}

bool is_number(const Token* token) { return token != nullptr && token->kind == TokenKind::number; }

std::string lower_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool is_question_word(const Token& token) {
    static constexpr const char* words[] = {"wie",     "welche",  "welcher",  "welches", "welchen",
                                            "welchem", "was",     "wer",      "wo",      "wann",
                                            "warum",   "wieviel", "wievielte"};
    if (token.kind != TokenKind::word)
        return false;
    const std::string word = lower_ascii(token.text);
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char* question) { return word == question; });
}

bool is_article(const Token* token) {
    return token != nullptr && token->kind == TokenKind::word &&
           (token->text == "der" || token->text == "die" || token->text == "das" ||
            token->text == "den");
}

// ---- The reader -----------------------------------------------------------------------------

// The marks that end or split a sentence; of two that meet, the stronger stays.
int mark_strength(char mark) {
    switch (mark) {
    case ',':
        return 1;
    case '.':
        return 2;
    case '!':
        return 3;
    case '?':
        return 4;
    default:
        return 0;
    }
}

// One blank between words, none before a mark, one after it; no mark at the start, and of
// marks that follow each other only the strongest.
std::string tidy(std::string_view raw) {
    std::string text;
    bool blank = false;
    for (const char c : raw) {
        if (c == ' ') {
            blank = !text.empty();
            continue;
        }
        if (mark_strength(c) > 0) {
            if (text.empty())
                continue;
            if (mark_strength(text.back()) > 0) {
                if (mark_strength(c) > mark_strength(text.back()))
                    text.back() = c;
            } else {
                text += c;
            }
            blank = true;
            continue;
        }
        if (blank)
            text += ' ';
        blank = false;
        // A sentence begins with a capital.
        const bool starts_sentence = text.empty() || (text.size() >= 2 && text.back() == ' ' &&
                                                      mark_strength(text[text.size() - 2]) > 1);
        text += starts_sentence && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

// Which tokens form a number series: three numbers or more in one line, with only commas and
// blanks between them and the gaps ("??"), an open end ("?") and "..." among them.
std::vector<bool> find_series(const std::vector<Token>& tokens) {
    std::vector<bool> in_series(tokens.size(), false);
    std::size_t start = 0;
    while (start < tokens.size()) {
        if (!is_number(&tokens[start])) {
            ++start;
            continue;
        }
        int numbers = 0;
        std::size_t end = start;
        for (std::size_t k = start; k < tokens.size(); ++k) {
            const Token& token = tokens[k];
            if (k > start && token.line_before)
                break;
            if (is_number(&token) || is_gap(&token) || token.text == "...") {
                numbers += is_number(&token);
                end = k + 1;
            } else if (token.text != ",") {
                break;
            }
        }
        if (numbers >= 3)
            std::fill(in_series.begin() + static_cast<std::ptrdiff_t>(start),
                      in_series.begin() + static_cast<std::ptrdiff_t>(end), true);
        start = std::max(end, start + 1);
    }
    return in_series;
}

class Reader {
  public:
    Reader(std::string_view question, BoardKind board_kind)
        : tokens_(tokenize(question)), in_series_(find_series(tokens_)),
          sign_board_(board_kind == BoardKind::comparison || board_kind == BoardKind::operators) {}

    std::string read() {
        for (index_ = 0; index_ < tokens_.size(); ++index_) {
            const Token& token = tokens_[index_];
            if (starts_sentence_on_its_line(token))
                end_sentence();
            if (is_series_label()) {
                ++index_; // and its colon
                continue;
            }
            if (in_series_[index_])
                read_in_series(token);
            else if (token.kind == TokenKind::number)
                read_number(token);
            else if (token.kind == TokenKind::word)
                read_word(token);
            else
                read_sign(token);
        }
        end_sentence();
        return raw_;
    }

  private:
    const Token* at(std::size_t k) const { return k < tokens_.size() ? &tokens_[k] : nullptr; }
    const Token* previous() const { return index_ > 0 ? at(index_ - 1) : nullptr; }
    const Token* next() const { return at(index_ + 1); }
    // The tokens beside the current one in its line.
    const Token* before_in_line() const {
        return tokens_[index_].line_before ? nullptr : previous();
    }
    const Token* after_in_line() const {
        const Token* after = next();
        return after != nullptr && !after->line_before ? after : nullptr;
    }
    // Whether the token k is an arithmetic sign. A colon is one only between numbers (or the
    // missing number) in one line; after a word it introduces what follows.
    bool is_operator_at(std::size_t k) const {
        const Token* token = at(k);
        if (token == nullptr || token->kind != TokenKind::sign || !operator_word(token->text))
            return false;
        if (token->text != ":")
            return true;
        const Token* before = k > 0 && !token->line_before ? at(k - 1) : nullptr;
        const Token* after = at(k + 1);
        if (after != nullptr && after->line_before)
            after = nullptr;
        return (is_number(before) || is_gap(before)) && (is_number(after) || is_gap(after));
    }

    void say(std::string_view words) {
        raw_ += ' ';
        raw_ += words;
    }
    void mark(char c) {
        raw_ += c;
        if (c != ',') {
            sentence_start_ = index_ + 1;
            asks_ = false;
        }
    }

    // Whether the sentence that began at its start asks: a question word among its first two
    // words.
    bool sentence_is_question() const {
        for (std::size_t k = sentence_start_; k < sentence_start_ + 2; ++k)
            if (const Token* token = at(k); token != nullptr && is_question_word(*token))
                return true;
        return false;
    }
    // A question word or a series' label at the start of a line begins a sentence, even where
    // the line before has no mark at its end.
    bool starts_sentence_on_its_line(const Token& token) const {
        const bool capital =
            !token.text.empty() && token.text.front() >= 'A' && token.text.front() <= 'Z';
        return token.line_before && token.kind == TokenKind::word && capital &&
               (is_question_word(token) || token.text == "Zahlenreihe");
    }
    // Ends the sentence with a question mark when it asks, else with a full stop, unless it
    // has its mark already.
    void end_sentence() {
        const std::size_t last = raw_.find_last_not_of(' ');
        if (last != std::string::npos && mark_strength(raw_[last]) <= mark_strength(','))
            raw_ += asks_ || sentence_is_question() ? '?' : '.';
        sentence_start_ = index_;
        asks_ = false;
    }

    // The number and, right after it, its unit, a time's "Uhr" or a suffix it is written with
    // ("5mal", "4-stellige").
    void read_number(const Token& token) {
        const Token* after = next();
        const std::string numeral = written_number_words(token.text).value_or("");
        if (after != nullptr && is_money_unit(*after))
            if (const std::optional<std::string> money = money_words(token.text)) {
                say(*money);
                ++index_;
                return;
            }
        if (after != nullptr && after->kind == TokenKind::word) {
            if (after->text == "Uhr" && read_time(token.text)) {
                ++index_;
                return;
            }
            if (const Unit* unit = unit_of(*after, true)) {
                if (written_number_is_one(token.text))
                    say(std::string(unit->feminine ? "eine " : "ein ") + unit->one);
                else
                    say(numeral + " " + unit->many);
                ++index_;
                return;
            }
            // "4-stellige" is written "vierstellige", "100-Euro-Schein" "hundert-Euro-Schein".
            const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
            const std::string& suffix = after->text;
            if (!after->space_before && (lower(suffix[0]) || suffix[0] == '-')) {
                const bool hyphen_kept =
                    suffix[0] == '-' && !(suffix.size() > 1 && lower(suffix[1]));
                say(numeral + (hyphen_kept || suffix[0] != '-' ? suffix : suffix.substr(1)));
                ++index_;
                return;
            }
        }
        say(numeral);
    }

    // "17.59" before "Uhr": "siebzehn Uhr neunundfünfzig"; false for a number of another shape.
    bool read_time(const std::string& written) {
        const std::size_t separator = written.find_first_of(".,");
        if (separator == std::string::npos || separator > 2 || written.size() - separator != 3)
            return false;
        const int hours = std::stoi(written.substr(0, separator));
        const int minutes = std::stoi(written.substr(separator + 1));
        say(number_words(hours) + " Uhr" + (minutes > 0 ? " " + number_words(minutes) : ""));
        return true;
    }

    void read_word(const Token& token) {
        if (const std::string place = place_name(token.text); !place.empty()) {
            say(place);
            return;
        }
        if (const Unit* unit = unit_of(token, false)) {
            const Token* before = previous();
            const bool one = before != nullptr && (before->text == "pro" || before->text == "je");
            say(one ? unit->one : unit->many);
            return;
        }
        say(token.text);
    }

    // The unit after the missing number, if one follows: "?? km", "wie viel Kilometer".
    void read_unit_after_gap() {
        if (const Token* after = next())
            if (const Unit* unit = unit_of(*after, true)) {
                say(unit->many);
                ++index_;
            }
    }

    void read_sign(const Token& token) {
        const std::string& sign = token.text;
        if (is_gap(&token)) {
            read_gap(token);
            return;
        }
        if (sign == ":" && !is_operator_at(index_)) {
            mark(',');
            return;
        }
        if (const char* words = operator_word(sign)) {
            say(words);
            return;
        }
        if (sign == "," || sign == ";" || sign == "(" || sign == ")" || sign == "\u2013")
            mark(',');
        else if (sign == "." || sign == "!")
            mark(sign.front());
        else if (sign == "...")
            say("und so weiter");
        else if (sign == "%")
            say("Prozent");
        else if (sign == "\u20AC")
            say("Euro");
        // Any other sign is not read.
    }

    // A "?" or "??": the missing number, a gap, or the question mark of a sentence that asks.
    void read_gap(const Token& token) {
        const bool beside_operator = (before_in_line() && is_operator_at(index_ - 1)) ||
                                     (after_in_line() && is_operator_at(index_ + 1));
        const bool between_numbers = is_number(before_in_line()) && is_number(after_in_line());
        if (beside_operator || between_numbers) {
            if (sign_board_) {
                mark(',');
                say("Lücke");
                mark(',');
                return;
            }
            say("wie viel");
            asks_ = true;
            read_unit_after_gap();
            return;
        }
        if (token.text == "??" && is_article(previous())) {
            say("Lücke");
            return;
        }
        if (token.text == "??" && !sentence_is_question()) {
            say("wie viel");
            asks_ = true;
            read_unit_after_gap();
            return;
        }
        mark('?');
    }

    // The label before a series ("Zahlenreihe:"), which is not read: the numbers say it.
    bool is_series_label() const {
        const Token* colon = next();
        return tokens_[index_].text == "Zahlenreihe" && colon != nullptr && colon->text == ":" &&
               index_ + 2 < tokens_.size() && in_series_[index_ + 2];
    }

    // Whether the token k begins a series, and whether the series that begins there ends in its
    // gap: what comes next is asked.
    bool starts_series(std::size_t k) const {
        return in_series_[k] && (k == 0 || !in_series_[k - 1] || tokens_[k].line_before);
    }
    bool series_ends_open(std::size_t start) const {
        std::size_t last = start;
        while (last + 1 < tokens_.size() && in_series_[last + 1] && !starts_series(last + 1))
            ++last;
        return is_gap(&tokens_[last]);
    }

    // The numbers of a series one after the other and its gap; a series that ends in its gap
    // asks what comes after its numbers ("Was kommt nach fünf, zehn, fünfzehn?").
    void read_in_series(const Token& token) {
        if (starts_series(index_)) {
            series_open_ = series_ends_open(index_);
            if (series_open_)
                say("was kommt nach");
        }
        const bool last =
            index_ + 1 >= tokens_.size() || !in_series_[index_ + 1] || starts_series(index_ + 1);
        if (is_number(&token))
            say(written_number_words(token.text).value_or(""));
        else if (series_open_ && last) {
            mark('?');
            return;
        } else if (is_gap(&token))
            say("Lücke");
        else if (token.text == "...")
            say("und so weiter");
        if (!last)
            mark(',');
    }

    std::vector<Token> tokens_;
    std::vector<bool> in_series_;
    bool sign_board_;
    std::size_t index_ = 0;
    std::size_t sentence_start_ = 0;
    bool asks_ = false;        // the sentence holds the missing number
    bool series_open_ = false; // the series read now ends in its gap
    std::string raw_;
};

// What the sign boards and the two-number board add: the choices to make, in the words their
// boxes are read with.
const char* board_question(BoardKind board_kind, AnswerMode answer_mode) {
    switch (board_kind) {
    case BoardKind::comparison:
        return " Welches Zeichen gehört in die Lücke? Ist kleiner als, ist gleich oder ist größer "
               "als?";
    case BoardKind::operators:
        return " Welches Rechenzeichen gehört in die Lücke? Plus, minus, mal oder geteilt durch?";
    case BoardKind::numbers:
        return answer_mode == AnswerMode::two_numbers
                   ? " Wähle eine Zahl aus der oberen und eine aus der unteren Reihe."
                   : "";
    default:
        return "";
    }
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string spoken_question(std::string_view question, BoardKind board_kind,
                            AnswerMode answer_mode) {
    std::string spoken = tidy(Reader(question, board_kind).read());
    if (spoken.empty())
        return spoken;
    // The first word begins with a capital, as a sentence does.
    if (spoken.front() >= 'a' && spoken.front() <= 'z')
        spoken.front() = static_cast<char>(spoken.front() - 'a' + 'A');
    return tidy(spoken.append(board_question(board_kind, answer_mode)));
}

std::string spoken_question(const Task& task) {
    return spoken_question(task.question, task.board_kind, task.answer_mode);
}

std::string spoken_task(const Program& program) {
    return spoken_question(program.record.question, program.record.board_kind,
                           program.record.answer_mode);
}

// ---- Boxes ----------------------------------------------------------------------------------

std::string spoken_box(const Program& program, const BoardBox& box, int index) {
    const BoardKind kind = program.record.board_kind;
    if (kind == BoardKind::comparison)
        return index >= 0 && index < 3 ? comparison_words[static_cast<std::size_t>(index)] : "";
    if (kind == BoardKind::operators)
        return index >= 0 && index < 4 ? operator_words[static_cast<std::size_t>(index)] : "";
    if (is_figure_board(kind))
        return figure_name(kind, figure_in_box(program.record.first_figure_box, index + 1));
    return written_number_words(trimmed(box.text)).value_or("");
}

// ---- Solutions and the end of a game -----------------------------------------------------------

std::string spoken_solution(const Program& program) {
    const auto task = current_task(program);
    if (!task)
        return "";
    const TaskRecord& record = program.record;
    const BoardKind kind = record.board_kind;
    const int correct = task->correct_answer;
    std::string solution;
    if (kind == BoardKind::comparison || kind == BoardKind::operators) {
        // Every sign that is right, as the sign is named: "kleiner als", not "ist kleiner als".
        const bool comparison = kind == BoardKind::comparison;
        const std::size_t boxes = comparison ? comparison_words.size() : operator_words.size();
        for (std::size_t box = 0; box < boxes; ++box) {
            if (!box_number_is_right(record, static_cast<int>(box) + 1, correct))
                continue;
            const std::string_view words = comparison ? comparison_words[box] : operator_words[box];
            solution +=
                (solution.empty() ? "" : " oder ") +
                std::string(comparison ? words.substr(std::string_view("ist ").size()) : words);
        }
    } else if (is_figure_board(kind)) {
        solution = "Kästchen " + number_words(correct) + ", " +
                   figure_name(kind, figure_in_box(record.first_figure_box, correct));
    } else if (record.answer_mode == AnswerMode::two_numbers) {
        const char* sign =
            record.operation_sign
                ? operator_words[static_cast<std::size_t>(*record.operation_sign) - 1]
                : "und";
        solution = number_words(correct) + " " + sign + " " + number_words(task->second_answer);
    } else if (has_decimal_options(record.answer_mode)) {
        solution =
            written_number_words(decimal_text(task->decimal_answer, record.decimals)).value_or("");
    } else {
        solution = number_words(correct);
    }
    return solution.empty() ? "" : "Die Lösung war " + solution + ".";
}

std::string spoken_game_end(int right_answers, int task_count) {
    std::string result;
    if (task_count == 1)
        result = right_answers == 1 ? "Du hast die Aufgabe richtig gelöst."
                                    : "Du hast die Aufgabe nicht richtig gelöst.";
    else if (task_count > 1) {
        const std::string right = right_answers >= task_count ? "alle"
                                  : right_answers <= 0        ? "keine von"
                                  : right_answers == 1        ? "eine von"
                                                       : number_words(right_answers) + " von";
        result = "Du hast " + right + " " + number_words(task_count) + " Aufgaben richtig gelöst.";
        if (right_answers >= task_count)
            result += " Super!";
    }
    return "Das Spiel ist zu Ende. " + (result.empty() ? "" : result + " ") +
           "Willst du neu starten? Dann klicke auf Start.";
}

// ---- Reading aloud --------------------------------------------------------------------------

void read_question_aloud(Program& program) { read_aloud(program, spoken_task(program)); }

void read_box_aloud(Program& program, const BoardBox& box, int index) {
    read_aloud(program, spoken_box(program, box, index));
}

void read_solution_aloud(Program& program) { read_aloud(program, spoken_solution(program)); }

} // namespace kubolux
