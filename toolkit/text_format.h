// printf-style formatting of the program's texts into std::string, and decimal numbers as German
// children write them, with a decimal comma.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kubolux {

// The C library's printf: for file names, layouts and other text that no child reads; a
// floating-point conversion prints a decimal point.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A value for one conversion of a template; integers go to %d/%i, doubles to %f and its kin.
using FormatValue = std::variant<int, double>;

// The texts a child or a teacher reads: fills the conversions of a printf template from left to
// right with the values; an integer met by a floating-point conversion is converted, and the
// other way round. A floating-point conversion writes its number with a decimal comma
// ("%5.2f" of 3.5 is " 3,50"); the template's own text, full stops included, stays as it is.
// Conversions without a value print nothing; "%%" prints "%".
std::string format_values(const char* format, std::initializer_list<FormatValue> values);
std::string format_values(const char* format, std::span<const FormatValue> values);

// A number with `decimals` decimals (0 to 6; outside, the nearest) and a decimal comma: 2,750
// for 2.75 with 3, 14500 with 0.
std::string decimal_text(double value, int decimals);
// The number a text shows, blanks around it allowed, with a decimal comma or point: what a
// child types or a box shows; nothing for anything else.
std::optional<double> number_in_text(std::string_view text);

} // namespace kubolux
