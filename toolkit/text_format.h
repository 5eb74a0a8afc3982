// printf-style formatting of the program's texts into std::string.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <variant>

namespace kubolux {

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A value for one conversion of a template; integers go to %d/%i, doubles to %f and its kin.
using FormatValue = std::variant<int, double>;

// Fills the conversions of a printf template from left to right with the values; an integer
// met by a floating-point conversion is converted, and the other way round. Conversions without
// a value print nothing; "%%" prints "%".
std::string format_values(const char* format, std::initializer_list<FormatValue> values);
std::string format_values(const char* format, std::span<const FormatValue> values);

} // namespace kubolux
