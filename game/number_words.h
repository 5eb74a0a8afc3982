// German numerals as a child hears them read: 23 "dreiundzwanzig", −4 "minus vier", 1.5 (or
// 1,5) "eins Komma fünf", 3,50 euros "drei Euro fünfzig".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kubolux {

// The numeral of a whole number, written as one word below a million ("hunderteins",
// "zweitausendeinundzwanzig"), the millions and above as words of their own ("eine Million
// zweihunderttausend"); negative numbers begin with "minus".
std::string number_words(long long number);

// The numeral of a number as written: digits, with a decimal point or comma and more digits
// after it, and a minus sign before; the digits after the separator are read one by one, as far
// as the last that is not 0 ("0,750" "null Komma sieben fünf", "1,000" "eins"). nullopt for text
// that is no such number. Leading zeros are dropped, and an integer part too long to read is read
// digit by digit.
std::optional<std::string> written_number_words(std::string_view written);

// Whether the number as written is one ("1", "1,000"), which a unit after it reads in the
// singular.
bool written_number_is_one(std::string_view written);

// An amount of money as written, in euros with at most two digits of cents: "3,50" "drei Euro
// fünfzig", "0,5" "fünfzig Cent", "1" "ein Euro", "12,00" "zwölf Euro". nullopt for text that is
// no such amount.
std::optional<std::string> money_words(std::string_view written);

} // namespace kubolux
