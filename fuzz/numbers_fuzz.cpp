// The number test and the number patterns: any text is tested, and any value
// it gives is formatted through a pattern made of the next bytes.
#include "base/numfmt.h"

#include "base/qt_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    const void* bar = std::memchr(p, '|', size);
    const std::size_t split = bar ? static_cast<std::size_t>(static_cast<const char*>(bar) - p) : size;
    const QString text = QString::fromUtf8(p, static_cast<qsizetype>(split));
    std::string pattern(split < size ? p + split + 1 : p + size, p + size);
    if (pattern.size() > 40) pattern.resize(40);

    const auto value = ruvo::parse_number(text);
    const double lead = ruvo::leading_value(text);
    if (!std::isfinite(lead)) __builtin_trap();
    const double v = value.value_or(lead);
    if (value && !std::isfinite(*value)) __builtin_trap();
    const QString shown = ruvo::qformat_number(v, pattern);
    // The output of a pattern such as "##0", "##0.000" or "000.00" is itself
    // a number.
    const auto point = pattern.find('.');
    const std::string int_part = pattern.substr(0, point);
    const std::string frac = point == std::string::npos ? "" : pattern.substr(point + 1);
    if (!int_part.empty() && int_part.back() == '0' &&
        int_part.find_first_not_of("0#") == std::string::npos &&
        (point == std::string::npos || (!frac.empty() && frac.find_first_not_of('0') == std::string::npos))) {
        if (!ruvo::is_number(shown)) __builtin_trap();
    }
    // Raw doubles from the bytes, including NaN and infinities, format without fault.
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        (void)ruvo::qformat_number(raw, pattern);
    }
    return 0;
}
