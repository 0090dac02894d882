#pragma once
// IT_split: a text cut into a fixed number of items at a delimiter.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace ruvo::lab {

// Splits `text` at `delimiter` into `n` items stored in items[1] .. items[n]
// (items[0] is not used). The text is walked in steps of the delimiter's
// length, so a delimiter of several characters is found only at positions a
// whole number of its lengths from the start. Empty items (leading, trailing
// or repeated delimiters) are skipped and words past the n-th are ignored.
// status: 0 when exactly n items were stored; 1 when fewer were, or when n is
// not positive, the text or the delimiter is empty, or `items` has no slot n.
void IT_split(std::int16_t n, const QString& text, const QString& delimiter, QStringList& items,
              std::int16_t& status);

} // namespace ruvo::lab
