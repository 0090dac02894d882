#pragma once
// Number patterns, the number test and the leading-number value. Standard
// C++ only: texts are UTF-8 (base/qt_text.h takes and gives QString).
#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

// Formats `value` through a pattern such as "##0.000", "#####0.0", "000.00" or
// "0.000%":
//   0  a digit always shown;  #  a digit shown only when significant;
//   .  the decimal point;     a trailing %  multiplies by 100 and appends "%".
// The value is rounded to the pattern's decimals, half away from zero, on its
// decimal digits (15 significant digits, what a double carries): 1.005 with
// "0.00" gives 1.01. The integer part is never cut, there is no grouping, and
// a negative value gets a leading minus sign, except one that rounds to zero:
// -0.0001 with "0.000" shows 0.000, since a minus sign on a zero reads as a
// different value to a student. NaN and infinities show as "NaN", "Infinity"
// and "-Infinity".
std::string format_number(double value, std::string_view pattern);

// The number test: a decimal number with an optional sign, decimal point and
// exponent (e or E), blanks (spaces, tabs) around it allowed; the full-width
// forms a Japanese input method types count as their half-width characters
// (base/fullwidth.h: "２００００" is 20000). An empty text, a
// text of blanks, thousands separators, hexadecimal and currency signs are not
// numbers, nor is a value beyond the range of a double. Gives the value when
// the text is a number.
std::optional<double> parse_number(std::string_view text);
inline bool is_number(std::string_view text) {
    return parse_number(text).has_value();
}

// The number at the start of a file item: leading blanks (spaces, tabs, line
// ends) skipped, then the longest prefix that is a decimal number; 0 when the
// text does not begin with one ("abc", "", "-") or the number is beyond the
// range of a double. "12km" gives 12, "  -3.5e2x" gives -350.
double leading_value(std::string_view text);

} // namespace ruvo
