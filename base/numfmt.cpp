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

QString format_number(double value, std::string_view pattern) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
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
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

namespace {

bool is_blank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Length of the decimal number at the start of s (0 when there is none):
// [+-] digits [. digits] [(e|E) [+-] digits], at least one mantissa digit; an
// exponent without digits is not part of the number.
qsizetype number_prefix(QStringView s) {
    qsizetype i = 0, n = s.size();
    auto digit = [&](qsizetype k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype mant = 0;
    while (digit(i))
        ++i, ++mant;
    if (i < n && s[i] == u'.') {
        ++i;
        while (digit(i))
            ++i, ++mant;
    }
    if (mant == 0) return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    return i;
}

// s is already known to be a decimal number (number_prefix covers it all).
std::optional<double> convert(QStringView s) {
    std::string ascii;
    ascii.reserve(static_cast<size_t>(s.size()));
    for (QChar c : s)
        ascii.push_back(static_cast<char>(c.unicode()));
    // The C locale, so that the point is the decimal separator whatever the
    // user's locale says.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    const double v = strtod_l(ascii.c_str(), nullptr, c_locale);
    if (!std::isfinite(v)) return std::nullopt; // beyond the range of a double
    return v;                                   // an underflow reads as 0
}

} // namespace

std::optional<double> parse_number(QStringView input) {
    // What a Japanese input method types (２００００, －３５．５) counts as the same
    // half-width number.
    const std::u16string folded = fold_fullwidth_number(std::u16string_view(input.utf16(), input.size()));
    const QStringView text(folded);
    qsizetype b = 0, e = text.size();
    while (b < e && is_blank(text[b]))
        ++b;
    while (e > b && is_blank(text[e - 1]))
        --e;
    QStringView core = text.mid(b, e - b);
    if (core.isEmpty()) return std::nullopt;
    if (number_prefix(core) != core.size()) return std::nullopt;
    return convert(core);
}

double leading_value(QStringView text) {
    qsizetype b = 0;
    while (b < text.size() && (is_blank(text[b]) || text[b] == u'\r' || text[b] == u'\n'))
        ++b;
    QStringView rest = text.mid(b);
    qsizetype n = number_prefix(rest);
    if (n == 0) return 0;
    return convert(rest.first(n)).value_or(0.0);
}

} // namespace ruvo
