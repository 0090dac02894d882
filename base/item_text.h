#pragma once
// Items of a decoded text: separated by commas or line ends (CR LF, LF or
// CR), each optionally in double quotes that are not part of it. The rules
// of every file of items the programs read (presets, meshes, the index, the
// trajectory); base/items.h reads the files and decodes them into this.
// Standard C++ only: the text is UTF-8.
//
// Rules: blanks (spaces, tabs) around an unquoted item are dropped, and so is
// any other white space at its ends (a full-width space, a no-break space); a
// quoted item is the text between its quotes, and anything after the closing
// quote up to the next separator is ignored; a comma directly before a line
// end or the end of the text ends one more, empty, item ("1,2," is three
// items); a line that holds nothing but blanks gives no item at all, so blank
// lines never shift the items that follow.
#include <cstddef>
#include <string>
#include <string_view>

namespace ruvo {

// The error numbers shown to users in "(ｺｰﾄﾞ N)" messages.
enum FileError : int {
    kFileOk = 0,
    kErrSubscript = 9,   // a table index out of range
    kErrNotFound = 53,   // file not found
    kErrPastEnd = 62,    // reading past the end of a file
    kErrPermission = 70, // permission denied
    kErrPathAccess = 75, // path/file access error: not a regular file (a folder, a pipe, a
                         // device), a file beyond its reader's cap, or another open failure
};

class ItemText {
  public:
    ItemText() = default;
    explicit ItemText(std::string text) : text_(std::move(text)) {}

    // True when no item is left.
    bool eof();
    // The next item; false when there is none, `item` then empty.
    bool next(std::string& item);
    // 1-based line of the item returned last.
    int line() const { return item_line_; }

  private:
    void skip_blank_lines();
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int item_line_ = 0;
    bool pending_empty_ = false; // a comma before a line end owes one empty item
};

// `text` without the white space at its ends, as a text box's value is read:
// ASCII blanks and line ends and the Unicode spaces (U+0085, U+00A0, U+1680,
// U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::string_view trim_space(std::string_view text);

} // namespace ruvo
