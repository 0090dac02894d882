#include "fullwidth.h"

namespace ruvo {

namespace {

// The half-width character of a full-width code point of a number, or 0.
char half_width(char32_t c) {
    if (c >= 0xFF10 && c <= 0xFF19) return static_cast<char>('0' + (c - 0xFF10));
    switch (c) {
    case 0xFF0B:
        return '+';
    case 0xFF0D: // fullwidth hyphen-minus
    case 0x2212: // minus sign
    case 0x30FC: // long-vowel mark: the minus key in kana mode
    case 0xFF70: // its half-width form
        return '-';
    case 0xFF0E:
        return '.';
    case 0xFF45:
        return 'e';
    case 0xFF25:
        return 'E';
    case 0x3000:
        return ' ';
    default:
        return 0;
    }
}

} // namespace

std::string fold_fullwidth_number(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Every folded code point is a three-byte sequence 1110xxxx 10xxxxxx 10xxxxxx.
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) == 0xE0 && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
                const char32_t c =
                    (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
                if (const char h = half_width(c)) {
                    out.push_back(h);
                    i += 3;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::u16string fold_fullwidth_number(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (const char h = half_width(c)) c = static_cast<char16_t>(h);
    return out;
}

} // namespace ruvo
