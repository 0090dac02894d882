#include "item_text.h"

namespace ruvo {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}
bool line_end(char c) {
    return c == '\r' || c == '\n';
}

bool unicode_space(char32_t c) {
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point of the UTF-8 sequence of `length` bytes at text[at], or
// U+FFFF (no space) for bytes that are not one.
char32_t code_point(std::string_view text, std::size_t at, std::size_t length) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    if (length == 1) return b(0);
    for (std::size_t k = 1; k < length; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0xFFFF;
    if (length == 2) return (char32_t(b(0) & 0x1F) << 6) | char32_t(b(1) & 0x3F);
    if (length == 3)
        return (char32_t(b(0) & 0x0F) << 12) | (char32_t(b(1) & 0x3F) << 6) | char32_t(b(2) & 0x3F);
    return 0xFFFF;
}

// Bytes of the white space that starts `text` (0 when none).
std::size_t space_at_front(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    const std::size_t length = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
    if (length > text.size()) return 0;
    return unicode_space(code_point(text, 0, length)) ? length : 0;
}

// Bytes of the white space that ends `text` (0 when none).
std::size_t space_at_back(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    // Back over continuation bytes to the start of the last sequence (at most 3 more).
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const std::size_t n = space_at_front(text.substr(start));
    return n == text.size() - start ? n : 0;
}

} // namespace

std::string_view trim_space(std::string_view text) {
    while (const std::size_t n = space_at_front(text))
        text.remove_prefix(n);
    while (const std::size_t n = space_at_back(text))
        text.remove_suffix(n);
    return text;
}

// Skips blanks and whole blank lines up to the first character of an item.
void ItemText::skip_blank_lines() {
    const std::size_t n = text_.size();
    for (;;) {
        std::size_t p = pos_;
        while (p < n && blank(text_[p]))
            ++p;
        if (p < n && line_end(text_[p])) {
            if (text_[p] == '\r' && p + 1 < n && text_[p + 1] == '\n') ++p;
            pos_ = p + 1;
            ++line_;
            continue;
        }
        return;
    }
}

bool ItemText::eof() {
    if (pending_empty_) return false;
    skip_blank_lines();
    return pos_ >= text_.size();
}

bool ItemText::next(std::string& item) {
    item.clear();
    if (pending_empty_) {
        pending_empty_ = false;
        return true;
    }
    if (eof()) return false;
    const std::size_t n = text_.size();
    std::size_t p = pos_;
    while (p < n && blank(text_[p]))
        ++p;
    item_line_ = line_;
    if (text_[p] == '"') {
        const std::size_t close = text_.find('"', p + 1);
        const std::size_t stop = close == std::string::npos ? n : close;
        item = text_.substr(p + 1, stop - p - 1);
        // A line end inside the quotes still counts as a line.
        for (char c : item)
            if (c == '\n') ++line_;
        p = close == std::string::npos ? n : close + 1;
        while (p < n && text_[p] != ',' && !line_end(text_[p]))
            ++p;
    } else {
        const std::size_t start = p;
        while (p < n && text_[p] != ',' && !line_end(text_[p]))
            ++p;
        item = std::string(trim_space(std::string_view(text_).substr(start, p - start)));
    }
    if (p < n && text_[p] == ',') {
        ++p;
        // A comma followed by the end of the line (or text) owes an empty item.
        std::size_t q = p;
        while (q < n && blank(text_[q]))
            ++q;
        if (q >= n || line_end(text_[q])) {
            pending_empty_ = true;
            p = q;
        }
    }
    if (p < n && line_end(text_[p])) {
        if (text_[p] == '\r' && p + 1 < n && text_[p + 1] == '\n') ++p;
        ++p;
        ++line_;
    }
    pos_ = p;
    return true;
}

} // namespace ruvo
