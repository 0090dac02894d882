#pragma once
// Reading and writing files of items: items separated by commas or line ends
// (CR LF, LF or CR), each optionally in double quotes that are not part of it.
#include "files.h"
#include "item_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ruvo {

// The error numbers (FileError) are item_text.h's, shared with the core's readers.

// Reads a whole file of items into memory (the files are small), decodes it
// and hands the items out one by one, by the rules of base/item_text.h.
class ItemReader {
  public:
    // Opens and reads `path`, a regular file of at most `max_bytes` (see
    // files.h); returns kFileOk or an error number (53, 70, 75). A file beyond
    // the cap gives no item and sets `*too_large`.
    int open(const QString& path, qint64 max_bytes, bool* too_large = nullptr);
    // Takes the bytes of a file directly (tests, fuzzing).
    void open_bytes(const QByteArray& bytes);
    // True when no item is left.
    bool eof() { return items_.eof(); }
    // The next item; kErrPastEnd (62) when there is none, `item` then empty.
    int next(QString& item);
    // 1-based line of the item returned last.
    int line() const { return items_.line(); }
    // The decoded text's items themselves, for the core's readers.
    ItemText& items() { return items_; }

  private:
    ItemText items_;
};

// One record as the programs write it for their peers: each field in double
// quotes, separated by commas, ended by CR LF, in Shift_JIS. A double quote
// inside a field is dropped, since the record could not be read back with it.
QByteArray quoted_record(const QStringList& fields);

} // namespace ruvo
