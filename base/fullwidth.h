#pragma once
// Numbers typed through a Japanese input method. With the input method on, a
// student's "20000" arrives as full-width "２００００", a minus as "－" (or as
// "ー", the long-vowel mark the minus key gives in kana mode), a point as "．"
// and a blank as the full-width space. The entries take these as the same
// half-width number, so the fold runs before the number test.
//
// What is folded, each to one ASCII character:
//   ０-９ (U+FF10-FF19)  → 0-9      ＋ (U+FF0B)  → +
//   － (U+FF0D), − (U+2212, minus sign), ー (U+30FC), ｰ (U+FF70)  → -
//   ． (U+FF0E)  → .                ｅ Ｅ (U+FF45, U+FF25)  → e E
//   the ideographic space (U+3000)  → a space
// Nothing else changes: "。" or "，" stay as they are (and so are refused by
// the number test), as do letters other than the exponent's.
// Standard C++ only.
#include <string>
#include <string_view>

namespace ruvo {

// `text` (UTF-8) with the full-width forms above folded; other bytes, valid
// UTF-8 or not, are copied as they are.
std::string fold_fullwidth_number(std::string_view text);

// The same on UTF-16 text.
std::u16string fold_fullwidth_number(std::u16string_view text);

} // namespace ruvo
