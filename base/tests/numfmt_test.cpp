/*
 * Tests the helpers that format numbers by pattern and read numbers from text. format_number is
 * checked against a table of value and pattern pairs covering half rounding, 0 and # digit
 * placeholders, percent patterns, signs of values that round to zero, and non-finite values.
 * parse_number is checked to accept only text that is wholly a number, including the full-width
 * forms a Japanese input method types, and to give the same result for std::string_view and
 * QString. fold_fullwidth_number and leading_value are checked alongside it.
 */
#include "base/fullwidth.h"
#include "base/numfmt.h"
#include "base/qt_text.h"
#include "base/testing/recorders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ruvo {
namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

// 1.005 and 2.675, whose nearest doubles lie just below the half, still round up, so the formatter
// rounds the decimal value as written; halves go away from zero, as -2.5 giving -3 shows. A 0
// placeholder forces a digit where # does not: 0.25 with #.## gives .25, and 3 with #0# gives 03.
// Integer digits beyond the pattern are never cut: 1234.5 with 000.00 gives 1234.50. A percent
// pattern multiplies by 100: 0.009202 gives 0.920%.
TEST(FormatNumber, PatternTable) {
    const FormatCase cases[] = {
        {2.5, "##0.000", "2.500"},
        {0.5, "##0.0", "0.5"},
        {7, "#0", "7"},
        {35, "##0", "35"},
        {0.1, "0.00", "0.10"},
        {20000, "#####0.0", "20000.0"},
        {9.9996, "0.000", "10.000"},
        {0.009202, "0.000%", "0.920%"},
        {0.01, "000.00", "000.01"},
        {1234.5, "000.00", "1234.50"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {-2.5, "##0", "-3"},
        {2.5, "##0", "3"},
        {-7.25, "##0.0", "-7.3"},
        {-1234567.891, "######0.0", "-1234567.9"},
        {123456789.0, "##0", "123456789"},
        {0, "##0.000", "0.000"},
        {0, "#0", "0"},
        {0.4, "#0", "0"},
        {99.95, "##0.0", "100.0"},
        {0.99830, "0.00000", "0.99830"},
        {6378.123456789012, "#####0.000000000", "6378.123456789"},
        {0.00001, "0.000%", "0.001%"},
        {1, "0.000%", "100.000%"},
        {1e-20, "0.000", "0.000"},
        {0.0005, "0.000", "0.001"},
        {0.00049, "0.000", "0.000"},
        {0.5, "#", "1"},
        {0.25, "#.##", ".25"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {86160, "######0.0", "86160.0"},
        {0, ".##000", ".00000"},
        {1.5, "#0.#0", "1.50"},
        {3, "#0#", "03"},
        {0, "#.##", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_number(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// A negative value that rounds to zero shows no minus sign.
TEST(FormatNumber, NegativeRoundingToZeroHasNoSign) {
    // The sign follows the rounded value. -0.04 rounds to 0.0 and shows none, while -0.05 rounds
    // away from zero to -0.1 and keeps it.
    EXPECT_EQ(format_number(-0.0001, "0.000"), "0.000");
    EXPECT_EQ(format_number(-0.0, "##0.0"), "0.0");
    EXPECT_EQ(format_number(-0.04, "##0.0"), "0.0");
    EXPECT_EQ(format_number(-0.05, "##0.0"), "-0.1");
    EXPECT_EQ(format_number(-0.4, "#0"), "0");
}

// Non-finite values ignore the pattern and are given fixed names, and only minus infinity carries
// a sign.
TEST(FormatNumber, NonFiniteValuesAreNamed) {
    EXPECT_EQ(format_number(std::nan(""), "0.0"), "NaN");
    EXPECT_EQ(format_number(std::numeric_limits<double>::infinity(), "0.0"), "Infinity");
    EXPECT_EQ(format_number(-std::numeric_limits<double>::infinity(), "0.0"), "-Infinity");
}

// 1e20 must come out as all 21 digits rather than in exponent form, and -1e-300 rounds to zero, so
// it shows no sign.
TEST(FormatNumber, HugeAndTinyValuesKeepEveryIntegerDigit) {
    EXPECT_EQ(format_number(1e20, "##0"), "100000000000000000000");
    EXPECT_EQ(format_number(-1e-300, "0.00"), "0.00");
}

// A parse expectation: whether the text is a number at all and, if it is, its value; in the
// parse_number table the value is only compared when number is true.
struct NumberCase {
    const char* text;
    bool number;
    double value;
};

// Surrounding blanks, a sign, a point with digits on either side and an exponent are accepted.
// Digit grouping, hex, currency, units and words such as inf are rejected. An exponent that
// overflows, as in 1e999, is rejected, while one that underflows, as in 1e-400, reads as 0. The
// full-width rows also read the long vowel mark and the minus sign as a minus, but not the
// full-width comma or the ideographic full stop.
TEST(NumberTest, Table) {
    const NumberCase cases[] = {
        {"35", true, 35},
        {"  -35.5  ", true, -35.5},
        {"+4", true, 4},
        {"\t7\t", true, 7},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"-0", true, 0},
        {"1e3", true, 1000},
        {"1E-2", true, 0.01},
        {"2.5e+1", true, 25},
        {"1e-400", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1,000", false, 0},
        {"1 000", false, 0},
        {"0x10", false, 0},
        {"&H10", false, 0},
        {"$5", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1e999", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"12km", false, 0},
        // What a Japanese input method types: the same half-width number.
        {"２００００", true, 20000},
        {"－３５．５", true, -35.5},
        {"ー３５", true, -35},
        {"−１", true, -1},
        {"＋４", true, 4},
        {"１．５Ｅ－２", true, 0.015},
        {"２ｅ３", true, 2000},
        {"　８５　", true, 85},
        {"３５.５", true, 35.5},
        {"１，０００", false, 0},
        {"１２。", false, 0},
        {"１２ｋｍ", false, 0},
        {"－", false, 0},
        {"ー－１", false, 0},
    };
    for (const auto& c : cases) {
        const auto v = parse_number(std::string_view(c.text));
        EXPECT_EQ(v.has_value(), c.number) << '"' << c.text << '"';
        // A window's QString reads the same.
        EXPECT_EQ(parse_number(QString::fromUtf8(c.text)), v) << '"' << c.text << '"';
        // The value is compared only when both the parse and the row say it is a number, so a
        // wrong has_value is reported once above and not again here.
        if (v && c.number) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

// Full-width and half-width digits, signs and spaces become ASCII: the half-width long vowel mark
// becomes a minus and the ideographic space a space. Every other byte, including cut-short or
// invalid UTF-8, is copied as it is.
TEST(FullWidthFold, Utf8KeepsEverythingElse) {
    const struct {
        std::string text, folded;
    } cases[] = {
        {"２００００", "20000"},
        {"－３５．５ｅ＋２", "-35.5e+2"},
        {"ｰ1　", "-1 "},
        {"経度 １３０°", "経度 130°"},            // other characters as they are
        {"\xEF\xBC", "\xEF\xBC"},                 // a sequence cut short
        {"\xEF\x90\xBC\x90", "\xEF\x90\xBC\x90"}, // not UTF-8
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fold_fullwidth_number(c.text), c.folded) << c.text;
}

// leading_value never fails: it reads the longest number at the start, after blanks and line ends,
// and gives 0 when there is none. So abc, the empty text and a lone minus give 0, and 1e stops at
// 1. The overflowing 1e999 also gives 0, and 0x1A gives 0 because the x ends the number after its
// leading 0.
TEST(LeadingValue, Table) {
    const NumberCase cases[] = {
        {"35", true, 35},    {"  12km", true, 12}, {"-3.5e2x", true, -350}, {"abc", true, 0},
        {"", true, 0},       {"-", true, 0},       {"1e", true, 1},         {"\r\n 4", true, 4},
        {".5.5", true, 0.5}, {"1e999", true, 0},   {"0x1A", true, 0},       {"+7", true, 7},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leading_value(std::string_view(c.text)), c.value) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(leading_value(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace ruvo
