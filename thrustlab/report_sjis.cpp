#include "report_sjis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace ruvo::lab {

namespace {

// The report's kanji and kana with their code page 932 codes, sorted by code
// point; made once with iconv -t CP932 from the captions of report_text.cpp
// (the test compares whole reports with the desktop's encoder).
constexpr std::array<std::pair<char32_t, std::uint16_t>, 40> kWide{{
    {0x3052, 0x82B0}, // げ
    {0x4E0A, 0x8FE3}, // 上
    {0x4EF0, 0x8BC2}, // 仰
    {0x4F4D, 0x88CA}, // 位
    {0x51E6, 0x8F88}, // 処
    {0x5230, 0x939E}, // 到
    {0x529B, 0x97CD}, // 力
    {0x52A0, 0x89C1}, // 加
    {0x5674, 0x95AC}, // 噴
    {0x5909, 0x95CF}, // 変
    {0x5927, 0x91E5}, // 大
    {0x5B9F, 0x8EC0}, // 実
    {0x5C04, 0x8ECB}, // 射
    {0x5E38, 0x8FED}, // 常
    {0x5EA6, 0x9378}, // 度
    {0x6253, 0x91C5}, // 打
    {0x6357, 0x92BB}, // 捗
    {0x6392, 0x9472}, // 排
    {0x63A8, 0x9084}, // 推
    {0x6570, 0x9094}, // 数
    {0x65B9, 0x95FB}, // 方
    {0x6642, 0x8E9E}, // 時
    {0x6700, 0x8DC5}, // 最
    {0x679C, 0x89CA}, // 果
    {0x6BD4, 0x94E4}, // 比
    {0x6C17, 0x8B43}, // 気
    {0x6D41, 0x97AC}, // 流
    {0x7406, 0x979D}, // 理
    {0x7D50, 0x8C8B}, // 結
    {0x89D2, 0x8A70}, // 角
    {0x8CEA, 0x8EBF}, // 質
    {0x901A, 0x92CA}, // 通
    {0x901F, 0x91AC}, // 速
    {0x9032, 0x9069}, // 進
    {0x9054, 0x9242}, // 達
    {0x91CD, 0x8F64}, // 重
    {0x91CF, 0x97CA}, // 量
    {0x9593, 0x8AD4}, // 間
    {0x9A13, 0x8CB1}, // 験
    {0x9AD8, 0x8D82}, // 高
}};

// The next character of UTF-8 text at `i`, which moves past it; a broken
// sequence reads as U+FFFD, one byte at a time.
char32_t next_char(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    const size_t length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    i += length;
    return c;
}

} // namespace

std::string report_sjis(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = next_char(utf8, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            // Half-width katakana: one byte each, 0xA1 to 0xDF.
            out += static_cast<char>(c - 0xFF61 + 0xA1);
        } else {
            const auto* it = std::lower_bound(kWide.begin(), kWide.end(), c,
                                              [](const auto& e, char32_t v) { return e.first < v; });
            if (it != kWide.end() && it->first == c) {
                out += static_cast<char>(it->second >> 8);
                out += static_cast<char>(it->second & 0xFF);
            } else {
                out += '?';
            }
        }
    }
    return out;
}

std::string report_file_sjis(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    text += "\r\n";
    return report_sjis(text);
}

} // namespace ruvo::lab
