#pragma once
// Text codes of files: files are read as bytes; valid UTF-8 is taken as UTF-8,
// anything else as Shift_JIS (code page 932), so files made on Japanese Windows
// and files made here both read. Files written for the programs' peers are
// Shift_JIS.
#include <QByteArray>
#include <QString>

namespace ruvo {

// UTF-8 (a leading byte-order mark dropped) when the bytes are valid UTF-8,
// else Shift_JIS; a byte sequence that is neither reads as U+FFFD.
QString decode_text(const QByteArray& bytes);

// Shift_JIS (code page 932); a character it cannot hold is written as "?".
QByteArray encode_sjis(const QString& text);

} // namespace ruvo
