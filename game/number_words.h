// German numerals as a child hears them read: 23 "dreiundzwanzig", −4 "minus vier", 1.5 (or
// 1,5) "eins Komma fünf".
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
// after it, and a minus sign before; the digits after the separator are read one by one
// ("null Komma sieben fünf"). nullopt for text that is no such number. Leading zeros are
// dropped, and an integer part too long to read is read digit by digit.
std::optional<std::string> written_number_words(std::string_view written);

} // namespace kubolux
