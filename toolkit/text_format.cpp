// printf-style formatting into std::string, with a fixed format or a list of values, and the
// decimal comma of the texts a child reads.
#include "toolkit/text_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kubolux {

namespace {

// Turns printf templates and values into strings, and reads a typed number back. format_text hands
// its argument list to vformat, which measures first and prints second. format_values walks the
// template itself, cuts out one conversion at a time and has format_one print it through
// format_text. Floating-point results pass through with_decimal_comma last; number_in_text goes
// the other way and makes the comma a point before parsing.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    // The measuring call uses up the list it is given, so it gets a copy and args stays whole for
    // printing.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero means an empty text, a negative length a failed conversion; both give an empty string.
    if (length <= 0)
        return {};
    std::string result(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), format, args);
    result.resize(static_cast<std::size_t>(length));
    return result;
}

// The programs print numbers in the C locale, so the decimal point of one converted number is
// its only point.
std::string with_decimal_comma(std::string number) {
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

// The conversion letter, not the type held, decides what is passed, since printf reads its
// argument by that letter: 3 under "%.1f" prints "3,0", and 2.9 under "%d" is cut to 2.
std::string format_one(const std::string& piece, const FormatValue& value, char conversion) {
    const bool wants_double = std::strchr("fFeEgGaA", conversion) != nullptr;
    if (wants_double) {
        const double number = std::holds_alternative<double>(value)
                                  ? std::get<double>(value)
                                  : static_cast<double>(std::get<int>(value));
        return with_decimal_comma(format_text(piece.c_str(), number));
    }
    const int number = std::holds_alternative<int>(value)
                           ? std::get<int>(value)
                           : static_cast<int>(std::get<double>(value));
    return format_text(piece.c_str(), number);
}

} // namespace

std::string format_text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = vformat(format, args);
    va_end(args);
    return result;
}

std::string format_values(const char* format, std::initializer_list<FormatValue> values) {
    return format_values(format, std::span<const FormatValue>(values.begin(), values.size()));
}

std::string format_values(const char* format, std::span<const FormatValue> values) {
    std::string result;
    auto next = values.begin();
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            result += *p++;
            continue;
        }
        if (p[1] == '%') {
            result += '%';
            p += 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        const char* start = p++;
        // strchr also finds the terminator of its list, so without the '\0' test this loop would
        // run past the template's end.
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr)
            ++p;
        if (*p == '\0')
            break;
        const char conversion = *p++;
        // An unsupported letter is dropped without taking a value: "%s%d" with 7 prints "7".
        if (std::strchr("diouxXfFeEgGaAc", conversion) == nullptr || next == values.end())
            continue;
        // Rebuild the conversion without length modifiers, which the value decides.
        std::string piece;
        // A kept length letter would not match the int or double passed, so "%5ld" becomes "%5d".
        for (const char* q = start; q < p - 1; ++q)
            if (std::strchr("hlLqjzt", *q) == nullptr)
                piece += *q;
        piece += conversion;
        result += format_one(piece, *next++, conversion);
    }
    return result;
}

std::string decimal_text(double value, int decimals) {
    return with_decimal_comma(format_text("%.*f", std::clamp(decimals, 0, 6), value));
}

std::optional<double> number_in_text(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // For " 3,5 " first is 1 and the last non-blank 3, so 3 characters are kept.
    std::string number(text.substr(first, text.find_last_not_of(' ') + 1 - first));
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0;
    const char* const end = number.data() + number.size();
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no from_chars for floating point. strtod reads the
    // same numbers once what it takes beyond them is refused: a "+", spaces, hexadecimal.
    const std::size_t digits = number.starts_with('-') ? 1 : 0;
    const std::string_view rest = std::string_view(number).substr(digits);
    if (rest.empty() || rest[0] == '+' || std::isspace(static_cast<unsigned char>(rest[0])) ||
        rest.starts_with("0x") || rest.starts_with("0X"))
        return std::nullopt;
    char* stop = nullptr;
    // strtod sets errno on a range error but never clears it, so an older ERANGE would refuse a
    // good number.
    errno = 0;
    value = std::strtod(number.c_str(), &stop);
    if (stop != end || errno == ERANGE)
        return std::nullopt;
#else
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // Parsing may succeed on a mere beginning: "1,2,3" has become "1.2.3" and stops at the second
    // point, short of end, so it is refused.
    if (error != std::errc() || stop != end)
        return std::nullopt;
#endif
    return value;
}

} // namespace kubolux
