#include "numfmt.h"

#include "fullwidth.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace ruvo {
namespace {

struct Pattern {
    int min_int = 0;      // count of '0' before the point
    int decimals = 0;     // digit places after the point
    int min_decimals = 0; // of those, the leading '0' places (always shown)
    bool point = false;
    bool percent = false;
};

Pattern parse_pattern(std::string_view p) {
    Pattern out;
    if (!p.empty() && p.back() == '%') {
        out.percent = true;
        p.remove_suffix(1);
    }
    // Digit places: a '0' makes its own place and every place between it and
    // the point mandatory ("#0#.#0" has two integer and two decimal places
    // always shown).
    int int_places = 0, first_zero = -1;
    bool after = false;
    for (char c : p) {
        if (c == '.') {
            if (after) continue; // only the first point counts
            after = true;
            out.point = true;
        } else if (c == '0' || c == '#') {
            if (!after) {
                if (c == '0' && first_zero < 0) first_zero = int_places;
                ++int_places;
            } else {
                ++out.decimals;
                if (c == '0') out.min_decimals = out.decimals;
            }
        }
    }
    out.min_int = first_zero < 0 ? 0 : int_places - first_zero;
    return out;
}

// The decimal digits of |v| to 15 significant digits: digits "d0d1...d14" with
// the value = 0.d0d1... x 10^point.
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal to_decimal(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    Decimal d;
    const char* s = buf;
    for (; *s && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9') d.digits.push_back(*s);
    int exp = (*s == 'e') ? std::atoi(s + 1) : 0;
    d.point = exp + 1;
    return d;
}

} // namespace

std::string format_number(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Pattern pat = parse_pattern(pattern);
    Decimal d = to_decimal(value);
    if (pat.percent) d.point += 2;

    // Digits of the integer part and of the wanted decimals, rounded half away
    // from zero on the next digit. Leading zeros first make the point >= 0.
    if (d.point < 0) {
        d.digits = std::string(static_cast<size_t>(-d.point), '0') + d.digits;
        d.point = 0;
    }
    const size_t keep = static_cast<size_t>(d.point + pat.decimals); // digits kept from the front
    std::string kept = d.digits.substr(0, std::min(keep, d.digits.size()));
    if (kept.size() < keep) kept += std::string(keep - kept.size(), '0');
    if (keep < d.digits.size() && d.digits[keep] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i > 0) {
            ++kept[i - 1];
        } else {
            kept = "1" + kept;
        }
    }
    if (kept.size() < static_cast<size_t>(pat.decimals))
        kept = std::string(static_cast<size_t>(pat.decimals) - kept.size(), '0') + kept;
    // Split into integer and decimal parts.
    std::string frac = kept.substr(kept.size() - static_cast<size_t>(pat.decimals));
    std::string intpart = kept.substr(0, kept.size() - static_cast<size_t>(pat.decimals));
    size_t nz = intpart.find_first_not_of('0');
    intpart = nz == std::string::npos ? std::string() : intpart.substr(nz);
    if (static_cast<int>(intpart.size()) < pat.min_int)
        intpart = std::string(static_cast<size_t>(pat.min_int) - intpart.size(), '0') + intpart;
    // Optional decimal places ('#' after the point) drop their trailing zeros.
    while (static_cast<int>(frac.size()) > pat.min_decimals && !frac.empty() && frac.back() == '0')
        frac.pop_back();

    const bool nonzero = kept.find_first_not_of('0') != std::string::npos;
    std::string out;
    if (value < 0 && nonzero) out.push_back('-');
    out += intpart;
    if (pat.point) {
        out.push_back('.');
        out += frac;
    }
    if (pat.percent) out.push_back('%');
    return out;
}

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the decimal number at the start of s (0 when there is none):
// [+-] digits [. digits] [(e|E) [+-] digits], at least one mantissa digit; an
// exponent without digits is not part of the number.
size_t number_prefix(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    auto digit = [&](size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mant = 0;
    while (digit(i))
        ++i, ++mant;
    if (i < n && s[i] == '.') {
        ++i;
        while (digit(i))
            ++i, ++mant;
    }
    if (mant == 0) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    return i;
}

// s is already known to be a decimal number (number_prefix covers it all).
std::optional<double> convert(std::string_view s) {
    const std::string ascii(s);
    // The C locale, so that the point is the decimal separator whatever the
    // user's locale says.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    const double v = strtod_l(ascii.c_str(), nullptr, c_locale);
    if (!std::isfinite(v)) return std::nullopt; // beyond the range of a double
    return v;                                   // an underflow reads as 0
}

} // namespace

std::optional<double> parse_number(std::string_view input) {
    // What a Japanese input method types (２００００, －３５．５) counts as the same
    // half-width number.
    const std::string folded = fold_fullwidth_number(input);
    const std::string_view text(folded);
    size_t b = 0, e = text.size();
    while (b < e && is_blank(text[b]))
        ++b;
    while (e > b && is_blank(text[e - 1]))
        --e;
    const std::string_view core = text.substr(b, e - b);
    if (core.empty()) return std::nullopt;
    if (number_prefix(core) != core.size()) return std::nullopt;
    return convert(core);
}

double leading_value(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && (is_blank(text[b]) || text[b] == '\r' || text[b] == '\n'))
        ++b;
    const std::string_view rest = text.substr(b);
    const size_t n = number_prefix(rest);
    if (n == 0) return 0;
    return convert(rest.substr(0, n)).value_or(0.0);
}

} // namespace ruvo
