// German numerals: below a thousand from the words of 0 to 19 and the tens, the thousands as
// one word with them, and the larger steps (Million, Milliarde, ...) as words of their own.
#include "game/number_words.h"

#include <array>
#include <cstdint>

namespace kubolux {

namespace {

constexpr std::array<const char*, 20> small_numbers = {
    "null",     "eins",     "zwei",     "drei",     "vier",     "fünf",    "sechs",
    "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",   "dreizehn",
    "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
constexpr std::array<const char*, 10> tens = {
    "", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// The steps above the thousands, each a thousand times the one before, singular and plural.
struct LargeStep {
    std::uint64_t value;
    const char* one;
    const char* many;
};
constexpr std::array<LargeStep, 5> large_steps = {{
    {1'000'000'000'000'000'000ull, "Trillion", "Trillionen"},
    {1'000'000'000'000'000ull, "Billiarde", "Billiarden"},
    {1'000'000'000'000ull, "Billion", "Billionen"},
    {1'000'000'000ull, "Milliarde", "Milliarden"},
    {1'000'000ull, "Million", "Millionen"},
}};

// 1..999 as one word. A final one is "eins" ("hunderteins"); a one that a word follows is "ein"
// ("hunderteintausend", "einundzwanzig").
std::string below_thousand(unsigned number, bool final) {
    std::string words;
    const unsigned hundreds = number / 100;
    const unsigned rest = number % 100;
    if (hundreds > 0)
        words += (hundreds == 1 ? std::string() : small_numbers[hundreds]) + "hundert";
    if (rest == 1)
        words += final ? "eins" : "ein";
    else if (rest > 1 && rest < 20)
        words += small_numbers[rest];
    else if (rest >= 20) {
        const unsigned ones = rest % 10;
        if (ones > 0)
            words += std::string(ones == 1 ? "ein" : small_numbers[ones]) + "und";
        words += tens[rest / 10];
    }
    return words;
}

// 1..999999 as one word.
std::string below_million(unsigned number) {
    const unsigned thousands = number / 1000;
    const unsigned rest = number % 1000;
    std::string words;
    if (thousands > 0)
        words += (thousands == 1 ? std::string() : below_thousand(thousands, false)) + "tausend";
    if (rest > 0)
        words += below_thousand(rest, true);
    return words;
}

std::string positive_words(std::uint64_t number) {
    if (number == 0)
        return small_numbers[0];
    std::string words;
    for (const LargeStep& step : large_steps) {
        const std::uint64_t count = number / step.value;
        if (count == 0)
            continue;
        number %= step.value;
        if (!words.empty())
            words += ' ';
        // The steps are feminine: "eine Million", "hunderteine Millionen".
        std::string counted = count == 1 ? "eine" : positive_words(count);
        if (count > 1 && count % 100 == 1)
            counted.replace(counted.size() - 4, 4, "eine");
        words += counted + ' ' + (count == 1 ? step.one : step.many);
    }
    if (number > 0)
        words += (words.empty() ? "" : " ") + below_million(static_cast<unsigned>(number));
    return words;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string digit_by_digit(std::string_view digits) {
    std::string words;
    for (const char digit : digits)
        words += (words.empty() ? "" : " ") + std::string(small_numbers[digit - '0']);
    return words;
}

// A number as written, cut into its sign, its digits before the separator and those after it
// (without the zeros at their end); nullopt for text that is no such number.
struct WrittenNumber {
    bool negative = false;
    std::string_view whole;          // without leading zeros, "0" for none
    std::string_view fraction;       // without trailing zeros
    std::size_t fraction_digits = 0; // as written, with the trailing zeros
};

std::optional<WrittenNumber> cut_written_number(std::string_view written) {
    WrittenNumber number;
    number.negative = !written.empty() && written.front() == '-';
    if (number.negative)
        written.remove_prefix(1);
    const std::size_t separator = written.find_first_of(".,");
    const std::string_view whole = written.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : written.substr(separator + 1);
    const auto all_digits = [](std::string_view part) {
        for (const char c : part)
            if (!is_digit(c))
                return false;
        return !part.empty();
    };
    if (!all_digits(whole) || (separator != std::string_view::npos && !all_digits(fraction)))
        return std::nullopt;
    number.whole = whole.substr(std::min(whole.find_first_not_of('0'), whole.size() - 1));
    number.fraction_digits = fraction.size();
    number.fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    return number;
}

// The words of digits without leading zeros, digit by digit when they are too many to read.
std::string whole_words(std::string_view digits) {
    if (digits.size() > 18)
        return digit_by_digit(digits);
    std::uint64_t value = 0;
    for (const char digit : digits)
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    return positive_words(value);
}

} // namespace

std::string number_words(long long number) {
    if (number >= 0)
        return positive_words(static_cast<std::uint64_t>(number));
    // The magnitude in unsigned arithmetic, which holds that of the smallest long long too.
    return "minus " + positive_words(0 - static_cast<std::uint64_t>(number));
}

std::optional<std::string> written_number_words(std::string_view written) {
    const std::optional<WrittenNumber> number = cut_written_number(written);
    if (!number)
        return std::nullopt;
    std::string words = whole_words(number->whole);
    if (!number->fraction.empty())
        words += " Komma " + digit_by_digit(number->fraction);
    // "-0,0" is no negative number.
    const bool zero = number->whole == "0" && number->fraction.empty();
    return number->negative && !zero ? "minus " + words : words;
}

bool written_number_is_one(std::string_view written) {
    const std::optional<WrittenNumber> number = cut_written_number(written);
    return number && !number->negative && number->whole == "1" && number->fraction.empty();
}

std::optional<std::string> money_words(std::string_view written) {
    const std::optional<WrittenNumber> number = cut_written_number(written);
    if (!number || number->fraction_digits > 2 || number->whole.size() > 18)
        return std::nullopt;
    const std::string_view fraction = written.substr(written.size() - number->fraction_digits);
    const int cents = number->fraction_digits == 0 ? 0
                      : number->fraction_digits == 1
                          ? (fraction[0] - '0') * 10
                          : (fraction[0] - '0') * 10 + (fraction[1] - '0');
    const bool no_euros = number->whole == "0";
    std::string words;
    if (no_euros && cents > 0)
        words = number_words(cents) + " Cent";
    else if (number->whole == "1")
        words = "ein Euro";
    else
        words = whole_words(number->whole) + " Euro";
    if (!no_euros && cents > 0)
        words += " " + number_words(cents);
    return number->negative && (cents > 0 || !no_euros) ? "minus " + words : words;
}

} // namespace kubolux
