#pragma once
// The report file's bytes without Qt: the desktop writes the report through
// Qt's Shift_JIS (code page 932) encoder (report.h); the browser page has
// none, so the core carries the few characters a report can hold. Standard
// C++ only.
#include <string>
#include <vector>

namespace ruvo::lab {

// Code page 932 of UTF-8 text for the characters of a report: ASCII,
// half-width katakana and the kanji and kana of the report's captions. Any
// other character is written as "?", as the desktop's encoder writes one it
// cannot hold; a report never has one.
std::string report_sjis(const std::string& utf8);

// The bytes of the report file, as the desktop writes them: every line ended
// by CR LF, then one more CR LF, in Shift_JIS.
std::string report_file_sjis(const std::vector<std::string>& lines);

} // namespace ruvo::lab
